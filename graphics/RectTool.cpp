/*
 * Creates an object of no or minimal size at the press and lets the selection tool drag its bottom
 * right corner until the release. OnLButtonDown adds and selects the object, OnMouseMove passes
 * the moves on, and OnLButtonUp either removes it after a mere click or records the insertion and
 * has the selection tool finish the resize. Between press and release the object is known only as
 * the last one selected.
 */
#include "graphics/RectTool.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/ArrowLine.h"
#include "graphics/Button.h"
#include "graphics/Circle.h"
#include "graphics/DrawRect.h"
#include "graphics/OutCirPoly.h"
#include "graphics/Rectangle.h"
#include "graphics/SelectTool.h"
#include "model/Alignment.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "text/TextFrame.h"

IMPLEMENT_SERIAL(CRectTool, CDrawTool, 2000)

namespace {
// The new object's first radius, and where the simulated double click lands.
constexpr int kFirstRadius = 1;
constexpr int kClickInset = 10;
constexpr char kTextCircleText[] = "1";
}  // namespace

// The caller owns the result; an unknown kind gives null, and the press then adds nothing.
std::unique_ptr<CBasicObj> CRectTool::MakeObject(CViewServices* view, int kind, CPoint p) {
  CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
  const CRect empty(p.x, p.y, p.x, p.y);
  auto shape = [&](int code) {
    auto rect = std::make_unique<CDrawRect>(doc, p.x, p.y, p.x, p.y);
    rect->SetShape(code);
    return rect;
  };
  switch (kind) {
    case kLineTool: return std::make_unique<CArrowLine>(doc, empty);
    case kRectangleTool: return std::make_unique<CRectangle>(doc, p.x, p.y, p.x, p.y);
    case kRoundRectTool: return shape(CDrawRect::kRoundRect);
    case kEllipseTool: return shape(CDrawRect::kEllipse);
    case kTextBoxTool: return std::make_unique<CTextFrame>(doc, empty);
    case kTextCircleTool: {
      auto frame = std::make_unique<CTextFrame>(doc, empty);
      frame->SetText(view, kTextCircleText);
      frame->SetFrameShape(view, CTextFrame::kShapeCircle);
      return frame;
    }
    case kButtonTool: {
      auto button = std::make_unique<TButton>(doc, empty);
      button->SetLineSpace(view, TButton::kCaptionLineSpace);
      button->SetAlignment(view, kAlignCentre);
      return button;
    }
    case kCircleTool: return std::make_unique<CCircle>(doc, p.x, p.y, kFirstRadius);
    case kRegularPolygonTool:
      return std::make_unique<COutCirPoly>(doc, p.x, p.y, kFirstRadius, COutCirPoly::s_nToolSides, 0.0f);
    default:
      // The kinds from kCrossTool to kPyramidTool and the shape codes from kCross on must keep the
      // same order: kCrossTool + 2 gives kCross + 2. A kind inserted in one list alone would shift
      // the shapes after it.
      if (kind >= kCrossTool && kind <= kPyramidTool) return shape(CDrawRect::kCross + (kind - kCrossTool));
      return nullptr;
  }
}

void CRectTool::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  if (view == nullptr || view->GetCurrentPage() == nullptr) return;
  std::unique_ptr<CBasicObj> obj = MakeObject(view, m_nKind, point);
  if (!obj) return;
  // The page takes ownership in the next call, so the plain pointer is fetched first.
  CBasicObj* made = obj.get();
  view->GetCurrentPage()->AddObject(view, std::move(obj), false);
  view->Select(made, false);
  // Selecting hands the view to the selection tool; the creation stays here.
  view->SetCurrentTool(this);
  CSelectTool::StartHandleDrag(CBasicObj::kHandleBottomRight, point);
}

void CRectTool::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  view->SetCursor(CCursorId::System(IDC_CROSS));
  if (CDrawTool* select = FindTool(kSelectTool)) select->OnMouseMove(view, flags, point);
}

void CRectTool::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  CDrawTool* select = FindTool(kSelectTool);
  CBasicObj* made = view != nullptr && !view->Selection().empty() ? view->Selection().back() : nullptr;
  // With nothing selected or no resize under way there is no new object to finish, and only the
  // base handling runs.
  if (made == nullptr || select == nullptr || s_nSelectMode != kSelectSize) {
    CDrawTool::OnLButtonUp(view, flags, point);
    return;
  }
  if (point == s_ptDown) {
    // A click without movement leaves nothing behind.
    auto& selection = view->Selection();
    selection.erase(std::remove(selection.begin(), selection.end(), made), selection.end());
    if (CTablePage* page = view->GetCurrentPage()) page->RemoveObject(view, made, true);
    CDrawTool::OnLButtonUp(view, flags, point);
    return;
  }
  // Sizes without direction: a drag from (100, 100) to (60, 130) reports 40 and 30.
  made->OnDragCreated(view, std::abs(point.x - s_ptDown.x), std::abs(point.y - s_ptDown.y));
  view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, view->Selection());
  // The selection tool ends the resize that gives the object its size and
  // hands the view back to itself.
  select->OnLButtonUp(view, flags, point);
  // A double click just inside the corner puts a new text box into typing.
  const CRect r = made->GetRect();
  const CPoint inside(r.left + kClickInset, r.top + kClickInset);
  made->OnLButtonDblClk(view, 0, inside);
  made->OnLButtonUp(view, 0, inside);
}
