// The caret of a text object: positions and character indices, points,
// showing the system caret, and the caret moves by character, row and text.
#include <algorithm>

#include "model/Alignment.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/RunLayout.h"
#include "text/TextObj.h"
#include "text/TextToolCaret.h"

namespace {

constexpr int kCaretWidthPx = 2;
constexpr int kInvalidCaretHeightPx = 5;
// The caret of an empty first body-text column with left alignment.
constexpr int kBodyTextStartX = 74;

bool IsLeftButtonDown(CViewServices* view) { return view != nullptr && view->GetKeyState(VK_LBUTTON) < 0; }

}  // namespace

// ---- positions ----

int CTextObj::PosToIndex(const TextPos& pos) const {
  if (pos.row == -1 || pos.run == -1 || pos.offset == -1) return -1;
  int index = 0;
  for (int r = 0; r < pos.row && r < GetRowCount(); ++r) index += m_rows[size_t(r)]->GetTextLength();
  const CTextRow* row = GetRow(pos.row);
  if (row == nullptr) return index;
  for (int i = 0; i < pos.run && i < row->GetRunCount(); ++i) index += row->GetSentence(i)->GetSenLength();
  return index + std::max(0, pos.offset);
}

void CTextObj::IndexToPos(int index, TextPos& pos) const {
  if (index < 0) {
    pos = TextPos::None();
    return;
  }
  if (index == 0) {
    pos = TextPos{0, 0, 0};
    return;
  }
  int remaining = index;
  for (int r = 0; r < GetRowCount(); ++r) {
    const CTextRow* row = m_rows[size_t(r)].get();
    const int rowLength = row->GetTextLength();
    if (remaining > rowLength) {
      remaining -= rowLength;
      continue;
    }
    if (remaining == rowLength && r + 1 < GetRowCount() && pos.row == r + 1) {
      pos = TextPos{r + 1, 0, 0};
      return;
    }
    for (int i = 0; i < row->GetRunCount(); ++i) {
      const int length = row->GetSentence(i)->GetSenLength();
      if (remaining <= length) {
        pos = TextPos{r, i, remaining};
        return;
      }
      remaining -= length;
    }
  }
  pos = GetEndPos();
}

TextPos CTextObj::IndexToPos(int index) const {
  TextPos pos;
  IndexToPos(index, pos);
  return pos;
}

TextPos CTextObj::GetEndPos() const {
  if (m_rows.empty()) return TextPos{0, 0, 0};
  return RowEndPos(GetRowCount() - 1);
}

TextPos CTextObj::RowEndPos(int rowIndex) const {
  const CTextRow* row = GetRow(rowIndex);
  if (row == nullptr || row->GetRunCount() == 0) return TextPos{rowIndex, 0, 0};
  const int run = row->GetRunCount() - 1;
  return TextPos{rowIndex, run, row->GetSentence(run)->GetSenLength()};
}

TextPos CTextObj::RowStartPos(int rowIndex) const {
  const CTextRow* row = GetRow(rowIndex);
  const CSentence* first = row != nullptr ? row->GetSentence(0) : nullptr;
  return TextPos{rowIndex, 0, first != nullptr && first->IsParagraphMark() ? 2 : 0};
}

bool CTextObj::IsValidPos(const TextPos& pos) const {
  if (pos.row < 0 || pos.run < 0 || pos.offset < 0) return false;
  return pos <= GetEndPos();
}

void CTextObj::NormalizePos(TextPos& pos) const {
  if (m_rows.empty()) return;
  if (pos.row == GetRowCount() && pos.run == 0 && pos.offset == 0) {
    pos = GetEndPos();
    return;
  }
  const CTextRow* row = GetRow(pos.row);
  if (row != nullptr && row->GetRunCount() > 0 && pos.run == row->GetRunCount() && pos.offset == 0)
    pos = RowEndPos(pos.row);
}

// ---- points ----

CPoint CTextObj::PosToPoint(CViewServices* view, const TextPos& pos) {
  CTextRow* row = GetRow(pos.row);
  CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  if (run == nullptr) return CPoint(0, 0);
  // Object-local: the row's left belongs to the point, so that a press made
  // at it (moving up and down) lands on the same x.
  const CPoint p = run->OffsetToPoint(view, pos.offset);
  return CPoint(row->GetLeft() + run->GetLeft() + p.x, row->GetTop() + p.y);
}

