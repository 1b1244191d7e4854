// The unit's file commands and the document operations under them. Only the
// component's own format opens here; the other formats and remote paths
// come with the exchange code and are refused before the document is touched.

#include <algorithm>
#include <cctype>

#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

// UTF-8 here; shown as code page 936 bytes.
const char kSaveModifiedPrompt[] = "文档已修改，是否保存？";
const char kUnsupportedFile[] = "不能打开这种文件：";
const char kInvalidFormat[] = "文件格式无效，不能打开：";
const char kOpenFailed[] = "不能打开文件：";
const char kSaveFailed[] = "不能保存文件：";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

bool IsRemotePath(const std::string& path) {
  const std::string lower = Lower(path);
  return lower.starts_with("http://") || lower.starts_with("ftp:");
}

// The text after the last ".", lower-cased; empty without one.
std::string ExtensionOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : Lower(path.substr(dot + 1));
}

void ShowFileError(const char* what, const std::string& path) {
  AfxMessageBox(Utf8ToGb2312(what) + path, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

}  // namespace

bool CUnitWnd::OpenFile(const std::string& path, const std::string& password, bool fileDialog, bool passwordDialog) {
  // The open dialog for an empty path belongs to the frame.
  (void)fileDialog;
  if (path.empty()) return false;
  if (m_pView != nullptr) {
    m_pView->UndoManager().ClearUndo();
    m_pView->UndoManager().ClearRedo();
  }
  RaiseEvent(UnitEvent::kBeforeOpen);
  const std::string extension = ExtensionOf(path);
  if (IsRemotePath(path) || (extension != "kdc" && extension != "vxf")) {
    AfxMessageBox(Utf8ToGb2312(kUnsupportedFile) + path, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!OpenDocument(path, password, passwordDialog)) return false;
  RaiseEvent(UnitEvent::kAfterOpen);
  return true;
}

bool CUnitWnd::SaveFile(const std::string& path) {
  RaiseEvent(UnitEvent::kBeforeSave);
  if (!SaveDocument(path)) return false;
  RaiseEvent(UnitEvent::kAfterSave);
  return true;
}

bool CUnitWnd::NewFile() { return NewDocument(); }

bool CUnitWnd::SaveAs(const std::string& path) { return WriteDocument(path); }

// ---- the document operations ----

bool CUnitWnd::SaveModified(unsigned buttons) {
  if (m_pDocument->IsModified() == 0) return true;
  switch (AfxMessageBox(Utf8ToGb2312(kSaveModifiedPrompt), buttons | MB_TASKMODAL)) {
    case IDYES: return SaveDocument(m_pDocument->GetPathName());
    case IDNO: return true;
    default: return false;
  }
}

bool CUnitWnd::OpenDocument(const std::string& path, const std::string& password, bool passwordDialog) {
  if (!SaveModified(MB_YESNOCANCEL)) return false;
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const CFileException&) {
    ShowFileError(kOpenFailed, path);
    return false;
  }
  int loaded = 0;
  try {
    CArchive ar(bytes);
    loaded = m_pDocument->Serialize(ar, password, passwordDialog);
  } catch (const CArchiveException&) {
    // The load takes over only at its end: the document is still the one
    // shown, with its own path.
    ShowFileError(kInvalidFormat, path);
    return false;
  }
  // A refused file leaves a fresh document that must never be saved over it.
  m_pDocument->SetPathName(loaded != 0 ? path : std::string());
  m_pDocument->SetModified(0);
  RebindView();
  return loaded != 0;
}

bool CUnitWnd::WriteDocument(const std::string& path) {
  // The save dialog for an empty path belongs to the frame.
  if (path.empty()) return false;
  try {
    CArchive ar(CArchive::store);
    m_pDocument->Serialize(ar, std::string(), false);
    WriteFileAtomically(path, ar.Bytes());
  } catch (const CFileException&) {
    ShowFileError(kSaveFailed, path);
    return false;
  }
  return true;
}

bool CUnitWnd::SaveDocument(const std::string& path) {
  if (!WriteDocument(path)) return false;
  m_pDocument->SetModified(0);
  m_pDocument->SetPathName(path);
  return true;
}

bool CUnitWnd::NewDocument() {
  if (!SaveModified(MB_YESNO | MB_ICONQUESTION)) return false;
  m_pDocument->NewDocument();
  m_pDocument->SetModified(0);
  m_pDocument->SetPathName(std::string());
  RebindView();
  return true;
}

void CUnitWnd::RebindView() {
  if (m_pView == nullptr) return;
  m_pView->SetDocData(m_pDocument.get(), 0);
  m_pView->SendMessage(WM_INITIALUPDATE);
  if (auto* text = dynamic_cast<CTextTool*>(m_pView->GetTextTool())) text->SetCaretToDocStart(m_pView.get());
  m_pView->UndoManager().ClearUndo();
  m_pView->UndoManager().ClearRedo();
}
