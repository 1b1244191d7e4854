#pragma once
// The common file dialogs (open and save as) in the class library's shape: a
// filter of "description|pattern|" pairs ending in "||", a default extension,
// an initial name and OFN_* flags. They run through the current UiRunner, so
// that tests answer them with a path.

#include <string>
#include <vector>

#include "platform/Types.h"

class CWnd;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// What the runner shows and what it gives back. Texts are code page 936.
struct SFileDialogRequest {
  bool open = true;
  std::string filter;
  std::string defaultExt;
  std::string fileName;  // initial name; the chosen path after OK
  DWORD flags = 0;
};

// The filter's pairs: description then pattern ("*.kdc;*.vxf").
struct SFileFilter {
  std::string description;
  std::string pattern;
};
std::vector<SFileFilter> ParseFileFilter(const std::string& filter);

class CFileDialog {
 public:
  // defaultExt: the extension added to a typed name without one (only its
  // first three characters count, as in the system's dialog).
  CFileDialog(bool open, std::string defaultExt, std::string fileName, DWORD flags, std::string filter,
              CWnd* parent = nullptr);
  // IDOK with a path, or IDCANCEL.
  int DoModal();
  const std::string& GetPathName() const { return m_request.fileName; }
  const SFileDialogRequest& Request() const { return m_request; }

 private:
  SFileDialogRequest m_request;
  CWnd* m_pParent;
};
