// The view's character and paragraph commands on the body text: the setters
// over the selection or the typing format, their getters, the size step and
// the inner margins of the caret's column.

#include <functional>

#include "model/Attribute.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "text/FontSizeCode.h"
#include "text/Sentence.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/TextTool.h"

namespace {
// The start of every column after the first that a selection spans; such a column is covered from
// here.
const TextPos kTextStart{0, 0, 0};

// The view may be null, as the setters below allow: the text is then changed without a wait cursor
// or a repaint.
void ShowBusy(CViewServices* view) {
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
}
void ShowArrow(CViewServices* view) {
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_ARROW));
}
}  // namespace

// ---- character setters ----

void CTextTool::SelectInwards(CViewServices* view, int firstIndex, int lastIndex) {
  ChainPos anchor = LinearIndexToPos(view, firstIndex);
  NormalizePos(view, anchor, true);
  ChainPos extent = LinearIndexToPos(view, lastIndex);
  NormalizePos(view, extent, false);
  SetAnchor(anchor);
  SetExtent(extent);
  m_nCaretId = extent.id;
  m_caret = extent.pos;
}

// Runs `change` over the ordered selection and puts the selection back afterwards. The ends are
// kept as linear indexes because a reflow inside `change` can move text to other rows and columns.
// `change` may therefore alter formats and layout but not the length of the text, or the indexes
// would select something else.
void CTextTool::ChangeSelectedText(CViewServices* view,
                                   const std::function<void(const ChainPos&, const ChainPos&)>& change) {
  ShowBusy(view);
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  const int firstIndex = GetLinearIndex(view, first);
  const int lastIndex = GetLinearIndex(view, last);
  change(first, last);
  SelectInwards(view, firstIndex, lastIndex);
  if (view != nullptr) view->SetModified();
  ShowArrow(view);
}

// Every character setter ends here. Without a selection only the typing format takes the value,
// and the text and the modified state stay as they are; with one, the range is changed through
// ChangeSelectedText.
void CTextTool::ApplyCharCommand(CViewServices* view, int attribId, const CAttribValue& value) {
  if (!HasSelection(view)) {
    CTextObj* column = GetCaretTextObj(view);
    if (column == nullptr) return;
    column->ClearSelectionMarks(view, false);
    column->SetCaretPosition(m_caret);
    m_typingFormat.SetById(attribId, value);
    return;
  }
  ChangeSelectedText(view, [&](const ChainPos& first, const ChainPos& last) {
    ApplyAttributeToRange(view, attribId, value, first, last);
  });
}

// Formats the range in two phases: all the columns first, then the layout. For a range from column
// 2 to column 5, column 2 changes from first.pos to its end, 3 and 4 change whole, and 5 changes
// from its start to last.pos; the layout walk then begins at column 2.
void CTextTool::ApplyAttributeToRange(CViewServices* view, int attribId, const CAttribValue& value,
                                      const ChainPos& first, const ChainPos& last) {
  // Set before the range is checked, so the typing format follows the command even when the range
  // is empty or invalid.
  m_typingFormat.SetById(attribId, value);
  // Past this check the first column is used without a null test.
  if (first == last || !IsValidPos(view, first) || !IsValidPos(view, last)) return;
  CTextObj* head = ColumnOf(view, first.id);
  if (first.id == last.id) {
    head->ApplyAttributeToRange(view, attribId, value, first.pos, last.pos);
    // One column needs its layout redone only from the first changed row.
    head->Reflow(view, first.pos.row, false);
    if (view != nullptr) view->InvalidateObject(head, 0);
    return;
  }
  head->ApplyAttributeToRange(view, attribId, value, first.pos, head->GetEndPos());
  // Marked here and laid out later: a reflow now could move text between columns while last.pos is
  // still needed.
  head->SetDirty(true);
  for (int id = first.id + 1; id < last.id; ++id) {
    if (CTextObj* column = ColumnOf(view, id)) {
      column->ApplyAttributeToAll(view, attribId, value);
      column->SetDirty(true);
    }
  }
  if (CTextObj* tail = ColumnOf(view, last.id)) {
    tail->ApplyAttributeToRange(view, attribId, value, kTextStart, last.pos);
    tail->SetDirty(true);
  }
  // A reflow that pushes text on marks the next column dirty, so one walk
  // carries the new layout through the rest of the chain.
  for (int id = first.id; CTextObj* column = ColumnOf(view, id); ++id) {
    // The walk goes on past last.id to the end of the chain, so columns that neither changed nor
    // received text are passed over.
    if (!column->IsDirty()) continue;
    column->Reflow(view, 0, false);
    // Columns on pages out of sight are laid out as well, only their repaint is left out.
    if (view != nullptr && CTextLayout::Of(*column).IsPageVisible(view)) view->InvalidateObject(column, 0);
  }
}

