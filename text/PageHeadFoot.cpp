/*
 * Places, draws, stores and edits a sheet's header or footer band, which holds either text or
 * embedded child objects. The flag m_bHasObjects steers mouse input: while it is 0 the text box
 * handles the mouse, otherwise the inner tool does, and that tool exists only between activation
 * and the end of editing. Keys and typed text follow the selected child instead. Code that changes
 * the child list must therefore keep the flag in step with it, and must drop the selection before
 * the children it points to are destroyed.
 */
#include "text/PageHeadFoot.h"

#include <new>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/WindowServices.h"
#include "platform/StringTable.h"
#include "text/TextRow.h"

// Bands keep the text box's older layout, without the wrap data.
IMPLEMENT_SERIAL(CPageHeadFoot, CTextFrame, 2000)

namespace {
constexpr UINT kFramePropertiesCommand = 33063;
constexpr int kFramePropertiesText = 41493;
}  // namespace

CPageHeadFoot::CPageHeadFoot() { SetBandDefaults(); }

CPageHeadFoot::CPageHeadFoot(CVexelData* document, const CRect& rect, CBasicObj* parent)
    : CTextFrame(document, rect, parent) {
  SetBandDefaults();
}

CPageHeadFoot::~CPageHeadFoot() = default;

// A footer's line runs along its top edge; the sheet turns a header's to
// the bottom edge.
void CPageHeadFoot::SetBandDefaults() {
  TextBoxAttrib& box = EditTextBox();
  box.m_nLeftMargin = 5;
  box.m_nTopMargin = 0;
  box.m_nRightMargin = 0;
  SetSides(0, 1, 0, 0);
  SetLineStyle(nullptr, kLineSolid, 0);
}

void CPageHeadFoot::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The text box's older layout: the band keeps no wrap data.
    CTextObj::Serialize(ar);
    // Reading takes the parts in this same order, text object, frame fields, children and kind, so
    // a change here needs the same change in the branch below.
    WriteFrameFields(ar, false);
    WriteObjectArray(ar, Children());
    ar << int32_t(m_nKind);
    return;
  }
  // A band has always had this one layout, so whatever schema it stored is
  // read the same way; asked before the rows, so that no part below reads it.
  ar.GetObjectSchema();
  CTextObj::Serialize(ar);
  ReadFrameFields(ar, false);
  // The selection holds plain pointers into the child list, so it is emptied before the children
  // are destroyed.
  MutableChildSelection().clear();
  MutableChildren().clear();
  const size_t count = ar.ReadCount(2);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CBasicObj> child = ar.ReadOwned<CBasicObj>();
    if (!child) continue;
    // Children read from the archive go straight into the list without AddChild, so the parent is
    // set here and the flag after the loop.
    child->SetParent(this);
    MutableChildren().push_back(std::move(child));
  }
  int32_t kind = 0;
  ar >> kind;
  m_nKind = kind;
  m_bHasObjects = HasChildren() ? 1 : 0;
}

