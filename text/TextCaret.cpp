/*
 * Turns text positions into points and back, shows the system caret there, and moves the position
 * by character, row and whole text. Rows are placed relative to the object and runs relative to
 * their row, so points are summed from the run outward. A move within the object ends in
 * CaretMoved, which reports to the text tool for chained text and refreshes the caret of free
 * text; a move that leaves a link goes through HandCaretTo, and from then on the other link is
 * edited.
 */
#include "text/TextCaret.h"

#include <algorithm>

#include "model/Alignment.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/RunLayout.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"
#include "text/TextToolCaret.h"

namespace {

constexpr int kCaretWidthPx = 2;
constexpr int kInvalidCaretHeightPx = 5;
// The caret of an empty first body-text column with left alignment.
constexpr int kBodyTextStartX = 74;

bool IsLeftButtonDown(CViewServices* view) { return view != nullptr && view->GetKeyState(VK_LBUTTON) < 0; }

}  // namespace

// ---- points ----

CPoint CTextCaret::PosToPoint(CViewServices* view, const TextPos& pos) {
  CTextRow* row = Text().GetRow(pos.row);
  CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  if (run == nullptr) return CPoint(0, 0);
  // Object-local: the row's left belongs to the point, so that a press made
  // at it (moving up and down) lands on the same x.
  const CPoint p = run->OffsetToPoint(view, pos.offset);
  return CPoint(row->GetLeft() + run->GetLeft() + p.x, row->GetTop() + p.y);
}

TextPos CTextCaret::PointToPos(CViewServices* view, UINT, int x, int y) {
  // Text without rows still has one place to press, the origin; a point that hits no row, or a row
  // without runs, gives None instead.
  if (Text().LaidRows().empty()) return TextPos{0, 0, 0};
  auto* row = dynamic_cast<CTextRow*>(Text().ChildAt(view, CPoint(x, y)));
  if (row == nullptr || row->GetRunCount() == 0) return TextPos::None();
  const int rowIndex = Text().FindRowIndex(row);
  const int rx = x - row->GetLeft();
  int runIndex = -1;
  for (int i = 0; i < row->GetRunCount(); ++i) {
    const CSentence* run = row->GetSentence(i);
    if (run->GetLeft() < rx && rx < run->GetRight()) {
      runIndex = i;
      break;
    }
  }
  // No run spans the x, as with a press beside a short line, so the half of the row it falls in
  // decides: in a row 200 wide an x of 230 takes the last run, one of -5 the first.
  if (runIndex < 0) runIndex = rx < row->GetRect().Width() / 2 ? 0 : row->GetRunCount() - 1;
  CSentence* run = row->GetSentence(runIndex);
  return TextPos{rowIndex, runIndex, run->OffsetAtX(view, rx - run->GetLeft(), y - row->GetTop())};
}

CPoint CTextCaret::GetCaretPoint(CViewServices* view, const TextPos& pos, int& heightPx) {
  // Set before the checks, so that the caller gets a small height even when the position is
  // refused.
  heightPx = kInvalidCaretHeightPx;
  if (view == nullptr || pos < TextPos{0, 0, 0} || pos > Text().GetEndPos()) return CPoint(0, 0);
  CPoint p;
  int height = 0;
  if (Text().LaidRows().empty()) {
    // Tenths are rounded to the nearest whole: a font height of 424 gives 42 and 425 gives 43. The
    // run branch below rounds its line height the same way.
    height = (CRunLayout::GetFontHeight(Text().TypingFormat()) + 5) / 10;
    switch (Text().GetDefaultParaFormat().m_nAlignment) {
      case kAlignLeft: p.x = Text().m_nChainId == 0 ? kBodyTextStartX : Text().TextBox().m_nLeftMargin; break;
      case kAlignCentre: p.x = Text().m_rect.Width() / 2; break;
      case kAlignRight: p.x = Text().m_rect.Width() - Text().TextBox().m_nRightMargin; break;
      default: p.x = Text().TextBox().m_nLeftMargin; break;
    }
    p.y = Text().TextBox().m_nTopMargin + Text().GetDefaultParaFormat().m_nLineSpace;
    if (Text().IsTableCell()) {
      const int top = Text().TextBox().m_nTopMargin;
      // Centres the caret in the space below the top margin: with a margin of 5, a cell height of
      // 105 and a caret height of 40 it starts at 5 + 50 - 20 = 35.
      p.y = top + (Text().m_rect.Height() - top) / 2 - height / 2;
    }
  } else {
    CTextRow* row = Text().GetRow(pos.row);
    CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
    if (run == nullptr) return CPoint(0, 0);
    const CPoint at = run->OffsetToPoint(view, pos.offset);
    p = CPoint(row->GetLeft() + run->GetLeft() + at.x, row->GetTop() + at.y);
    height = (run->GetLineHeight() + 5) / 10;
  }
  // The loop starts at the text object itself, whose own left and top belong to the sum, and
  // climbs through its parents up to the outermost object.
  for (const CBasicObj* o = &Text(); o != nullptr; o = o->GetParent()) {
    p.x += o->GetLeft();
    p.y += o->GetTop();
  }
  heightPx = view->ScaleToPixels(height);
  return view->LayoutToClientPoint(view->PageToLayoutPoint(view->PointToPixels(p), Text().GetOwnerPage()));
}

