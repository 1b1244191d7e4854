// Documents of other formats read into the view's current sheet, and its
// body text written out as a plain text file.

#include "base/PlainTextFile.h"
#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfReader.h"
#include "graphics/PictureImport.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WindowServices.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

// Reads RTF and plain text files into the document and writes the body text out. RTF goes through
// a reader that is given the view itself, while InsertTextFile converts the bytes and relies on
// InsertTextAtCaret, which needs a text caret in a column. Callers learn of failure from false or
// 0; only some failures also show a message.
constexpr int IDS_NOT_ENOUGH_MEMORY = 42097;  // 没有足够的内存执行操作。
constexpr int IDS_DOCUMENT_OPEN_FAILED = 42098;  // 打开文档失败。
constexpr size_t kRtfReadBuffer = 65535;
constexpr int IDS_CANNOT_OPEN_FILE = 41550;  // 打不开文件!
constexpr unsigned kFileError = MB_OK | MB_ICONERROR | MB_TASKMODAL;

}  // namespace

bool CTableView::ImportRtfFile(const std::string& path) {
  CBufferFile file;
  // Denies other programs no access while reading. A failed open returns false without a message,
  // unlike the failures below.
  if (!file.Open(path, CBufferFile::modeRead | CBufferFile::shareDenyNone, nullptr, kRtfReadBuffer)) return false;
  CRtfReader reader;
  if (!reader.Init(&file, this)) {
    AfxMessageBox(LoadStringRes(IDS_NOT_ENOUGH_MEMORY), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  SetCursor(CCursorId::System(IDC_WAIT));
  const RtfResult result = reader.Parse();
  SetCursor(CCursorId::System(IDC_ARROW));
  if (result != kRtfOk) {
    // What was read before the fault stays in the document.
    AfxMessageBox(LoadStringRes(result == kRtfOutOfMemory ? IDS_NOT_ENOUGH_MEMORY : IDS_DOCUMENT_OPEN_FAILED),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Reached only after a complete parse, so the imported document starts as unmodified; a failed
  // one skips this.
  GetDocData()->SetModified(0);
  SetZoom(GetZoomMode(), GetZoom());
  return true;
}

int CTableView::InsertTextFile(const std::string& path) {
  // A missing file gives 0 silently; the message below is for one that exists but can't be read.
  if (!PictureImport::FileExists(path)) return 0;
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const CFileException&) {
    AfxMessageBox(LoadStringRes(IDS_CANNOT_OPEN_FILE), kFileError);
    return 0;
  }
  return InsertTextAtCaret(PlainTextFromFileBytes(bytes));
}

// Returns 1 once a column is found, even if no text went in; 0 means there was no text tool, sheet
// or column.
int CTableView::InsertTextAtCaret(const std::string& text) {
  CTextTool* tool = OwnTextTool();
  CTextObj* column = tool != nullptr && m_pWorkForm != nullptr
                         ? dynamic_cast<CTextObj*>(m_pWorkForm->GetColumnById(tool->Caret().id))
                         : nullptr;
  if (column == nullptr) return 0;
  column->Activate(this);
  // Taken before the insertion, because the undo record needs the old caret index.
  const int at = tool->GetCaretIndex(this);
  const int inserted = column->InsertTextAtIndex(this, column->PosToIndex(tool->Caret().pos), text);
  column->Reflow(this, 0, true);
  // With the caret at 10 and 4 inserted, this records 10, 14 and 10. An empty insertion leaves no
  // undo step.
  if (at >= 0 && inserted > 0) UndoManager().RecordTextEdit(UndoMode::NewEdit, at, at + inserted, at, {});
  tool->RefreshCaret(this);
  SetZoom(m_nZoomMode, m_nZoom);
  return 1;
}

int CTableView::SaveAsTextFile(const std::string& path) {
  CTextTool* tool = OwnTextTool();
  if (tool == nullptr) return 0;
  const std::vector<uint8_t> bytes = FileBytesFromPlainText(tool->GetDocText(this));
  SetCursor(CCursorId::System(IDC_WAIT));
  int result = 1;
  try {
    // Written beside and renamed over the old file, which a failure leaves as it was.
    WriteFileAtomically(path, bytes);
  } catch (const CFileException& e) {
    // Other causes show no message and are seen only in the result. There is no return here, so
    // the arrow cursor comes back on this path too.
    result = 0;
    if (e.m_cause == CFileException::fileNotFound || e.m_cause == CFileException::accessDenied)
      AfxMessageBox(LoadStringRes(IDS_CANNOT_OPEN_FILE), kFileError);
  }
  SetCursor(CCursorId::System(IDC_ARROW));
  return result;
}
