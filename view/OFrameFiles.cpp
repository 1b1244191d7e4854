// The frame's document file: open, write, save, new, the file commands, the
// protection command and the messages of failed reads and writes.

#include <algorithm>
#include <cstring>

#include "dialogs/ModifyPowerDlg.h"
#include "exchange/rtf/BufferFile.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/Dib.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {
constexpr int IDS_WRONG_PROTECT_PASSWORD = 41512;
constexpr int IDS_KDC_FILTER = 41624;  // Korvelzozi文件(*.kdc)|*.kdc|
constexpr int IDS_VXF_FILTER = 41723;  // Vexel文件(*.vxf)|*.vxf||
constexpr int IDS_RTF_FILTER = 42099;  // RTF文件(*.rtf)|*.rtf|
constexpr char kDefaultExtension[] = "kdc|vxf";
constexpr int IDS_SAVE_PROMPT = 42026;         // 文档已修改，是否保存？
constexpr int IDS_FAILED_TO_OPEN = 42030;      // 无法打开文件“%s”。
constexpr int IDS_FAILED_TO_SAVE = 42031;      // 无法保存文件“%s”。
constexpr int IDS_INVALID_FORMAT = 42032;      // 文件“%s”已损坏或不是有效的文档。
constexpr int IDS_INVALID_PATH = 42033;        // 找不到文件“%s”，或路径无效。
constexpr int IDS_READ_ACCESS = 42034;         // 没有读取文件“%s”的权限。
constexpr int IDS_WRITE_ACCESS = 42035;        // 文件“%s”是只读的，或没有写入的权限。
constexpr int IDS_DISK_FULL = 42036;           // 磁盘已满，文件“%s”未能保存。
constexpr int IDS_UNSUPPORTED_FORMAT = 42037;  // 暂不能打开此类文件：“%s”。
constexpr int IDS_BITMAP_FILTER = 42027;       // 位图(*.bmp)|*.bmp||
constexpr size_t kBmpSuffixChars = 4;
constexpr int kBitmapZoom = 100;
constexpr int IDS_REMOTE_FILE = 42038;  // 暂不能打开远程文件：“%s”。

std::string FileTitleOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Saving writes .kdc, so the open dialog offers it beside .vxf.
std::string OpenFilter() { return LoadStringRes(IDS_KDC_FILTER) + LoadStringRes(IDS_VXF_FILTER); }
// The files an open reads, the imported beside the own.
std::string ReadFilter() {
  return LoadStringRes(IDS_KDC_FILTER) + LoadStringRes(IDS_RTF_FILTER) + LoadStringRes(IDS_VXF_FILTER);
}

// The message with the file's name in place of %s (code page 936).
std::string FileMessage(int formatId, const std::string& path) {
  std::string text = LoadStringRes(formatId);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, FileTitleOf(path));
  return text;
}

void ShowFileMessage(int formatId, const std::string& path) {
  AfxMessageBox(FileMessage(formatId, path), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && EqualsNoCase(std::string_view(text).substr(text.size() - tail.size()), tail);
}

bool IsRemotePath(const std::string& path) {
  return path.find("://") != std::string::npos || EqualsNoCase(std::string_view(path).substr(0, 4), "ftp:") ||
         EqualsNoCase(std::string_view(path).substr(0, 5), "http:");
}
}  // namespace

void COFrame::ReportFileError(const std::string& path, const std::exception& error, bool saving) {
  int format = saving ? IDS_FAILED_TO_SAVE : IDS_FAILED_TO_OPEN;
  if (dynamic_cast<const CArchiveException*>(&error) != nullptr) {
    format = IDS_INVALID_FORMAT;
  } else if (const auto* file = dynamic_cast<const CFileException*>(&error)) {
    switch (file->m_cause) {
      case CFileException::fileNotFound: format = IDS_INVALID_PATH; break;
      case CFileException::accessDenied: format = saving ? IDS_WRITE_ACCESS : IDS_READ_ACCESS; break;
      case CFileException::diskFull: format = IDS_DISK_FULL; break;
      default: break;
    }
  }
  ShowFileMessage(format, path);
}

// ---- open ----

void COFrame::RebindAfterReplace(const std::string& path) {
  CVexelData* doc = GetDocData();
  CTableView* view = GetActiveTableView();
  DestroyViewsButActive();
  doc->SetModified(0);
  m_nSheetCounter = doc->GetWorkFormCount();
  m_wndSheetTab.SetCurrentIndex(0);
  if (view == nullptr) return;
  view->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  view->SetDocData(doc, 0);
  doc->SetPathName(path);
  // The caret goes to the start once the view shows the new sheet.
  view->SendMessage(WM_INITIALUPDATE);
  if (auto* tool = dynamic_cast<CTextTool*>(view->GetTextTool())) tool->SetCaretToDocStart(view);
  // The caret on the screen follows; a view without the focus shows none.
  if (CWnd::GetFocus() == view)
    view->RestoreCarets();
  else
    view->DestroyCaret();
  m_wndSheetTab.Invalidate(true);
  view->UndoManager().ClearUndo();
  view->UndoManager().ClearRedo();
  RecalcLayout();
}