void CTextCaret::ShowCaretAt(CViewServices* view, const TextPos& pos, CaretScroll scroll) {
  if (view == nullptr) return;
  if (Text().IsChained() && pos > Text().GetEndPos()) {
    CTextObj* next = CTextLayout(Text()).GetNextLink();
    if (next == nullptr) return;
    // Only the row is reset. The next link checks the position again in its own ShowCaretAt, so
    // the caret may pass through several links until it fits or the chain ends.
    HandCaretTo(view, next, TextPos{0, pos.run, pos.offset});
    return;
  }
  // While the left button is held the view is not scrolled, since that would move the text under
  // the mouse during a press or drag.
  if (scroll == CaretScroll::kIntoView && !IsLeftButtonDown(view)) view->EnsureVisible(&Text());
  int heightPx = 0;
  const CPoint point = Text().GetCaretPoint(view, pos, heightPx);
  CWindowServices* window = view->GetWindow();
  if (window == nullptr) return;
  window->CreateCaret(kCaretWidthPx, heightPx);
  window->SetCaretPos(point);
  window->ShowCaret();
}

void CTextCaret::HandCaretTo(CViewServices* view, CTextObj* link, const TextPos& pos) {
  if (link == nullptr) return;
  // Editing ends here before the other link becomes active, and the caret is set after Activate so
  // that nothing done there can replace it. The tool gets the position before the caret is shown,
  // because GetViewRect of a chained text takes the tool's caret over its own.
  Text().EndEdit(view);
  if (view != nullptr) view->SetCurrentPage(link->GetPage(), 1);
  link->Activate(view);
  link->CaretPos() = pos;
  link->m_pCurrentRow = link->GetRow(pos.row);
  if (ITextToolCaret* tool = TextToolOf(view)) tool->SetToolCaret(link->GetChainId(), pos);
  link->ShowCaretAt(view, pos);
}

void CTextCaret::RefreshCaret(CViewServices* view) {
  if (Text().IsChained() || view == nullptr) return;
  if (Text().HasNonEmptySelection()) {
    if (CWindowServices* window = view->GetWindow()) window->HideCaret();
    return;
  }
  if (Text().IsActive()) Text().ShowCaretAt(view, Text().CaretPos());
}

void CTextCaret::CaretMoved(CViewServices* view) {
  if (Text().IsChained()) {
    if (ITextToolCaret* tool = TextToolOf(view)) tool->SetToolCaret(Text().m_nChainId, Text().CaretPos());
    return;
  }
  Text().RefreshCaret(view);
}

CRect CTextCaret::GetViewRect(CViewServices* view) {
  if (!Text().IsActive()) return Text().CBasicObj::GetViewRect(view);
  if (Text().IsChained()) {
    if (const ITextToolCaret* tool = TextToolOf(view)) Text().CaretPos() = tool->GetToolCaret();
  }
  if (Text().CaretPos().IsNone()) Text().CaretPos() = TextPos{0, 0, 0};
  int heightPx = 0;
  const CPoint p = Text().GetCaretPoint(view, Text().CaretPos(), heightPx);
  return CRect(p.x, p.y, p.x, p.y + heightPx);
}

// ---- caret moves ----

void CTextCaret::MoveCaretLeft(CViewServices* view) {
  CTextRow* row = Text().GetCurrentRow();
  if (row == nullptr) return;
  // A row can have two starts: offset 0 and the place RowStartPos gives, which may lie behind a
  // paragraph mark. Both count, so that moving left does not stop in front of the mark.
  const bool atRowStart = Text().CaretPos().run == 0 &&
                          (Text().CaretPos().offset == 0 || Text().CaretPos() == Text().RowStartPos(Text().CaretPos().row));
  if (!atRowStart) {
    row->SetCurrentRun(row->GetSentence(Text().CaretPos().run));
    row->CaretLeft(view);
  } else if (Text().CaretPos().row == 0) {
    if (Text().m_nChainId > 0) {
      if (CTextObj* previous = CTextLayout(Text()).GetPrevLink()) HandCaretTo(view, previous, previous->GetEndPos());
    }
    return;
  } else {
    // The end of one row and the start of the next are the same index.
    Text().SetCurrentRow(Text().GetRow(Text().CaretPos().row - 1));
    // The caret's row is read after SetCurrentRow has gone to the row above, so the two steps must
    // stay in this order.
    Text().CaretPos() = Text().RowEndPos(Text().CaretPos().row);
  }
  Text().CaretMoved(view);
}