TextPos CTextObj::PointToPos(CViewServices* view, UINT, int x, int y) {
  if (m_rows.empty()) return TextPos{0, 0, 0};
  auto* row = dynamic_cast<CTextRow*>(ChildAt(view, CPoint(x, y)));
  if (row == nullptr || row->GetRunCount() == 0) return TextPos::None();
  const int rowIndex = FindRowIndex(row);
  const int rx = x - row->GetLeft();
  int runIndex = -1;
  for (int i = 0; i < row->GetRunCount(); ++i) {
    const CSentence* run = row->GetSentence(i);
    if (run->GetLeft() < rx && rx < run->GetRight()) {
      runIndex = i;
      break;
    }
  }
  if (runIndex < 0) runIndex = rx < row->GetRect().Width() / 2 ? 0 : row->GetRunCount() - 1;
  CSentence* run = row->GetSentence(runIndex);
  return TextPos{rowIndex, runIndex, run->OffsetAtX(view, rx - run->GetLeft(), y - row->GetTop())};
}

CPoint CTextObj::GetCaretPoint(CViewServices* view, const TextPos& pos, int& heightPx) {
  heightPx = kInvalidCaretHeightPx;
  if (view == nullptr || pos < TextPos{0, 0, 0} || pos > GetEndPos()) return CPoint(0, 0);
  CPoint p;
  int height = 0;
  if (m_rows.empty()) {
    height = (CRunLayout::GetFontHeight(TypingFormat()) + 5) / 10;
    switch (m_defaultPara.m_nAlignment) {
      case kAlignLeft: p.x = m_nChainId == 0 ? kBodyTextStartX : m_textBox.m_nLeftMargin; break;
      case kAlignCentre: p.x = m_rect.Width() / 2; break;
      case kAlignRight: p.x = m_rect.Width() - m_textBox.m_nRightMargin; break;
      default: p.x = m_textBox.m_nLeftMargin; break;
    }
    p.y = m_textBox.m_nTopMargin + m_defaultPara.m_nLineSpace;
    if (IsTableCell()) {
      const int top = m_textBox.m_nTopMargin;
      p.y = top + (m_rect.Height() - top) / 2 - height / 2;
    }
  } else {
    CTextRow* row = GetRow(pos.row);
    CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
    if (run == nullptr) return CPoint(0, 0);
    const CPoint at = run->OffsetToPoint(view, pos.offset);
    p = CPoint(row->GetLeft() + run->GetLeft() + at.x, row->GetTop() + at.y);
    height = (run->GetLineHeight() + 5) / 10;
  }
  for (const CBasicObj* o = this; o != nullptr; o = o->GetParent()) {
    p.x += o->GetLeft();
    p.y += o->GetTop();
  }
  heightPx = view->ScaleToPixels(height);
  return view->LayoutToClientPoint(view->PageToLayoutPoint(view->PointToPixels(p), GetOwnerPage()));
}

void CTextObj::ShowCaretAt(CViewServices* view, const TextPos& pos) {
  if (view == nullptr) return;
  if (IsChained() && pos > GetEndPos()) {
    CTextObj* next = GetNextLink();
    if (next == nullptr) return;
    HandCaretTo(view, next, TextPos{0, pos.run, pos.offset});
    return;
  }
  if (!IsLeftButtonDown(view)) view->EnsureVisible(this);
  int heightPx = 0;
  const CPoint point = GetCaretPoint(view, pos, heightPx);
  CWindowServices* window = view->GetWindow();
  if (window == nullptr) return;
  window->CreateCaret(kCaretWidthPx, heightPx);
  window->SetCaretPos(point);
  window->ShowCaret();
}

void CTextObj::HandCaretTo(CViewServices* view, CTextObj* link, const TextPos& pos) {
  if (link == nullptr) return;
  EndEdit(view);
  if (view != nullptr) view->SetCurrentPage(link->GetPage(), 1);
  link->Activate(view);
  link->m_caret = pos;
  link->m_pCurrentRow = link->GetRow(pos.row);
  if (ITextToolCaret* tool = TextToolOf(view)) tool->SetToolCaret(link->GetChainId(), pos);
  link->ShowCaretAt(view, pos);
}