bool COFrame::AskOpenPath(std::string& path, bool imports) {
  CFileDialog dialog(true, std::string(), std::string(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     imports ? ReadFilter() : OpenFilter(), this);
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return true;
}

int COFrame::OpenDocument(const std::string& path, const std::string& password, bool ask, bool askPassword) {
  CVexelData* doc = GetDocData();
  doc->m_bOpenedElsewhere = 0;
  if (doc->IsModified()) {
    const int answer = AfxMessageBox(LoadStringRes(IDS_SAVE_PROMPT), MB_YESNOCANCEL | MB_TASKMODAL);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES && SaveDocument(doc->GetPathName()) == 0) return 0;
  }
  ActivateWorkForm(0);
  CTableView* view = GetActiveTableView();
  if (view == nullptr) return 0;
  view->Selection().clear();

  std::string file = path;
  if (file.empty() && (!ask || !AskOpenPath(file))) return 0;

  std::vector<uint8_t> bytes;
  try {
    // Opened for writing too in the original: a read-only file is refused.
    if (FileIsReadOnly(file)) throw CFileException(CFileException::accessDenied, file, "read-only");
    bytes = ReadFileBytes(file);
  } catch (const CFileException& e) {
    ReportFileError(file, e, false);
    return 0;
  }
  int loaded = 0;
  try {
    // An empty file is no document: it would keep the old content under its name.
    if (bytes.empty()) throw CArchiveException(CArchiveException::endOfFile, "an empty file");
    CArchive ar(bytes);
    ar.m_pDocument = doc;
    loaded = doc->Serialize(ar, password, askPassword);
  } catch (const CArchiveException& e) {
    // The load takes over only at its end: the document and its path stay.
    ReportFileError(file, e, false);
    return 0;
  }
  // A refused file is never named: a later save must not overwrite it.
  RebindAfterReplace(loaded != 0 ? file : std::string());
  return loaded != 0 ? 1 : 0;
}

// The frame's own open reads only its own files; imports come through the
// window unit, which picks the reader by the file's kind.
int COFrame::OpenFile(const std::string& path, const std::string& password, bool ask, bool askPassword) {
  if (!path.empty()) {
    if (IsRemotePath(path)) {
      ShowFileMessage(IDS_REMOTE_FILE, path);
      return 0;
    }
    if (!EndsWithNoCase(path, ".kdc") && !EndsWithNoCase(path, ".vxf")) {
      ShowFileMessage(IDS_UNSUPPORTED_FORMAT, path);
      return 0;
    }
  }
  return OpenDocument(path, password, ask, askPassword);
}

bool COFrame::ImportRtf(const std::string& path) {
  return ImportForeign(path, [&](CTableView& view) { return view.ImportRtfFile(path); });
}

bool COFrame::ImportForeign(const std::string& path, const std::function<bool(CTableView&)>& import) {
  // A file that cannot be read leaves the document as it was.
  CBufferFile probe;
  if (!probe.Open(path, CBufferFile::modeRead | CBufferFile::shareDenyNone, nullptr, 1)) return false;
  probe.Close();
  return ImportIntoNewDocument(import);
}

bool COFrame::ImportIntoNewDocument(const std::function<bool(CTableView&)>& import) {
  if (NewDocument() == 0) return false;
  CTableView* view = GetActiveTableView();
  if (view == nullptr || !import(*view)) return false;
  // Imported, not opened: saving asks for a name of the component's own format.
  GetDocData()->m_bOpenedElsewhere = 1;
  return true;
}

// ---- write and save ----