std::unique_ptr<CBasicObj> CPageHeadFoot::Clone() const {
  // The copy starts without a document; CopyFrom then brings over the text, the kind and the
  // children.
  auto copy = std::make_unique<CPageHeadFoot>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CPageHeadFoot::CopyFrom(const CBasicObj& source) {
  CTextFrame::CopyFrom(source);
  const auto* band = DynamicDowncast<CPageHeadFoot>(&source);
  // Copying a band onto itself must stop here, because DeleteChildren below would destroy the very
  // children about to be cloned. A source that is no band leaves the kind and the children as they
  // are.
  if (band == nullptr || band == this) return;
  // A copied header must stay a header: the kind decides where it is placed.
  m_nKind = band->m_nKind;
  DeleteChildren();
  for (const auto& child : band->Children()) {
    try {
      AddChild(child->Clone());
    } catch (const std::bad_alloc&) {
      // When memory runs out, the children cloned so far stay and the rest are left out.
      break;
    }
  }
  m_bHasObjects = HasChildren() ? 1 : 0;
}

void CPageHeadFoot::UpdateRect(CViewServices* view) {
  if (view == nullptr || view->GetCurrentWorkForm() == nullptr) return;
  UpdateRect(*view->GetCurrentWorkForm());
}

void CPageHeadFoot::UpdateRect(const CWorkForm& sheet) {
  const CRect print = sheet.GetPrintRect();
  const CTextRow* last = GetLastRow();
  const int rowsBottom = last != nullptr ? last->GetRect().bottom : kEmptyBandHeight;
  // Any kind other than kFooter is placed as a header. With a header distance of 100 and rows
  // ending at 60, the band runs from 40 to 110, so more rows move its top edge up while the bottom
  // edge stays.
  if (m_nKind != kFooter) {
    const int line = sheet.GetPageSetup().headerDistance;
    m_rect = CRect(print.left, line - rowsBottom, print.right, line + kHeaderBelowLine);
  } else {
    // The footer distance counts from the bottom of the page: height 2970 and distance 150 put the
    // top at 2820, and a band without rows then ends at 2880.
    const int top = sheet.GetPageSetup().height - sheet.GetPageSetup().footerDistance;
    m_rect = CRect(print.left, top, print.right, top + rowsBottom);
  }
}

// ---- drawing ----

void CPageHeadFoot::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  // The page setup or the rows may have changed since the last drawing, so the rectangle is
  // renewed before anything uses it.
  UpdateRect(view);
  if ((view->IsPrinting() || dc->IsPrinting()) && IsNoPrint()) return;
  CTextFrame::Draw(view, dc);
  if (!HasChildren()) return;
  const CRect px = view->RectToPixels(m_rect);
  // Child rectangles are relative to the band, so the origin moves to the band's corner while they
  // draw and must be put back afterwards.
  const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  // Drawing from last to first leaves the first child on top, which matches ChildAt, where the
  // first child under the point wins.
  for (auto it = Children().rbegin(); it != Children().rend(); ++it) {
    (*it)->Draw(view, dc);
    if (IsChildSelected(it->get())) (*it)->DrawTracker(view, dc, 1, 1);
  }
  dc->SetViewportOrg(oldOrg);
}

void CPageHeadFoot::DrawTracker(CViewServices* view, CDC* dc, int state, int) {
  if (state != 1 && state != 2) return;
  if (view == nullptr || dc == nullptr || !IsActive()) return;
  const CRect px = view->RectToPixels(m_rect);
  const CPen oldPen = dc->SelectObject(CPen(PS_DOT, 1, 0));
  // Rectangle also fills its inside with the current brush; the null brush keeps the band's text
  // visible.
  const CBrush oldBrush = dc->SelectStockBrush(NULL_BRUSH);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->Rectangle(px);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CPageHeadFoot::AddMenuItems(CMenuData& menu) {
  CTextObj::AddMenuItems(menu);
  menu.push_back(CMenuItem::Separator());
  menu.push_back(
      CMenuItem{kFramePropertiesCommand, LoadStringRes(kFramePropertiesText) + "(&O)...", MF_STRING, {}});
}

void CPageHeadFoot::EndEdit(CViewServices* view) {
  CTextFrame::EndEdit(view);
  SelectChild(view, nullptr, 0);
  // Without the tool, a band with children ignores mouse presses and moves until it is activated
  // again.
  m_pInnerTool.reset();
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CPageHeadFoot::SetActive(CViewServices* view, int flag) {
  CTextFrame::SetActive(view, flag);
  if (flag == 0) {
    m_pInnerTool.reset();
  } else if (!m_pInnerTool) {
    // Activating a band that already has a tool keeps that tool, along with whatever it is in the
    // middle of.
    m_pInnerTool = std::make_unique<CInnerSelectTool>(*this);
  }
}

// ---- in-place editing ----

namespace {
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyDelete = 46;
// The key data of a Delete key made up by the band: scan code 83, extended.
constexpr UINT kDeleteKeyData = 339;
}  // namespace

void CPageHeadFoot::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (!m_bHasObjects) {
    CTextFrame::OnLButtonDown(view, flags, point);
  } else if (m_pInnerTool) {
    // The tool works in the band's coordinates: a press at (130, 250) in a band whose corner is
    // (100, 200) reaches it as (30, 50).
    m_pInnerTool->OnLButtonDown(view, flags, CPoint(point.x - m_rect.left, point.y - m_rect.top));
  }
}

void CPageHeadFoot::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (!m_bHasObjects) {
    CTextFrame::OnLButtonUp(view, flags, point);
  } else if (m_pInnerTool) {
    m_pInnerTool->OnLButtonUp(view, flags, CPoint(point.x - m_rect.left, point.y - m_rect.top));
  }
}