void CTextObj::RefreshCaret(CViewServices* view) {
  if (IsChained() || view == nullptr) return;
  if (HasNonEmptySelection()) {
    if (CWindowServices* window = view->GetWindow()) window->HideCaret();
    return;
  }
  if (IsActive()) ShowCaretAt(view, m_caret);
}

void CTextObj::CaretMoved(CViewServices* view) {
  if (IsChained()) {
    if (ITextToolCaret* tool = TextToolOf(view)) tool->SetToolCaret(m_nChainId, m_caret);
    return;
  }
  RefreshCaret(view);
}

CRect CTextObj::GetViewRect(CViewServices* view) {
  if (!IsActive()) return CBasicObj::GetViewRect(view);
  if (IsChained()) {
    if (const ITextToolCaret* tool = TextToolOf(view)) m_caret = tool->GetToolCaret();
  }
  if (m_caret.IsNone()) m_caret = TextPos{0, 0, 0};
  int heightPx = 0;
  const CPoint p = GetCaretPoint(view, m_caret, heightPx);
  return CRect(p.x, p.y, p.x, p.y + heightPx);
}

int CTextObj::SetCaretPosition(const TextPos& position) {
  if (!IsActive() || position.row == -1 || position.run == -1 || position.offset == -1) return 0;
  if (m_rows.empty()) {
    m_caret = TextPos{0, 0, 0};
    m_pCurrentRow = nullptr;
    return 1;
  }
  TextPos pos = position;
  NormalizePos(pos);
  CTextRow* row = GetRow(pos.row);
  CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  if (run == nullptr || pos.offset > run->GetSenLength()) {
    m_pCurrentRow = nullptr;
    return 0;
  }
  m_caret = pos;
  m_pCurrentRow = row;
  row->SetCurrentRun(run);
  EditState().typingFormat = run->GetCharFormat();
  return 1;
}

CTextRow* CTextObj::GetCurrentRow() {
  if (!IsActive()) return nullptr;
  m_pCurrentRow = GetRow(m_caret.row);
  return m_pCurrentRow;
}

void CTextObj::SetCurrentRow(CTextRow* row) {
  m_pCurrentRow = row;
  if (row != nullptr) m_caret.row = FindRowIndex(row);
}

// ---- caret tests ----

bool CTextObj::IsCaretAtTextStart() {
  if (!IsActive()) return false;
  CTextRow* row = GetCurrentRow();
  if (m_rows.empty() || row == nullptr || row->GetSentence(m_caret.run) == nullptr) return true;
  return m_caret == TextPos{0, 0, 0} || m_caret == RowStartPos(0);
}

bool CTextObj::IsCaretInFirstRow() const { return IsActive() && m_caret.row == 0; }

bool CTextObj::IsCaretAtTextEnd() const {
  if (m_rows.empty()) return true;
  return IsActive() && m_caret == GetEndPos();
}

bool CTextObj::IsCaretInLastRow() const { return IsActive() && m_caret.row == GetRowCount() - 1; }

// ---- caret moves ----

void CTextObj::MoveCaretLeft(CViewServices* view) {
  CTextRow* row = GetCurrentRow();
  if (row == nullptr) return;
  const bool atRowStart = m_caret.run == 0 && (m_caret.offset == 0 || m_caret == RowStartPos(m_caret.row));
  if (!atRowStart) {
    row->SetCurrentRun(row->GetSentence(m_caret.run));
    row->CaretLeft(view);
  } else if (m_caret.row == 0) {
    if (m_nChainId > 0) {
      if (CTextObj* previous = GetPrevLink()) HandCaretTo(view, previous, previous->GetEndPos());
    }
    return;
  } else {
    // The end of one row and the start of the next are the same index.
    SetCurrentRow(GetRow(m_caret.row - 1));
    m_caret = RowEndPos(m_caret.row);
  }
  CaretMoved(view);
}

