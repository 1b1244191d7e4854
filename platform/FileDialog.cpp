/*
 * Splits filter strings into pairs and runs a file dialog through the current UiRunner. DoModal
 * hands the runner a copy of the request, completes the returned name and stores only that name,
 * so a cancelled run leaves the request as it was.
 */
#include "platform/FileDialog.h"

#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "platform/Wnd.h"

std::vector<SFileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<SFileFilter> pairs;
  size_t pos = 0;
  // With "A|*.a|B|*.b||", the pairs end at 5 and 11; the bar at 12 is an empty description and
  // stops the loop. An incomplete last pair is dropped.
  while (pos < filter.size()) {
    const size_t bar = filter.find('|', pos);
    if (bar == std::string::npos || bar == pos) break;
    const size_t end = filter.find('|', bar + 1);
    if (end == std::string::npos) break;
    pairs.push_back({filter.substr(pos, bar - pos), filter.substr(bar + 1, end - bar - 1)});
    pos = end + 1;
  }
  return pairs;
}

namespace {
// The system's dialog appends at most three characters of the default extension.
constexpr size_t kDefaultExtChars = 3;

bool HasExtension(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  // A dot before the last separator belongs to a folder name.
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}
}  // namespace

CFileDialog::CFileDialog(bool open, std::string defaultExt, std::string fileName, DWORD flags, std::string filter,
                         CWnd* parent)
    : m_pParent(parent) {
  m_request.open = open;
  m_request.defaultExt = defaultExt.substr(0, kDefaultExtChars);
  m_request.fileName = std::move(fileName);
  m_request.flags = flags;
  m_request.filter = std::move(filter);
}

int CFileDialog::DoModal() {
  EndCaptureForModalRun();
  SFileDialogRequest asked = m_request;
  if (GetUiRunner().RunFileDialog(asked) != IDOK || asked.fileName.empty()) return IDCANCEL;
  // Only saving completes a name: "plan" with "kdc" becomes "plan.kdc".
  if (!asked.open && !asked.defaultExt.empty() && !HasExtension(asked.fileName))
    asked.fileName += "." + asked.defaultExt;
  m_request.fileName = asked.fileName;
  return IDOK;
}
