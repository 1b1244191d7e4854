#pragma once
// What the component asks of the user's desktop: a web page or a new mail
// opened by the programs the user chose for them, and the alert sound. Only
// web and mail addresses ever reach the desktop, checked here: a document may
// name anything, and nothing it names is started as a program.

#include <string>
#include <string_view>

class CDesktopOpener {
 public:
  virtual ~CDesktopOpener() = default;
  // An address already checked: "http://", "https://" or "mailto:", UTF-8.
  // True when the desktop took it.
  virtual bool OpenUrl(const std::string& urlUtf8) = 0;
  // The sound of a message box with that icon type (MB_OK: the default sound).
  virtual void Beep(unsigned type) = 0;
};

// The current opener. Until one is set, the Qt back end on a real display;
// on a headless display one that opens nothing (it answers false) and is silent.
CDesktopOpener& GetDesktopOpener();
// Installs `opener` (null: back to the default) and returns the previous one
// (null when it was the default). The caller keeps ownership.
CDesktopOpener* SetDesktopOpener(CDesktopOpener* opener);

// An "http://" or "https://" address (the scheme in any case) with a host and
// without blanks or control characters.
bool IsWebAddress(std::string_view addressGb);
// Opens a web address with the desktop's browser; false for any other text
// and when the desktop refuses it.
bool OpenWebAddress(const std::string& addressGb);
// The address as a "mailto:" address on its own: every character but letters,
// digits and "-._~@" percent-encoded (as UTF-8), so that no header field or
// further recipient can ride along.
std::string MailtoAddress(const std::string& addressGb);
// A new message to the address in the desktop's mail program; false for an
// empty address and when the desktop refuses it.
bool OpenMailAddress(const std::string& addressGb);
// The alert sound of a message box type.
void MessageBeep(unsigned type);