void CTextTool::SetFontName(CViewServices* view, const std::string& face) {
  ApplyCharCommand(view, kAttribFaceName, face);
}
// The value is a size code, the same kind StepFontSize moves on with StepSizeCode.
void CTextTool::SetFontSize(CViewServices* view, int sizeCode) { ApplyCharCommand(view, kAttribFontSize, sizeCode); }
void CTextTool::SetFontColor(CViewServices* view, COLORREF color) {
  // The attribute value takes a signed number; the cast keeps the colour's 32 bits, here and for
  // the background.
  ApplyCharCommand(view, kAttribTextColor, int32_t(color));
}
void CTextTool::SetFontWeight(CViewServices* view, int weight) { ApplyCharCommand(view, kAttribWeight, weight); }
void CTextTool::SetItalic(CViewServices* view, int flag) { ApplyCharCommand(view, kAttribItalic, flag); }
void CTextTool::SetCharSpacing(CViewServices* view, int spacing) {
  ApplyCharCommand(view, kAttribCharSpacing, spacing);
}
void CTextTool::SetUnderline(CViewServices* view, int flag) { ApplyCharCommand(view, kAttribUnderline, flag); }
void CTextTool::SetStrikeOut(CViewServices* view, int flag) { ApplyCharCommand(view, kAttribStrikeOut, flag); }
void CTextTool::SetCharScale(CViewServices* view, int percent) { ApplyCharCommand(view, kAttribCharScale, percent); }
void CTextTool::SetScript(CViewServices* view, int script) { ApplyCharCommand(view, kAttribScript, script); }
void CTextTool::SetMacro(CViewServices* view, const std::string& instruction) {
  ApplyCharCommand(view, kAttribMacro, instruction);
}
void CTextTool::SetTextEffect(CViewServices* view, int effect) { ApplyCharCommand(view, kAttribTextEffect, effect); }
void CTextTool::SetBackColor(CViewServices* view, COLORREF color) {
  ApplyCharCommand(view, kAttribBackColor, int32_t(color));
}

// ---- character getters ----

SenAttrib CTextTool::FormatForGetters(CViewServices* view) const {
  // Without a selection the typing format answers every attribute, so that
  // a command's check mark follows what the user just set.
  if (!HasSelection(view)) return m_typingFormat;
  ChainPos at = Anchor();
  // The same flag SelectInwards gives the anchor, so at a run boundary both settle on the same
  // run. `at` is a copy, and the selection itself does not move.
  NormalizePos(view, at, true);
  const CTextObj* column = ColumnOf(view, at.id);
  const CTextRow* row = column != nullptr ? column->GetRow(at.pos.row) : nullptr;
  const CSentence* run = row != nullptr ? row->GetSentence(at.pos.run) : nullptr;
  // The default record reads the background "none" as none.
  return run != nullptr ? run->GetCharFormat() : SenAttrib();
}

