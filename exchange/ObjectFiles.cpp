// Object files and packed selections (see the header).

#include "exchange/ObjectFiles.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "base/Base64Codec.h"
#include "graphics/GroupObj.h"
#include "model/BasicObj.h"
#include "model/DocumentUi.h"
#include "model/DrawTool.h"
#include "model/ObjectClipboard.h"
#include "model/ObjectList.h"
#include "model/TablePage.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {

constexpr int IDS_SEAL_PASSWORD = 41688;  // 印章密码
constexpr char kObjectFilter[] = "Vexel对象(*.sbj)|*.sbj||";
constexpr char kObjectExtension[] = "sbj";
// Far beyond any selection a user copies.
constexpr size_t kMaxObjectFileBytes = size_t(256) << 20;

// The classes that stand on a page by themselves; parts of other objects
// (rows, runs, cells, chart parts), pages, bands and body-text columns do not.
bool IsPageObject(const CBasicObj& obj) {
  // Held as string_view so that the lookup compares the characters of the class name, not
  // pointers. A new class meant to stand on a page must be added here, or a block containing it is
  // refused whole.
  static const std::set<std::string_view> kPageClasses = {
      "CArrowLine", "CCircle",    "COutCirPoly", "CDrawRect",  "CRectangle", "CPolyLine",      "CLine",
      "CImage",     "CFrameImage", "CWMFFrame",  "COleObj",    "CGroupObj",  "CSeal",          "CRectSeal",
      "CTextFrame", "CDrawObj",   "TButton",     "CSingleRowText", "CRotateRow", "CTableFrame", "CTableChart",
      "CPieChart"};
  if (kPageClasses.count(obj.GetRuntimeClass()->m_lpszClassName) == 0) return false;
  if (dynamic_cast<const CGroupObj*>(&obj) == nullptr) return true;
  const auto& members = obj.Children();
  // Nested groups are checked all the way down. A null member fails its group, while a group
  // without members passes.
  return std::all_of(members.begin(), members.end(), [](const auto& member) { return member && IsPageObject(*member); });
}

void ShowNothingSelected() {
  AfxMessageBox(Utf8ToGb2312("请选中对象后再导出。"), MB_ICONINFORMATION | MB_TASKMODAL);
}

std::string SelectionBlock(const CViewServices& view) {
  const std::vector<CBasicObj*>& selection = view.Selection();
  return WriteObjectBlock(std::vector<const CBasicObj*>(selection.begin(), selection.end()));
}

// The caret's place on the page while the text tool is current, else the
// page's corner.
CPoint CaretTarget(CViewServices& view) {
  if (!view.IsTextMode()) return {0, 0};
  auto* tool = static_cast<CTextTool*>(view.GetTextTool());
  CTextObj* column = tool->GetCaretTextObj(&view);
  if (column == nullptr) return {0, 0};
  // The point is relative to the column, so the column's corner is added to get a place on the
  // page: (30, 40) in a column at (200, 250) gives (230, 290).
  const CPoint caret = column->PosToPoint(&view, tool->GetToolCaret());
  return {caret.x + column->GetLeft(), caret.y + column->GetTop()};
}

// A seal that carries a use password goes in only with it.
bool MayInsert(const CBasicObj& obj) {
  const std::string password = obj.GetPassword();
  if (password.empty()) return true;
  IDocumentUi* ui = UpperServices().ui;
  // With no user interface to ask through, an object that has a password is refused.
  return ui != nullptr && ui->PromptForPassword(LoadStringRes(IDS_SEAL_PASSWORD), password);
}

// In 0.1 mm, far beyond any paper, and near enough that the sum or the
// difference of two coordinates stays an int.
constexpr long long kFarthest = 1LL << 29;

// The shifts are long long so that each sum is formed and tested in the wide type, before anything
// is narrowed to int.
bool IsWithinReach(const CRect& r, long long dx, long long dy) {
  auto near = [](long long v) { return v >= -kFarthest && v <= kFarthest; };
  return near(r.left + dx) && near(r.right + dx) && near(r.top + dy) && near(r.bottom + dy);
}