int COFrame::WriteDocument(std::string& path) {
  CVexelData* doc = GetDocData();
  if (path.empty()) {
    CFileDialog dialog(false, kDefaultExtension, doc->GetFileTitle(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       OpenFilter(), this);
    if (dialog.DoModal() != IDOK) return 0;
    path = dialog.GetPathName();
  }
  try {
    // The rename beside it would replace a read-only file; it is refused instead.
    if (FileIsReadOnly(path)) throw CFileException(CFileException::accessDenied, path, "read-only");
    CArchive ar(CArchive::store);
    doc->Serialize(ar, std::string(), false);
    WriteFileAtomically(path, ar.Bytes());
  } catch (const std::exception& e) {
    ReportFileError(path, e, true);
    return 0;
  }
  return 1;
}

int COFrame::SaveDocument(const std::string& path) {
  CVexelData* doc = GetDocData();
  std::string target = path;
  if (target != doc->GetPathName()) doc->m_bOpenedElsewhere = 0;
  if (doc->m_bOpenedElsewhere != 0) target.clear();
  const int written = WriteDocument(target);
  if (written != 0) {
    doc->m_bOpenedElsewhere = 0;
    doc->SetModified(0);
    doc->SetPathName(target);
  }
  return written;
}

// ---- new ----

int COFrame::NewDocument() {
  CVexelData* doc = GetDocData();
  if (doc->IsModified()) {
    const int answer = AfxMessageBox(LoadStringRes(IDS_SAVE_PROMPT), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    // A failed or cancelled save keeps the document.
    if (answer == IDYES && SaveDocument(doc->GetPathName()) == 0) return 0;
  }
  ActivateWorkForm(0);
  CTableView* view = GetActiveTableView();
  if (view == nullptr) return 0;
  view->Selection().clear();
  DestroyViewsButActive();
  doc->NewDocument();
  RebindAfterReplace(std::string());
  return 1;
}

bool COFrame::ReplaceContent(const std::function<bool(CTableView&)>& replace) {
  ActivateWorkForm(0);
  CTableView* view = GetActiveTableView();
  if (view == nullptr) return false;
  view->Selection().clear();
  DestroyViewsButActive();
  if (!replace(*view)) return false;
  RebindAfterReplace(GetDocData()->GetPathName());
  return true;
}

// ---- page bitmaps ----

void COFrame::OnExportPageBitmaps() {
  CTableView* view = GetActiveTableView();
  CWorkForm* sheet = GetActiveWorkForm();
  if (view == nullptr || sheet == nullptr) return;
  CFileDialog dialog(false, "bmp", GetDocData()->GetFileTitle(), OFN_HIDEREADONLY, LoadStringRes(IDS_BITMAP_FILTER),
                     this);
  if (dialog.DoModal() != IDOK) return;
  const std::string chosen = dialog.GetPathName();
  const std::string base = chosen.substr(0, chosen.size() - std::min<size_t>(chosen.size(), kBmpSuffixChars));
  const int count = sheet->GetPageCount();
  for (int i = 0; i < count; ++i) {
    const std::unique_ptr<CDib> dib = sheet->GetPage(i)->CreateBitmap(view, kBitmapZoom, false, false);
    if (!dib) continue;  // a page that cannot be rendered is left out
    const std::string file = count == 1 ? chosen : base + std::to_string(i + 1) + ".bmp";
    std::string error;
    if (!dib->WriteBmpFile(file, &error)) {
      ShowFileMessage(IDS_FAILED_TO_SAVE, file);
      return;
    }
  }
}

// ---- commands ----

void COFrame::OnFileNew() { NewDocument(); }

void COFrame::OnFileOpen() {
  if (m_strPendingOpen.empty()) return;
  const std::string path = std::move(m_strPendingOpen);
  m_strPendingOpen.clear();
  OpenDocument(path, std::string(), false, true);
}

void COFrame::OnFileSave() { SaveDocument(GetDocData()->GetPathName()); }

void COFrame::OnFileSaveAs() { SaveDocument(std::string()); }

void COFrame::OnSetFilePassword() { GetDocData()->SetFilePassword(); }

void COFrame::OnFileInfo() { GetDocData()->ShowDocInfo(); }

void COFrame::OnUpdateDocumentDialog(CCmdUI* cmdUi) { cmdUi->Enable(GetActiveTableView() != nullptr); }

void COFrame::OnProtectDocument() {
  CVexelData* doc = GetDocData();
  if (doc->m_nProtectMode != kProtectNone && !doc->m_strProtectPassword.empty()) {
    CInputModifyPasswordDlg prompt(this);
    if (prompt.DoModal() != IDOK) return;
    if (prompt.m_strPassword != doc->m_strProtectPassword) {
      AfxMessageBox(LoadStringRes(IDS_WRONG_PROTECT_PASSWORD), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
      return;
    }
  }
  CModifyPowerDlg dlg(this);
  dlg.m_strPassword = doc->m_strProtectPassword;
  dlg.m_strConfirm = doc->m_strProtectPassword;
  dlg.m_nMode = doc->m_nProtectMode;
  if (dlg.DoModal() != IDOK) return;
  if (dlg.m_bRemove != 0 || dlg.m_nMode == kProtectNone) {
    doc->m_nProtectMode = kProtectNone;
    doc->m_strProtectPassword.clear();
  } else {
    doc->m_nProtectMode = dlg.m_nMode;
    doc->m_strProtectPassword = dlg.m_strPassword;
  }
  doc->SetModified(1);
}