std::string CTextTool::GetFontName(CViewServices* view) const { return FormatForGetters(view).m_strFaceName; }
int CTextTool::GetFontSize(CViewServices* view) const { return FormatForGetters(view).m_nFontSize; }
COLORREF CTextTool::GetFontColor(CViewServices* view) const { return FormatForGetters(view).m_crTextColor; }
int CTextTool::GetFontWeight(CViewServices* view) const { return FormatForGetters(view).m_nWeight; }
int CTextTool::GetItalic(CViewServices* view) const { return FormatForGetters(view).m_nItalic; }
int CTextTool::GetCharSpacing(CViewServices* view) const { return FormatForGetters(view).m_nCharSpacing; }
int CTextTool::GetUnderline(CViewServices* view) const { return FormatForGetters(view).m_nUnderline; }
int CTextTool::GetStrikeOut(CViewServices* view) const { return FormatForGetters(view).m_nStrikeOut; }
int CTextTool::GetCharScale(CViewServices* view) const { return FormatForGetters(view).m_nCharScale; }
int CTextTool::GetScript(CViewServices* view) const { return FormatForGetters(view).m_nScript; }
std::string CTextTool::GetMacro(CViewServices* view) const { return FormatForGetters(view).m_strMacro; }
int CTextTool::GetTextEffect(CViewServices* view) const { return FormatForGetters(view).m_nTextEffect; }
COLORREF CTextTool::GetBackColor(CViewServices* view) const { return FormatForGetters(view).m_crBackColor; }

// ---- paragraph setters ----

namespace {
// Writes one paragraph attribute to a row; other attribute ids are ignored. SetDefaultField
// handles the same four ids, and a new one has to go into both, or it would work only in columns
// with rows or only in those without.
void SetRowField(CTextRow& row, int attribId, int value) {
  switch (attribId) {
    case kAttribLineSpace: row.SetRowLineSpace(value); break;
    case kAttribAlignment: row.SetRowAlignment(value); break;
    case kAttribVertAlign: row.SetRowVertAlign(value); break;
    case kAttribFirstIndent: row.SetRowFirstIndent(value); break;
    default: break;
  }
}

void SetDefaultField(RowAttrib& format, int attribId, int value) {
  switch (attribId) {
    case kAttribLineSpace: format.m_nLineSpace = value; break;
    case kAttribAlignment: format.m_nAlignment = value; break;
    case kAttribVertAlign: format.m_nVertAlign = value; break;
    case kAttribFirstIndent: format.m_nFirstIndent = value; break;
    default: break;
  }
}
}  // namespace