void CPageHeadFoot::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (!m_bHasObjects) {
    CTextFrame::OnMouseMove(view, flags, point);
  } else if (m_pInnerTool) {
    m_pInnerTool->OnMouseMove(view, flags, CPoint(point.x - m_rect.left, point.y - m_rect.top));
  }
}

void CPageHeadFoot::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (view != nullptr) view->InvalidateObject(this, 0);
  if (!m_bHasObjects) {
    CTextFrame::OnLButtonDblClk(view, flags, point);
    return;
  }
  if (!IsActive()) Activate(view);
  // The tool is tested only after Activate, since activation is what creates it.
  if (m_pInnerTool) m_pInnerTool->OnLButtonDblClk(view, flags, CPoint(point.x - m_rect.left, point.y - m_rect.top));
}

void CPageHeadFoot::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  CBasicObj* child = GetSelChild();
  if (child == nullptr) {
    CTextFrame::OnKeyDown(view, key, repeat, flags);
    if (key == kKeyEnter) {
      // Enter can add a row, which changes the band's height and, for a header, its top edge, so
      // the band is placed again before it is redrawn.
      UpdateRect(view);
      if (view != nullptr) view->InvalidateObject(this, 0);
    }
  } else if (child->IsActive()) {
    child->OnKeyDown(view, key, repeat, flags);
  } else if (key == kKeyDelete) {
    DeleteSelection(view);
  }
}

void CPageHeadFoot::DeleteSelection(CViewServices* view) {
  CBasicObj* child = GetSelChild();
  if (child == nullptr) return;
  if (child->IsActive()) {
    child->OnKeyDown(view, kKeyDelete, 1, kDeleteKeyData);
    return;
  }
  // The children leave the band here and are owned by this vector. Without a view there is no undo
  // record, and they are destroyed on return.
  std::vector<std::unique_ptr<CBasicObj>> removed = DeleteSelChildren(view);
  // The record takes over what it can bring back; the rest goes now.
  if (view != nullptr) removed = view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
  if (!HasChildren()) m_bHasObjects = 0;
}

void CPageHeadFoot::InsertText(CViewServices* view, std::string cells, UINT repeat, UINT flags) {
  CBasicObj* child = GetSelChild();
  if (child != nullptr && child->IsActive()) {
    child->InsertText(view, std::move(cells), repeat, flags);
  } else if (child == nullptr && !HasChildren()) {
    // Text is dropped when a selected child is not active, and also when the band has children but
    // none is selected.
    CTextFrame::InsertText(view, std::move(cells), repeat, flags);
  }
}

// ---- children ----

CBasicObj* CPageHeadFoot::ChildAt(CViewServices* view, CPoint point) {
  if (!m_bHasObjects) return CTextFrame::ChildAt(view, point);
  // The point becomes a rectangle of one unit each way, so that the children's rectangle test can
  // serve as a hit test.
  const CRect spot(point.x, point.y, point.x + 1, point.y + 1);
  for (const auto& child : Children())
    if (child->IntersectsRect(view, spot)) return child.get();
  return nullptr;
}


bool CPageHeadFoot::AddChild(std::unique_ptr<CBasicObj> child, int unused) {
  if (!child) return false;
  m_bHasObjects = 1;
  return CTextFrame::AddChild(std::move(child), unused);
}

std::unique_ptr<CBasicObj> CPageHeadFoot::RemoveChild(CViewServices* view, CBasicObj* child, int destroy) {
  // An object that is not a child is turned away before the text box's removal runs, and the flag
  // stays as it was.
  if (FindChild(child) < 0) return nullptr;
  std::unique_ptr<CBasicObj> removed = CTextFrame::RemoveChild(view, child, destroy);
  if (!HasChildren()) m_bHasObjects = 0;
  return removed;
}

void CPageHeadFoot::DeleteChildren() {
  // The selection goes first, as its pointers would otherwise outlive the children.
  MutableChildSelection().clear();
  while (HasChildren()) MutableChildren().pop_back();
  // Left set, the flag would keep the mouse from the text of a band without children.
  m_bHasObjects = 0;
}