void CTextObj::MoveCaretRight(CViewServices* view) {
  CTextRow* row = GetCurrentRow();
  if (row == nullptr) return;
  if (m_caret == RowEndPos(m_caret.row)) {
    if (m_caret.row == GetRowCount() - 1) {
      CTextObj* next = IsChained() ? GetNextLink() : nullptr;
      if (next != nullptr && next->HoldsRows()) HandCaretTo(view, next, TextPos{0, 0, 0});
      return;
    }
    SetCurrentRow(GetRow(m_caret.row + 1));
    m_caret = RowStartPos(m_caret.row);
  } else {
    row->SetCurrentRun(row->GetSentence(m_caret.run));
    row->CaretRight(view);
  }
  CaretMoved(view);
}

void CTextObj::MoveCaretUp(CViewServices* view) {
  if (GetCurrentRow() == nullptr) return;
  const CPoint p = PosToPoint(view, m_caret);
  if (CTextRow* above = GetRow(m_caret.row - 1)) {
    SetCurrentRow(above);
    above->OnLButtonDown(view, 0, CPoint(p.x, p.y - above->GetRect().Height() / 2));
  } else if (m_nChainId > 0) {
    CTextObj* previous = GetPrevLink();
    if (previous == nullptr || !previous->HoldsRows()) return;
    // The view brings the link's page into sight, where the sheet's margins
    // hid it.
    if (view != nullptr && !previous->IsPageVisible(view)) view->EnsureVisible(previous);
    const int last = previous->GetRowCount() - 1;
    previous->m_caret = TextPos{last, 0, 0};
    previous->Activate(view);
    CTextRow* target = previous->GetRow(last);
    target->OnLButtonDown(view, 0, CPoint(p.x, target->GetTop() + target->GetRect().Height() / 2));
    HandCaretTo(view, previous, TextPos{last, previous->m_caret.run, previous->m_caret.offset});
    return;
  } else {
    return;
  }
  if (view != nullptr && view->GetKeyState(VK_SHIFT) < 0) view->EnsureVisible(this);
  CaretMoved(view);
}

void CTextObj::MoveCaretDown(CViewServices* view) {
  if (m_rows.empty() || GetCurrentRow() == nullptr) return;
  const CPoint p = PosToPoint(view, m_caret);
  if (CTextRow* below = GetRow(m_caret.row + 1)) {
    SetCurrentRow(below);
    below->OnLButtonDown(view, 0, CPoint(p.x, p.y + below->GetRect().Height() / 2));
  } else if (IsChained()) {
    CTextObj* next = GetNextLink();
    if (next == nullptr) return;
    if (next->IsDirty()) next->Reflow(view, 0, false);
    if (view != nullptr && !next->IsPageVisible(view)) view->EnsureVisible(next);
    if (!next->HoldsRows()) return;
    next->m_caret = TextPos{0, 0, 0};
    next->Activate(view);
    CTextRow* target = next->GetRow(0);
    target->OnLButtonDown(view, 0, CPoint(p.x, target->GetTop() + target->GetRect().Height() / 2));
    HandCaretTo(view, next, TextPos{0, std::max(0, next->m_caret.run), std::max(0, next->m_caret.offset)});
    return;
  } else {
    return;
  }
  if (view != nullptr && view->GetKeyState(VK_SHIFT) < 0) view->EnsureVisible(this);
  CaretMoved(view);
}

void CTextObj::MoveToRowStart(CViewServices* view) {
  if (GetCurrentRow() == nullptr) return;
  SetCaretPosition(RowStartPos(m_caret.row));
  CaretMoved(view);
}

void CTextObj::MoveToRowEnd(CViewServices* view) {
  if (GetCurrentRow() == nullptr) return;
  SetCaretPosition(RowEndPos(m_caret.row));
  CaretMoved(view);
}

void CTextObj::MoveToBegin(CViewServices* view) {
  if (GetCurrentRow() == nullptr) return;
  ClearSelectionMarks(view, true);
  SetCaretPosition(RowStartPos(0));
  CaretMoved(view);
}

void CTextObj::MoveToEnd(CViewServices* view) {
  if (GetCurrentRow() == nullptr) return;
  ClearSelectionMarks(view, true);
  SetCaretPosition(GetEndPos());
  CaretMoved(view);
}