// Sets one attribute on every row of each paragraph the selection touches, or of the caret's
// paragraph. A selection from the middle of the second paragraph to the middle of the fourth
// changes all rows of the second, third and fourth.
void CTextTool::ApplyParagraphCommand(CViewServices* view, int attribId, int value, ParaUndo undo) {
  CTextObj* caretColumn = GetCaretTextObj(view);
  if (caretColumn == nullptr) return;
  // A column without rows has no paragraph to change, so the value goes into its default format,
  // which the getters read in the same case.
  if (!caretColumn->HoldsRows()) {
    RowAttrib format = caretColumn->GetDefaultParaFormat();
    SetDefaultField(format, attribId, value);
    caretColumn->SetDefaultParaFormat(format);
    UpdateCaret(view);
    return;
  }
  const bool selection = HasSelection(view);
  // Both ends are kept as linear indexes, since the reflow below can move rows. Without a
  // selection the two are equal, which later tells that there is no selection to restore.
  const int caretIndex = GetLinearIndex(view, Caret());
  const int anchorIndex = selection ? GetLinearIndex(view, Anchor()) : caretIndex;
  ChainPos start;
  ChainPos end;
  ChainPos unused;
  if (selection) {
    ChainPos first;
    ChainPos last;
    GetSelectionRange(first, last, true);
    if (!IsValidPos(view, first) || !IsValidPos(view, last)) return;
    // Of the first paragraph only the start is wanted and of the last only the end; `unused` takes
    // the other halves.
    if (!GetParagraphRange(view, first, start, unused) || !GetParagraphRange(view, last, unused, end)) return;
  } else if (!GetParagraphRange(view, Caret(), start, end)) {
    return;
  }
  // Every early return lies above this point, so a command that cannot run leaves neither a wait
  // cursor nor an undo record.
  ShowBusy(view);
  // Recorded while the rows still hold their old values.
  if (undo == ParaUndo::kRecord && view != nullptr)
    view->UndoManager().RecordParaFormat(UndoMode::NewEdit, anchorIndex, caretIndex);
  // All rows are set before any column is laid out, because start and end name rows by number and
  // a reflow could shift them.
  for (int id = start.id; id <= end.id; ++id) {
    CTextObj* column = ColumnOf(view, id);
    if (column == nullptr) break;
    // With the start at column 1, row 3 and the end at column 3, row 2, this gives rows 3 to the
    // last in column 1, all rows in column 2 and rows 0 to 2 in column 3.
    const int from = id == start.id ? start.pos.row : 0;
    const int to = id == end.id ? end.pos.row : column->GetRowCount() - 1;
    for (int r = from; r <= to; ++r) {
      if (CTextRow* row = column->GetRow(r)) SetRowField(*row, attribId, value);
    }
    column->SetDirty(true);
  }
  // The columns reflowed so far may move the end on; its index follows it.
  const int endIndex = GetLinearIndex(view, end);
  for (int id = start.id; id <= end.id; ++id) {
    CTextObj* column = ColumnOf(view, id);
    if (column == nullptr) break;
    column->Reflow(view, 0, false);
    if (view != nullptr) view->InvalidateObject(column, 0);
    // The loop condition reads the new end: if the text's end moves from column 3 to column 4,
    // column 4 is laid out too.
    end = LinearIndexToPos(view, endIndex);
  }
  // The caret comes first, because the extent is copied from it below.
  SetCaretIndex(view, caretIndex);
  if (anchorIndex != caretIndex) {
    SetAnchorIndex(view, anchorIndex);
    SetExtent(Caret());
  }
  UpdateCaret(view);
  if (view != nullptr) view->SetModified();
  ShowArrow(view);
}

// The four paragraph setters differ only in the attribute; any `undo` other than kRecord changes
// the rows without an undo record.
void CTextTool::SetLineSpace(CViewServices* view, int value, ParaUndo undo) {
  ApplyParagraphCommand(view, kAttribLineSpace, value, undo);
}
void CTextTool::SetAlignment(CViewServices* view, int value, ParaUndo undo) {
  ApplyParagraphCommand(view, kAttribAlignment, value, undo);
}
void CTextTool::SetVertAlign(CViewServices* view, int value, ParaUndo undo) {
  ApplyParagraphCommand(view, kAttribVertAlign, value, undo);
}
void CTextTool::SetFirstIndent(CViewServices* view, int value, ParaUndo undo) {
  ApplyParagraphCommand(view, kAttribFirstIndent, value, undo);
}

// ---- paragraph getters ----

const CTextRow* CTextTool::ParagraphGetterRow(CViewServices* view) const {
  const ChainPos at = HasSelection(view) ? Anchor() : Caret();
  const CTextObj* column = ColumnOf(view, at.id);
  return column != nullptr ? column->GetRow(at.pos.row) : nullptr;
}

int CTextTool::GetAlignment(CViewServices* view) const {
  const CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return 0;
  if (!column->HoldsRows()) return column->GetDefaultParaFormat().m_nAlignment;
  const CTextRow* row = ParagraphGetterRow(view);
  return row != nullptr ? row->GetAlignment() : 0;
}

