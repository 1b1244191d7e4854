// Documents of other formats read into the view's current sheet.

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfReader.h"
#include "model/VexelData.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WindowServices.h"
#include "view/TableView.h"

namespace {

constexpr int IDS_NOT_ENOUGH_MEMORY = 42097;  // 没有足够的内存执行操作。
constexpr int IDS_DOCUMENT_OPEN_FAILED = 42098;  // 打开文档失败。
constexpr size_t kRtfReadBuffer = 65535;

}  // namespace

bool CTableView::ImportRtfFile(const std::string& path) {
  CBufferFile file;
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
  GetDocData()->SetModified(0);
  SetZoom(GetZoomMode(), GetZoom());
  return true;
}