void CTextCaret::MoveCaretRight(CViewServices* view) {
  CTextRow* row = Text().GetCurrentRow();
  if (row == nullptr) return;
  if (Text().CaretPos() == Text().RowEndPos(Text().CaretPos().row)) {
    if (Text().CaretPos().row == Text().GetRowCount() - 1) {
      CTextObj* next = Text().IsChained() ? CTextLayout(Text()).GetNextLink() : nullptr;
      if (next != nullptr && next->HoldsRows()) HandCaretTo(view, next, TextPos{0, 0, 0});
      return;
    }
    Text().SetCurrentRow(Text().GetRow(Text().CaretPos().row + 1));
    Text().CaretPos() = Text().RowStartPos(Text().CaretPos().row);
  } else {
    row->SetCurrentRun(row->GetSentence(Text().CaretPos().run));
    row->CaretRight(view);
  }
  Text().CaretMoved(view);
}

void CTextCaret::MoveCaretUp(CViewServices* view) {
  if (Text().GetCurrentRow() == nullptr) return;
  const CPoint p = Text().PosToPoint(view, Text().CaretPos());
  if (CTextRow* above = Text().GetRow(Text().CaretPos().row - 1)) {
    Text().SetCurrentRow(above);
    // The place in the row is found by a simulated press at the caret's x. Half the row's height
    // above the caret's y lands in its middle: a caret at y 100 under a row 40 high presses at 80.
    above->OnLButtonDown(view, 0, CPoint(p.x, p.y - above->GetRect().Height() / 2));
  } else if (Text().m_nChainId > 0) {
    CTextObj* previous = CTextLayout(Text()).GetPrevLink();
    if (previous == nullptr || !previous->HoldsRows()) return;
    // The view brings the link's page into sight, where the sheet's margins
    // hid it.
    if (view != nullptr && !CTextLayout::Of(*previous).IsPageVisible(view)) view->EnsureVisible(previous);
    const int last = previous->GetRowCount() - 1;
    previous->CaretPos() = TextPos{last, 0, 0};
    previous->Activate(view);
    CTextRow* target = previous->GetRow(last);
    target->OnLButtonDown(view, 0, CPoint(p.x, target->GetTop() + target->GetRect().Height() / 2));
    // The press has set the run and offset in the previous link's caret; the row is given
    // explicitly, as the last one.
    HandCaretTo(view, previous, TextPos{last, previous->CaretPos().run, previous->CaretPos().offset});
    return;
  } else {
    return;
  }
  if (view != nullptr && view->GetKeyState(VK_SHIFT) < 0) view->EnsureVisible(&Text());
  Text().CaretMoved(view);
}

void CTextCaret::MoveCaretDown(CViewServices* view) {
  if (Text().LaidRows().empty() || Text().GetCurrentRow() == nullptr) return;
  const CPoint p = Text().PosToPoint(view, Text().CaretPos());
  if (CTextRow* below = Text().GetRow(Text().CaretPos().row + 1)) {
    Text().SetCurrentRow(below);
    below->OnLButtonDown(view, 0, CPoint(p.x, p.y + below->GetRect().Height() / 2));
  } else if (Text().IsChained()) {
    CTextObj* next = CTextLayout(Text()).GetNextLink();
    if (next == nullptr) return;
    // The rows of a link awaiting reflow may be out of date, so they are laid out before the first
    // one is looked up.
    if (next->IsDirty()) next->Reflow(view, 0, false);
    if (view != nullptr && !CTextLayout::Of(*next).IsPageVisible(view)) view->EnsureVisible(next);
    if (!next->HoldsRows()) return;
    next->CaretPos() = TextPos{0, 0, 0};
    next->Activate(view);
    CTextRow* target = next->GetRow(0);
    target->OnLButtonDown(view, 0, CPoint(p.x, target->GetTop() + target->GetRect().Height() / 2));
    HandCaretTo(view, next, TextPos{0, std::max(0, next->CaretPos().run), std::max(0, next->CaretPos().offset)});
    return;
  } else {
    return;
  }
  if (view != nullptr && view->GetKeyState(VK_SHIFT) < 0) view->EnsureVisible(&Text());
  Text().CaretMoved(view);
}

// Unlike MoveToBegin and MoveToEnd, the two row moves leave the selection marks alone; OnKeyDown
// clears them before it calls them.
void CTextCaret::MoveToRowStart(CViewServices* view) {
  if (Text().GetCurrentRow() == nullptr) return;
  Text().SetCaretPosition(Text().RowStartPos(Text().CaretPos().row));
  Text().CaretMoved(view);
}

void CTextCaret::MoveToRowEnd(CViewServices* view) {
  if (Text().GetCurrentRow() == nullptr) return;
  Text().SetCaretPosition(Text().RowEndPos(Text().CaretPos().row));
  Text().CaretMoved(view);
}

void CTextCaret::MoveToBegin(CViewServices* view) {
  if (Text().GetCurrentRow() == nullptr) return;
  Text().ClearSelectionMarks(view, true);
  Text().SetCaretPosition(Text().RowStartPos(0));
  Text().CaretMoved(view);
}

void CTextCaret::MoveToEnd(CViewServices* view) {
  if (Text().GetCurrentRow() == nullptr) return;
  Text().ClearSelectionMarks(view, true);
  Text().SetCaretPosition(Text().GetEndPos());
  Text().CaretMoved(view);
}
