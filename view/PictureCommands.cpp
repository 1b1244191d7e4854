/*
 * Puts a picture, read from a file the user picks or from a data object's bitmap, onto the current
 * page as a framed object. Both routes load and decode the picture first, then work out its
 * rectangle in tenths of a millimetre, and only then hand it to one shared step that inserts,
 * selects, records and repaints it. A picture that cannot be read therefore ends in a message box
 * with the page and the undo records untouched.
 */
#include "view/PictureCommands.h"

#include <string_view>

#include "graphics/Dibmap.h"
#include "graphics/FrameImage.h"
#include "graphics/MetaFile.h"
#include "graphics/PictureImport.h"
#include "graphics/WMFFrame.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/Dib.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
// In tenths of a millimetre like the other picture rectangles, so a metafile starts as a 10 mm
// square whatever its own size.
constexpr int kMetafileSide = 100;
constexpr int IDS_PICTURE_FILTER = 41495;   // BMP文件(*.bmp)|*.bmp|JPG文件(*.jpg)|*.jpg|JPEG文件(*.jpeg)|*.jpeg||
constexpr int IDS_PICTURE_FAILED = 42010;   // 打开图片文件“%s”失败！
constexpr int IDS_OBJECT_FAILED = 102;      // 生成对象失败。
constexpr char kMetafileFilter[] = "WMF文件(*.wmf)|*.wmf||";

// Where a picture goes: the last press while a tool is chosen, else the origin.
CPoint PressPointOrOrigin() {
  return CDrawTool::FindTool(CDrawTool::s_nKind) != nullptr ? CDrawTool::s_ptDown : CPoint(0, 0);
}

// Case is not the file's kind: "A.WMF" is a metafile, "a.wmf.bmp" is not.
bool IsMetafilePath(const std::string& path) {
  // The last dot may belong to a folder: "x.wmf\pic" yields the suffix ".wmf\pic", which fails the
  // comparison as it should.
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string suffix = path.substr(dot);
  for (char& c : suffix) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return suffix == ".wmf";
}

// Converts pixels to tenths of a millimetre, 254 to the inch: 192 pixels at 96 dpi become 508, or
// 50.8 mm.
CRect PixelRect(CPoint at, int widthPx, int heightPx, int dpi) {
  return CRect(at.x, at.y, at.x + MulDiv(widthPx, 254, dpi), at.y + MulDiv(heightPx, 254, dpi));
}
}  // namespace

BEGIN_MESSAGE_MAP(CPictureCommands, CViewCommandGroup)
  ON_COMMAND(ID_INSERT_PICTURE, &CPictureCommands::OnInsertPicture)
  ON_COMMAND(ID_INSERT_OLE_OBJECT, &CPictureCommands::OnInsertObject)
  ON_UPDATE_COMMAND_UI(ID_INSERT_OLE_OBJECT, &CPictureCommands::OnUpdateInsertObject)
END_MESSAGE_MAP()

void CPictureCommands::AddPicture(std::unique_ptr<CBasicObj> picture) {
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr) return;
  // The plain pointer is taken before the move because the later steps still need the object once
  // the page has it.
  CBasicObj* added = picture.get();
  page->AddObject(&m_view, std::move(picture), false);
  m_view.Select(added, false);
  // The record is made from the selection, so the new object must already be on the page and be
  // the selected one.
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_view.Selection());
  m_view.InvalidateObject(added, 0);
  m_view.SetModified();
  m_view.TellFrameOfEdits();
}

void CPictureCommands::OnInsertPicture() {
  if (m_view.GetProtectMode() != 0 || m_view.GetCurrentPage() == nullptr) return;
  std::string filter = LoadStringRes(IDS_PICTURE_FILTER);
  // A filter ends in "||", which closes the list. Dropping one bar leaves "*.jpeg|", so the
  // metafile entry that follows joins the same list and brings the closing pair itself.
  if (!filter.empty()) filter.pop_back();
  filter += kMetafileFilter;
  CFileDialog dialog(true, std::string(), std::string(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, &m_view);
  if (dialog.DoModal() != IDOK) return;
  const std::string path = dialog.GetPathName();
  const CPoint at = PressPointOrOrigin();
  if (IsMetafilePath(path)) {
    auto frame = std::make_unique<CWMFFrame>(CRect(at.x, at.y, at.x + kMetafileSide, at.y + kMetafileSide), path);
    // The frame loads the file in its constructor, which returns no result, so failure shows only
    // as a missing or empty metafile.
    if (frame->GetMetaFile() == nullptr || frame->GetMetaFile()->IsEmpty()) {
      AfxMessageBox(FormatString(IDS_PICTURE_FAILED, {path}), MB_ICONERROR);
      return;
    }
    AddPicture(std::move(frame));
    return;
  }
  std::unique_ptr<CDibmap> dib = PictureImport::LoadDibFromFile(path);
  if (!dib) {
    AfxMessageBox(FormatString(IDS_PICTURE_FAILED, {path}), MB_ICONERROR);
    return;
  }
  // The size is read in a statement of its own, before the bitmap is moved into the frame.
  const CRect rect = PixelRect(at, dib->GetWidth(), dib->GetHeight(), m_view.GetResolution());
  AddPicture(std::make_unique<CFrameImage>(rect, nullptr, std::move(dib)));
}

bool CPictureCommands::InsertImageFromData(const CDataObject& data) {
  const std::optional<std::string> packed = data.GetData(CF_DIB);
  if (!packed || m_view.GetCurrentPage() == nullptr) return false;
  // Through the hardened reader and its size cap, into a bitmap file of our own.
  CDib bitmap;
  auto dib = std::make_unique<CDibmap>();
  // The steps run left to right and stop at the first failure: unpack the data, store it as a
  // bitmap file image, then decode that image.
  if (!bitmap.ReadPacked(reinterpret_cast<const uint8_t*>(packed->data()), packed->size(), nullptr) ||
      !dib->SetFileImage(bitmap.WriteBmp()) || dib->Decoded() == nullptr) {
    AfxMessageBox(LoadStringRes(IDS_OBJECT_FAILED), MB_OK);
    return false;
  }
  // Taken only after the bitmap has decoded, so refused data leaves the insert point and the
  // selection as they were.
  const CPoint at = m_view.SealInsertPoint();
  m_view.Select(nullptr, false);
  const CRect rect = PixelRect(at, dib->GetWidth(), dib->GetHeight(), m_view.GetResolution());
  AddPicture(std::make_unique<CFrameImage>(rect, nullptr, std::move(dib)));
  return true;
}

void CPictureCommands::OnInsertObject() {
  // No embedded-object system to create one with: a host's request fails plainly.
  if (m_view.GetProtectMode() != 0) return;
  AfxMessageBox(LoadStringRes(IDS_OBJECT_FAILED), MB_OK);
}

void CPictureCommands::OnUpdateInsertObject(CCmdUI* cmdUI) { cmdUI->Enable(false); }
