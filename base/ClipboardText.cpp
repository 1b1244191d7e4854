/*
 * Moves plain text between the clipboard and the editor. Both readers check for the text format,
 * open the clipboard, cut the data at its first zero byte and close again. GetClipboardText
 * reports failures in message boxes, while GetClipboardTextCells shows nothing and builds cells
 * through TextToPasteCells.
 */
#include "base/ClipboardText.h"

#include <new>
#include <optional>

#include "platform/Clipboard.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"

namespace {

constexpr char kCannotOpen[] = "Could not open clipboard.";
constexpr char kCannotRead[] = "Error obtaining text from Clipboard.";
constexpr char kOutOfMemory[] = "Out of memory!";

// A text ends at its first zero byte, whatever another program put after it.
std::string_view UpToZero(const std::string& bytes) {
  // Without a zero byte find answers npos, and substr then takes the whole text.
  const std::string_view all(bytes);
  return all.substr(0, all.find('\0'));
}

void AppendCell(std::string& cells, char first, char second) {
  cells += first;
  cells += second;
}

std::string TextToPasteCells(std::string_view text, ClipboardTabs tabs) {
  std::string cells;
  cells.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = uint8_t(text[i]);
    if (IsLeadByte(b)) {
      // A lead byte ending the text has no partner and gets a zero as its second byte.
      if (i + 1 >= text.size()) {
        AppendCell(cells, char(b), '\0');
        break;
      }
      AppendCell(cells, char(b), text[++i]);
    } else if (b == '\t') {
      if (tabs == ClipboardTabs::kKeep) AppendCell(cells, '\t', '\0');
      else for (int k = 0; k < 4; ++k) AppendCell(cells, ' ', '\0');
    } else if (b == '\r' || b >= 0x20) {
      AppendCell(cells, char(b), '\0');
    }
  }
  return cells;
}

}  // namespace

int GetClipboardText(std::string& text) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return 0;
  if (!OpenClipboard()) {
    AfxMessageBox(kCannotOpen, MB_OK);
    return 0;
  }
  std::optional<std::string> data;
  try {
    data = GetClipboardData(CF_TEXT);
    if (!data) {
      // The clipboard is closed before the message box, so it is not held open while the user
      // reads.
      CloseClipboard();
      AfxMessageBox(kCannotRead, MB_OK);
      return 0;
    }
    // The copy is finished before text is touched, so running out of memory here leaves the
    // caller's string as it was.
    std::string copy(UpToZero(*data));
    CloseClipboard();
    text = std::move(copy);
    return 1;
  } catch (const std::bad_alloc&) {
    data.reset();
    CloseClipboard();
    AfxMessageBox(kOutOfMemory, MB_OK);
    return 0;
  }
}

int GetClipboardTextCells(std::string& cells, ClipboardTabs tabs) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard()) return 0;
  try {
    if (const std::optional<std::string> data = GetClipboardData(CF_TEXT))
      cells += TextToPasteCells(UpToZero(*data), tabs);
  } catch (const std::bad_alloc&) {
    // This also drops cells the caller had before the call, not just the pasted ones.
    cells.clear();
    CloseClipboard();
    throw;
  }
  CloseClipboard();
  return 1;
}

int SetClipboardText(const std::string& text) {
  try {
    if (!OpenClipboard()) return 0;
    const bool set = SetClipboardData(CF_TEXT, text);
    // Closing happens even when setting the data failed, and success needs both.
    const bool closed = CloseClipboard();
    return set && closed ? 1 : 0;
  } catch (const std::bad_alloc&) {
    CloseClipboard();
    return 0;
  }
}
