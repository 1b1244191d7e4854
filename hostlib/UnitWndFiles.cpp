// The unit's file commands: the frame opens, saves and clears the document
// (with its refusals, messages and atomic writes); the unit chooses the
// reader by the file's extension, empties the undo lists before an open,
// keeps its temporary files in the process's private folder and raises the
// host's events around the operations.

#include "hostlib/UnitWnd.h"
#include <algorithm>

#include "exchange/RemoteOpen.h"
#include "model/VexelData.h"
#include "platform/Download.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

constexpr int IDS_KDC_FILTER = 41624;  // Korvelzozi文件(*.kdc)|*.kdc|
constexpr char kForeignFilter[] = "Vexel文件(*.vxf)|*.vxf|Word文件(*.doc)|*.doc|RTF文件(*.rtf)|*.rtf|"
                                  "文本文件(*.txt)|*.txt||";
constexpr char kGetFileBinName[] = "VexelTempFile.vxf";
constexpr char kSetFileBinName[] = "TempVexel.vxf";

// The extension after the last ".", in lower case; empty for none.
std::string LowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return extension;
}

// A file name the host may choose inside the temporary folder: no folder of
// its own, no way up, nothing a terminal or a file system would read as
// something else.
bool IsBareFileName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = uint8_t(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
  });
}

// Where the unit's temporary files live: readable only by this user, and
// gone with the process.
CPrivateTempFolder& UnitTempFolder() {
  static CPrivateTempFolder folder;
  return folder;
}

}  // namespace

bool CUnitWnd::OpenFile(const std::string& path, const std::string& password, bool fileDialog, bool passwordDialog) {
  if (!m_pFrame) return false;
  // The file is chosen before anything else happens: a cancelled dialog
  // raises no event.
  std::string file = path;
  if (file.empty() && (!fileDialog || !AskOpenPath(file))) return false;
  if (CTableView* view = GetActiveView()) {
    view->UndoManager().ClearUndo();
    view->UndoManager().ClearRedo();
  }
  RaiseEvent(UnitEvent::kBeforeOpen);
  // A remote document opens from a local copy, which goes afterwards.
  const bool remote = IsHttpPath(file) || IsFtpPath(file);
  const std::string local = remote ? FetchRemoteDocument(file) : file;
  if (local.empty()) return false;
  const bool opened = OpenByExtension(local, password, passwordDialog);
  if (remote) {
    RemoveFile(local);
    // Saving must never write into the copy that went.
    if (GetDocData()->GetPathName() == local) GetDocData()->SetPathName(std::string());
  }
  if (!opened) return false;
  RaiseEvent(UnitEvent::kAfterOpen);
  return true;
}

bool CUnitWnd::AskOpenPath(std::string& path) {
  CFileDialog dialog(true, std::string(), std::string(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     LoadStringRes(IDS_KDC_FILTER) + Utf8ToGb2312(kForeignFilter), m_pFrame.get());
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return true;
}

bool CUnitWnd::OpenByExtension(const std::string& path, const std::string& password, bool passwordDialog) {
  const std::string extension = LowerExtension(path);
  if (extension == "kdc" || extension == "vxf") return m_pFrame->OpenDocument(path, password, false, passwordDialog) != 0;
  if (extension == "txt") return ImportText(path);
  if (extension == "rtf") return ImportRtf(path);
  if (extension == "doc") return ImportWordDocument(path);
  if (extension == "xml" || extension == "xst") return ImportXmlFile(path);
  // Documents of other kinds are refused by the frame with its message
  // before anything changes.
  return m_pFrame->OpenFile(path, password, false, passwordDialog) != 0;
}

bool CUnitWnd::ImportRtf(const std::string& path) { return m_pFrame->ImportRtf(path); }

bool CUnitWnd::ImportText(const std::string& path) {
  if (!m_pFrame->ImportForeign(path, [&](CTableView& view) { return view.InsertTextFile(path) != 0; })) return false;
  // As the RTF import leaves it: nothing to save until the user changes it.
  GetDocData()->SetModified(0);
  return true;
}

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

bool CUnitWnd::SaveAsText(const std::string& path) {
  CTableView* view = GetActiveView();
  return view != nullptr && view->GetCurrentWorkForm() != nullptr && view->SaveAsTextFile(path) != 0;
}

std::string CUnitWnd::SaveToTempFolder(const std::string& name) {
  CPrivateTempFolder& folder = UnitTempFolder();
  if (!m_pFrame || !IsBareFileName(name) || !folder.IsValid()) return {};
  RaiseEvent(UnitEvent::kBeforeSave);
  const std::string path = folder.NewFilePath(name);
  // The copy is the component's own format even for an imported document,
  // which keeps its mark for the next save under its own name.
  CVexelData* doc = GetDocData();
  const int imported = doc->m_bOpenedElsewhere;
  doc->m_bOpenedElsewhere = 0;
  const bool saved = m_pFrame->SaveDocument(path) != 0;
  doc->m_bOpenedElsewhere = imported;
  if (!saved) return {};
  RaiseEvent(UnitEvent::kAfterSave);
  return path;
}

std::optional<std::vector<uint8_t>> CUnitWnd::GetFileBinary() {
  const std::string path = SaveToTempFolder(kGetFileBinName);
  try {
    if (!path.empty()) return ReadFileBytes(path);
  } catch (const CFileException&) {
  }
  AfxMessageBox(Utf8ToGb2312("打开文件失败！"), MB_OK | MB_ICONSTOP);
  return std::nullopt;
}

std::string CUnitWnd::SetFileBinary(std::span<const uint8_t> bytes) {
  CPrivateTempFolder& folder = UnitTempFolder();
  std::string path;
  try {
    if (folder.IsValid()) {
      path = folder.NewFilePath(kSetFileBinName);
      WriteFileAtomically(path, bytes);
    }
  } catch (const CFileException&) {
    path.clear();
  }
  if (path.empty()) {
    AfxMessageBox(Utf8ToGb2312("生成临时文件失败！"), MB_OK | MB_ICONSTOP);
    return {};
  }
  OpenFile(path, std::string(), false, true);
  return path;
}

void CUnitWnd::ProtectDocument() {
  if (m_pFrame) m_pFrame->SendMessage(WM_COMMAND, ID_PROTECT_DOCUMENT);
}

bool CUnitWnd::SetDocProtectType(int type) {
  CVexelData* doc = GetDocData();
  if (doc == nullptr || type < kProtectNone || type > kProtectFormFill) return false;
  doc->m_nProtectMode = type;
  return true;
}
