// The unit's file commands: the frame opens, saves and clears the document
// (with its refusals, messages and atomic writes); the unit empties the undo
// lists before an open and raises the host's events around the operations.

#include "hostlib/UnitWnd.h"
#include "exchange/RemoteOpen.h"
#include "model/VexelData.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

bool HasExtension(const std::string& path, std::string_view extension) {
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && EqualsNoCase(std::string_view(path).substr(dot + 1), extension);
}

}  // namespace

bool CUnitWnd::OpenFile(const std::string& path, const std::string& password, bool fileDialog, bool passwordDialog) {
  if (!m_pFrame) return false;
  // The file is chosen before anything else happens: a cancelled dialog
  // raises no event.
  std::string file = path;
  if (file.empty() && (!fileDialog || !m_pFrame->AskOpenPath(file, true))) return false;
  if (CTableView* view = GetActiveView()) {
    view->UndoManager().ClearUndo();
    view->UndoManager().ClearRedo();
  }
  RaiseEvent(UnitEvent::kBeforeOpen);
  // A remote document opens from a local copy, which goes afterwards.
  const bool remote = IsHttpPath(file) || IsFtpPath(file);
  const std::string local = remote ? FetchRemoteDocument(file) : file;
  if (local.empty()) return false;
  bool opened = false;
  if (HasExtension(local, "rtf")) {
    opened = ImportRtf(local);
  } else if (HasExtension(local, "doc")) {
    opened = ImportWordDocument(local);
  } else {
    opened = m_pFrame->OpenFile(local, password, false, passwordDialog) != 0;
  }
  if (remote) {
    RemoveFile(local);
    // Saving must never write into the copy that went.
    if (GetDocData()->GetPathName() == local) GetDocData()->SetPathName(std::string());
  }
  if (!opened) return false;
  RaiseEvent(UnitEvent::kAfterOpen);
  return true;
}

bool CUnitWnd::ImportRtf(const std::string& path) { return m_pFrame->ImportRtf(path); }

bool CUnitWnd::SaveFile(const std::string& path) {
  if (!m_pFrame) return false;
  RaiseEvent(UnitEvent::kBeforeSave);
  if (m_pFrame->SaveDocument(path) == 0) return false;
  RaiseEvent(UnitEvent::kAfterSave);
  return true;
}

bool CUnitWnd::NewFile() { return m_pFrame && m_pFrame->NewDocument() != 0; }

bool CUnitWnd::SaveAs(const std::string& path) {
  std::string target = path;
  return m_pFrame && m_pFrame->WriteDocument(target) != 0;
}