int CTextTool::GetVertAlign(CViewServices* view) const {
  constexpr int kVertAlignWithoutRow = 2;
  const CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return kVertAlignWithoutRow;
  if (!column->HoldsRows()) return column->GetDefaultParaFormat().m_nVertAlign;
  const CTextRow* row = ParagraphGetterRow(view);
  return row != nullptr ? row->GetVertAlign() : kVertAlignWithoutRow;
}

int CTextTool::GetLineSpace(CViewServices* view) const {
  constexpr int kLineSpaceWithoutRow = 20;
  const CTextObj* column = GetCaretTextObj(view);
  // A missing caret column does not end the search here: with a selection the row is looked up at
  // the anchor, and the fixed value applies only if that finds nothing.
  if (column != nullptr && !column->HoldsRows()) return column->GetDefaultParaFormat().m_nLineSpace;
  const CTextRow* row = ParagraphGetterRow(view);
  return row != nullptr ? row->GetLineSpace() : kLineSpaceWithoutRow;
}

// Reads the indent from the paragraph's first row, not from the caret's: with the caret in the
// third row of a paragraph, the paragraph's start is looked up first.
int CTextTool::GetFirstIndent(CViewServices* view) const {
  constexpr int kFirstIndentWithoutRow = 2;
  const CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return kFirstIndentWithoutRow;
  if (!column->HoldsRows()) return column->GetDefaultParaFormat().m_nFirstIndent;
  ChainPos start;
  ChainPos end;
  if (!GetParagraphRange(view, HasSelection(view) ? Anchor() : Caret(), start, end)) return kFirstIndentWithoutRow;
  const CTextObj* first = ColumnOf(view, start.id);
  const CTextRow* row = first != nullptr ? first->GetRow(start.pos.row) : nullptr;
  return row != nullptr ? row->GetFirstIndent() : kFirstIndentWithoutRow;
}

// ---- size step and margins ----

void CTextTool::StepFontSize(CViewServices* view, int grow) {
  if (!HasSelection(view)) {
    if (CTextObj* column = GetCaretTextObj(view)) {
      column->ClearSelectionMarks(view, false);
      column->SetCaretPosition(m_caret);
    }
    m_typingFormat.m_nFontSize = StepSizeCode(m_typingFormat.m_nFontSize, grow != 0 ? kSizeGrow : kSizeShrink);
    return;
  }
  ChangeSelectedText(view, [&](const ChainPos& first, const ChainPos& last) {
    // This return ends only the change; ChangeSelectedText still restores the selection and the
    // arrow cursor.
    if (!IsValidPos(view, first) || !IsValidPos(view, last)) return;
    if (first.id == last.id) {
      ColumnOf(view, first.id)->StepFontSizeInRange(view, first.pos, last.pos, grow);
    } else {
      // From the last column back: each step reflows its column from the
      // range's row, which must not move the columns still to come.
      if (CTextObj* tail = ColumnOf(view, last.id)) tail->StepFontSizeInRange(view, kTextStart, last.pos, grow);
      for (int id = last.id - 1; id > first.id; --id) {
        if (CTextObj* column = ColumnOf(view, id))
          column->StepFontSizeInRange(view, kTextStart, column->GetEndPos(), grow);
      }
      // The first column comes last, so first.pos still holds when it is used.
      CTextObj* head = ColumnOf(view, first.id);
      head->StepFontSizeInRange(view, first.pos, head->GetEndPos(), grow);
    }
    // Runs once every column is stepped, when neither position is needed any more.
    ReflowTexts(view, false);
  });
}

// Acts on the caret's column alone, even when a selection spans several, and does nothing without
// one.
void CTextTool::SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom) {
  if (CTextObj* column = GetCaretTextObj(view)) column->SetInnerMargins(view, left, top, right, bottom);
}

CRect CTextTool::GetInnerMargins(CViewServices* view) const {
  const CTextObj* column = GetCaretTextObj(view);
  // Without a column the answer is the same as for a column whose margins are all 0.
  return column != nullptr ? column->GetInnerMargins() : CRect(0, 0, 0, 0);
}