// Reads and checks the whole block first, and only then changes the selection and the page, so a
// refused block inserts nothing. Both the file import and the packed text end here. True means the
// block was accepted, even if it was empty or each object was turned down for its password.
bool InsertObjectBlock(CViewServices& view, std::string_view block, bool atCaret, int x, int y) {
  CTablePage* page = view.GetCurrentPage();
  if (page == nullptr) return false;
  std::vector<std::unique_ptr<CBasicObj>> objects;
  try {
    objects = ReadObjectBlock(&view, block);
  } catch (const std::exception&) {
    return false;
  }
  if (!std::all_of(objects.begin(), objects.end(), [](const auto& obj) { return IsPageObject(*obj); })) return false;
  // A damaged file, or a place far off the page, would move objects past
  // the coordinates' range: the file is refused whole.
  std::vector<CBasicObj*> read;
  for (const auto& obj : objects) {
    // Tested unshifted first, so that the bounds and the subtraction below work on numbers of
    // limited size.
    if (!IsWithinReach(obj->GetRect(), 0, 0)) return false;
    read.push_back(obj.get());
  }
  // The caret must be asked for here, because the select tool replaces the text tool further down.
  const CPoint target = atCaret ? CaretTarget(view) : CPoint(x, y);
  const CPoint origin = objects.empty() ? target : GetObjectsBounds(read).TopLeft();
  // One shift serves all objects, so their spacing stays: it brings the top left corner of their
  // common bounds to the target. Origin (200, 300) and target (500, 100) give dx 300 and dy -200.
  const long long dx = static_cast<long long>(target.x) - origin.x;
  const long long dy = static_cast<long long>(target.y) - origin.y;
  for (const CBasicObj* obj : read) {
    if (!IsWithinReach(obj->GetRect(), dx, dy)) return false;
  }
  // Starting from an empty selection leaves just the inserted objects selected at the end, which
  // is what the undo step records.
  view.Select(nullptr, false);
  for (std::unique_ptr<CBasicObj>& obj : objects) {
    // A refused object is skipped and freed with the vector. The others land where they would have
    // anyway, since the shift was worked out with it included.
    if (!MayInsert(*obj)) continue;
    // The pointer is kept because the move below hands ownership to the page and empties obj.
    CBasicObj* added = obj.get();
    added->SetLock(CBasicObj::kClearLock);
    page->AddObject(&view, std::move(obj), false);
    // Each edge lies within 2^29 of zero before and after the shift, so the shift is at most 2^30
    // and the casts to int lose nothing.
    added->MoveBy(&view, int(dx), int(dy));
    view.Select(added, true);
    view.InvalidateObject(added, 0);
  }
  CDrawTool::s_nKind = CDrawTool::kSelectTool;
  view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  // When nothing went in, no undo step is recorded and the document is not marked as modified.
  if (!view.Selection().empty()) {
    view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, view.Selection());
    view.SetModified();
  }
  return true;
}

}  // namespace

bool ExportSelectionToFile(CViewServices& view, const std::string& path) {
  if (view.Selection().empty()) {
    ShowNothingSelected();
    return false;
  }
  std::string file = path;
  // An empty path means asking with a save dialog. Cancelling it and a failed write both answer
  // false without a message.
  if (file.empty()) {
    CFileDialog dialog(false, kObjectExtension, std::string(), OFN_HIDEREADONLY, Utf8ToGb2312(kObjectFilter));
    if (dialog.DoModal() != IDOK) return false;
    file = dialog.GetPathName();
  }
  const std::string block = SelectionBlock(view);
  try {
    WriteFileAtomically(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(block.data()), block.size()));
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

bool ImportObjectsFromFile(CViewServices& view, const std::string& path, bool atCaret, int x, int y) {
  // Dropped before the dialog opens, so the selection is gone even when the user cancels or the
  // file cannot be read.
  view.Select(nullptr, false);
  std::string file = path;
  if (file.empty()) {
    CFileDialog dialog(true, kObjectExtension, std::string(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       Utf8ToGb2312(kObjectFilter));
    if (dialog.DoModal() != IDOK) return false;
    file = dialog.GetPathName();
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(file, kMaxObjectFileBytes);
  } catch (const CFileException&) {
    return false;
  }
  return InsertObjectBlock(view, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), atCaret,
                           x, y);
}

std::string GetPackedSelection(CViewServices& view) {
  if (view.Selection().empty()) {
    ShowNothingSelected();
    return {};
  }
  const std::string block = SelectionBlock(view);
  // The same block that a file export writes, in Base64 so that it can be handed over as text.
  return Base64Encode(reinterpret_cast<const uint8_t*>(block.data()), block.size());
}

bool InsertPackedObjects(CViewServices& view, const std::string& text, bool atCaret, int x, int y) {
  std::vector<uint8_t> bytes;
  // Text that does not decode returns before the selection is touched, unlike the file import,
  // which clears it first.
  if (!Base64DecodeWrapped(text, bytes)) return false;
  return InsertObjectBlock(view, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), atCaret,
                           x, y);
}
