#pragma once
// Every message box, file dialog and web address of the run time goes
// through one interface: the desktop's dialogs in the program, answers from
// a queue in the scripted driver.

#include <string>

class CKvForm;

enum class EKvIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class EKvButtons { kOk, kOkCancel };
enum class EKvAnswer { kOk, kCancel };

struct SKvMessageBox {
  std::string text;
  std::string caption;
  EKvIcon icon = EKvIcon::kNone;
  EKvButtons buttons = EKvButtons::kOk;
  friend bool operator==(const SKvMessageBox&, const SKvMessageBox&) = default;
};

// The open-file dialog: a filter "name(*.ext)|*.ext", with more pairs
// after further "|", a title and the folder it starts in.
struct SKvFileDialog {
  std::string filter;
  std::string title;
  std::string folder;
  friend bool operator==(const SKvFileDialog&, const SKvFileDialog&) = default;
};

class IKvInteraction {
 public:
  virtual ~IKvInteraction() = default;
  virtual EKvAnswer ShowMessage(const SKvMessageBox& box) = 0;
  // The chosen file's UTF-8 path; empty when cancelled.
  virtual std::string ChooseFile(const SKvFileDialog& dialog) = 0;
  // Only ever called with an http or https address.
  virtual bool OpenWebAddress(const std::string& address) = 0;
  // A form has shown and its message loop runs.
  virtual void FormShown(CKvForm& /*form*/) {}
};

// The desktop's own dialogs and browser.
class CKvDesktopInteraction final : public IKvInteraction {
 public:
  EKvAnswer ShowMessage(const SKvMessageBox& box) override;
  std::string ChooseFile(const SKvFileDialog& dialog) override;
  bool OpenWebAddress(const std::string& address) override;
};

// "病历(*.kdc)|*.kdc" as the desktop's file dialog takes it: "病历 (*.kdc)",
// the pairs apart by ";;".
std::string KvDialogFilter(const std::string& filter);
