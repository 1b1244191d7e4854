// The operations of a text object that its collaborators carry out. Each
// stays a member where other layers call it (and, where it is virtual, where
// the object's own kinds override it); the work is the collaborator's.

#include <utility>

#include "text/TextCaret.h"
#include "text/TextClipboard.h"
#include "text/TextEditor.h"
#include "text/TextFields.h"
#include "text/TextFind.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"
#include "text/TextQuickInput.h"
#include "text/TextRangeFormat.h"
#include "text/TextSelection.h"
#include "text/TextXml.h"

// ---- the caret ----

CPoint CTextObj::PosToPoint(CViewServices* view, const TextPos& pos) { return CTextCaret(*this).PosToPoint(view, pos); }
// The handle is a temporary that is gone once the return statement ends, as are the other handles
// built from *this below. Whatever has to last from one call to the next must therefore live in
// the text object, not in a collaborator.
TextPos CTextObj::PointToPos(CViewServices* view, UINT flags, int x, int y) {
  return CTextCaret(*this).PointToPos(view, flags, x, y);
}
// Two results come back: the point as the return value and the height through heightPx, so the
// caller has to supply a variable even when it wants the point alone.
CPoint CTextObj::GetCaretPoint(CViewServices* view, const TextPos& pos, int& heightPx) {
  return CTextCaret(*this).GetCaretPoint(view, pos, heightPx);
}
// The default for scroll, kIntoView, stands in the class declaration; C++ does not allow it to be
// repeated here.
void CTextObj::ShowCaretAt(CViewServices* view, const TextPos& pos, CaretScroll scroll) {
  CTextCaret(*this).ShowCaretAt(view, pos, scroll);
}
CRect CTextObj::GetViewRect(CViewServices* view) { return CTextCaret(*this).GetViewRect(view); }
void CTextObj::MoveCaretLeft(CViewServices* view) { CTextCaret(*this).MoveCaretLeft(view); }
void CTextObj::MoveCaretRight(CViewServices* view) { CTextCaret(*this).MoveCaretRight(view); }
void CTextObj::MoveCaretUp(CViewServices* view) { CTextCaret(*this).MoveCaretUp(view); }
void CTextObj::MoveCaretDown(CViewServices* view) { CTextCaret(*this).MoveCaretDown(view); }
void CTextObj::MoveToRowStart(CViewServices* view) { CTextCaret(*this).MoveToRowStart(view); }
void CTextObj::MoveToRowEnd(CViewServices* view) { CTextCaret(*this).MoveToRowEnd(view); }
void CTextObj::MoveToBegin(CViewServices* view) { CTextCaret(*this).MoveToBegin(view); }
void CTextObj::MoveToEnd(CViewServices* view) { CTextCaret(*this).MoveToEnd(view); }
// RefreshCaret is virtual on the text object, but the call inside is made on the collaborator.
// Code that must respect a subclass's override has to call the text object's member; going to
// CTextCaret directly bypasses it.
void CTextObj::RefreshCaret(CViewServices* view) { CTextCaret(*this).RefreshCaret(view); }
// Private in the class, so only CTextObj itself and its friends, the collaborators among them, can
// report a moved caret this way.
void CTextObj::CaretMoved(CViewServices* view) { CTextCaret(*this).CaretMoved(view); }

// ---- selection and the mouse ----

void CTextObj::GetSelection(TextPos& start, TextPos& end, bool ordered) const {
  // In a const member *this is a const object, so the handle comes from Of instead of the
  // constructor that the non-const members use. A new const operation follows the same pattern.
  CTextSelection::Of(*this).GetSelection(start, end, ordered);
}
void CTextObj::BeginShiftSelect() { CTextSelection(*this).BeginShiftSelect(); }
int CTextObj::ClearSelectionMarks(CViewServices* view, bool repaint) {
  return CTextSelection(*this).ClearSelectionMarks(view, repaint);
}
void CTextObj::InvertRange(CViewServices* view, const TextPos& start, const TextPos& end, CDC* dc) {
  CTextSelection(*this).InvertRange(view, start, end, dc);
}
// dc may be null. The header's int overload of DrawSelection passes nullptr, while PaintSelection
// passes the address of the device context it was given; both end up here, so the collaborator has
// to cope with either.
void CTextObj::DrawSelection(CViewServices* view, CDC* dc) { CTextSelection(*this).DrawSelection(view, dc); }
void CTextObj::SelectAll(CViewServices* view) { CTextSelection(*this).SelectAll(view); }
void CTextObj::ExtendSelLeft(CViewServices* view) { CTextSelection(*this).ExtendSelLeft(view); }
void CTextObj::ExtendSelRight(CViewServices* view) { CTextSelection(*this).ExtendSelRight(view); }
void CTextObj::ExtendSelUp(CViewServices* view) { CTextSelection(*this).ExtendSelUp(view); }
void CTextObj::ExtendSelDown(CViewServices* view) { CTextSelection(*this).ExtendSelDown(view); }
void CTextObj::ExtendSelToLineStart(CViewServices* view) { CTextSelection(*this).ExtendSelToLineStart(view); }
void CTextObj::ExtendSelToLineEnd(CViewServices* view) { CTextSelection(*this).ExtendSelToLineEnd(view); }
void CTextObj::ExtendSelToBegin(CViewServices* view) { CTextSelection(*this).ExtendSelToBegin(view); }
void CTextObj::ExtendSelToEnd(CViewServices* view) { CTextSelection(*this).ExtendSelToEnd(view); }
// Button down, move and up each get a handle of their own, so a drag cannot be remembered in one.
// What ties the three together is the object's TextEditState, which holds the anchor, dragPending
// and wordSelecting.
void CTextObj::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  CTextSelection(*this).OnLButtonDown(view, flags, point);
}
void CTextObj::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  CTextSelection(*this).OnMouseMove(view, flags, point);
}
void CTextObj::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  CTextSelection(*this).OnLButtonUp(view, flags, point);
}
void CTextObj::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  CTextSelection(*this).OnLButtonDblClk(view, flags, point);
}
// The name changes on the way: the work is CTextSelection's ShowDropDownMenu. A change to this
// menu belongs there and not in CTextQuickInput, which carries out the macro menu further down.
void CTextObj::ShowFastInputMenu(CViewServices* view) { CTextSelection(*this).ShowDropDownMenu(view); }
// Virtual like RefreshCaret, so the same rule holds: call it on the text object where a subclass's
// version has to run.
void CTextObj::InvalidateText(CViewServices* view, CDC* dc) { CTextSelection(*this).InvalidateText(view, dc); }

void CTextObj::Copy(CViewServices* view) { CTextClipboard(*this).Copy(view); }
void CTextObj::CopyAll(CViewServices* view) { CTextClipboard(*this).CopyAll(view); }
void CTextObj::Cut(CViewServices* view) { CTextClipboard(*this).Cut(view); }
void CTextObj::Paste(CViewServices* view, int flag) { CTextClipboard(*this).Paste(view, flag); }

int CTextObj::FindText(CViewServices* view, const std::string& text, bool matchCase) {
  return CTextFind(*this).FindText(view, text, matchCase);
}
int CTextObj::ReplaceSelection(CViewServices* view, const std::string& text) {
  return CTextFind(*this).ReplaceSelection(view, text);
}
int CTextObj::ReplaceRange(CViewServices* view, const TextPos& start, const TextPos& end, const std::string& cells,
                           const RowAttrib* para, const SenAttrib* format) {
  return CTextFind(*this).ReplaceRange(view, start, end, cells, para, format);
}
int CTextObj::ReplaceWholeTextIf(CViewServices* view, const std::string& find, const std::string& replacement,
                                 bool matchCase, bool wholeText) {
  return CTextFind(*this).ReplaceWholeTextIf(view, find, replacement, matchCase, wholeText);
}
// The result type is nested in CTextFind, and a nested type cannot be named while its class is
// only forward declared. That is why TextObj.h has to include TextFind.h, although the other
// collaborators need no more than a friend declaration there.
CTextFind::SReplaceResult CTextObj::ReplaceAllInObject(CViewServices* view, const std::string& find,
                                                       const std::string& replace, bool matchCase) {
  return CTextFind(*this).ReplaceAllInObject(view, find, replace, matchCase);
}

int CTextObj::OnHover(CViewServices* view, int mode, CPoint point) {
  return CTextQuickInput(*this).OnHover(view, mode, point);
}
// The string is a by-value parameter and so belongs to this call. Moving it on spares a second
// copy, and the caller's own string is not touched by the move; the same goes for the other
// members here that use std::move.
void CTextObj::SetAutoCommand(CViewServices* view, std::string command) {
  CTextQuickInput(*this).SetAutoCommand(view, std::move(command));
}
void CTextObj::OnMacroMenu(CViewServices* view, int item) { CTextQuickInput(*this).OnMacroMenu(view, item); }
void CTextObj::ShowMacroMenu(CViewServices* view) { CTextQuickInput(*this).ShowMacroMenu(view); }

bool CTextObj::SetFieldValue(CViewServices* view, std::string fieldName, std::string value) {
  return CTextFields(*this).SetFieldValue(view, std::move(fieldName), std::move(value));
}
void CTextObj::RefreshFields(CViewServices* view) { CTextFields(*this).RefreshFields(view); }
CBasicObj* CTextObj::FindField(const std::string& fieldName) { return CTextFields(*this).FindField(fieldName); }
// Const and answered by value, so the caller gets a string of its own that later edits of the
// object cannot change. FindField, in contrast, hands out a pointer to a live object and is not
// const.
std::string CTextObj::GetFieldValue(const std::string& fieldName) const {
  return CTextFields::Of(*this).GetFieldValue(fieldName);
}
void CTextObj::WriteToRecord(CFieldRecord& record) { CTextFields(*this).WriteToRecord(record); }
void CTextObj::SaveFieldValues(CViewServices* view) { CTextFields(*this).SaveFieldValues(view); }
void CTextObj::LoadFieldValues(CViewServices* view) { CTextFields(*this).LoadFieldValues(view); }
void CTextObj::ExportFieldsXml(CXmlDocument& xml) { CTextFields(*this).ExportFieldsXml(xml); }

void CTextObj::ImportXml(CViewServices* view, CXmlDocument& xml) { CTextXml(*this).ImportXml(view, xml); }
// No argument names the element to read: which paragraph comes in depends on where the reader
// inside xml stands, so the caller has to position it first.
void CTextObj::ImportParagraphXml(CViewServices* view, CXmlDocument& xml) {
  CTextXml(*this).ImportParagraphXml(view, xml);
}
// para and format are pointers and go on as they are, null included. InsertFormattedText takes the
// same two by reference, so its callers cannot leave them out.
int CTextObj::AppendPlainText(CViewServices* view, const std::string& plain, const RowAttrib* para,
                              const SenAttrib* format) {
  return CTextXml(*this).AppendPlainText(view, plain, para, format);
}

// ---- insertion, deletion, typing and keys ----

void CTextObj::CopyRangeRuns(CViewServices* view, const TextPos& start, const TextPos& end,
                             std::vector<std::unique_ptr<CTextRow>>& rows) const {
  CTextEditor::Of(*this).CopyRangeRuns(view, start, end, rows);
}
// The rows vector receives the result and owns the rows put into it through its unique_ptrs; the
// text object itself is const here and keeps its own.
void CTextObj::CopyAllRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const {
  CTextEditor::Of(*this).CopyAllRuns(view, rows);
}
// rows is a non-const reference to owning pointers, so the collaborator is free to move rows out
// of it. A caller should not count on the vector's contents after the call.
int CTextObj::InsertObjectsAt(CViewServices* view, const TextPos& pos, std::vector<std::unique_ptr<CTextRow>>& rows) {
  return CTextEditor(*this).InsertObjectsAt(view, pos, rows);
}
// Text travels in two forms that are both std::string, so the compiler cannot tell them apart.
// Parameters called cells, here and in InsertText, expect cell form; those called plain expect
// ordinary text. Plain text meant for a cells parameter goes through TextToCells first.
int CTextObj::InsertString(CViewServices* view, const TextPos& pos, const std::string& cells, const RowAttrib* para,
                           const SenAttrib* format) {
  return CTextEditor(*this).InsertString(view, pos, cells, para, format);
}
int CTextObj::InsertFormattedText(CViewServices* view, const TextPos& pos, const std::string& plain,
                                  const RowAttrib& para, const SenAttrib& format) {
  return CTextEditor(*this).InsertFormattedText(view, pos, plain, para, format);
}
int CTextObj::InsertTextAt(CViewServices* view, const TextPos& pos, const std::string& plain) {
  return CTextEditor(*this).InsertTextAt(view, pos, plain);
}
int CTextObj::PrependText(CViewServices* view, const std::string& plain) {
  return CTextEditor(*this).PrependText(view, plain);
}
int CTextObj::AppendText(CViewServices* view, const std::string& plain) {
  return CTextEditor(*this).AppendText(view, plain);
}
int CTextObj::InsertTextAtIndex(CViewServices* view, int index, const std::string& plain) {
  return CTextEditor(*this).InsertTextAtIndex(view, index, plain);
}
void CTextObj::SetText(CViewServices* view, const std::string& plain) { CTextEditor(*this).SetText(view, plain); }
// start and end are references and are not copied here. GetCaret and GetAnchor return references
// into the object's own state, so in DeleteRange(view, GetAnchor(), GetCaret(), nullptr) the
// arguments change along with the caret and the anchor if the deletion moves them. A caller that
// needs the old positions afterwards copies them beforehand.
void CTextObj::DeleteRange(CViewServices* view, const TextPos& start, const TextPos& end,
                           std::vector<std::unique_ptr<CTextRow>>* removed) {
  CTextEditor(*this).DeleteRange(view, start, end, removed);
}
void CTextObj::DeleteIndexRange(CViewServices* view, int from, int to) {
  CTextEditor(*this).DeleteIndexRange(view, from, to);
}
void CTextObj::DeleteSelectedText(CViewServices* view) { CTextEditor(*this).DeleteSelectedText(view); }
// The header gives repeat the default 1 and flags the default 0, but default arguments follow the
// static type at the call. A call through a base pointer uses the defaults of the base's
// declaration, even though this override runs.
void CTextObj::InsertText(CViewServices* view, std::string cells, UINT repeat, UINT flags) {
  CTextEditor(*this).InsertText(view, std::move(cells), repeat, flags);
}
void CTextObj::InsertTab(CViewServices* view) { CTextEditor(*this).InsertTab(view); }
void CTextObj::BreakParagraph(CViewServices* view) { CTextEditor(*this).BreakParagraph(view); }
void CTextObj::DeleteNextChar(CViewServices* view) { CTextEditor(*this).DeleteNextChar(view); }
void CTextObj::DeletePrevChar(CViewServices* view) { CTextEditor(*this).DeletePrevChar(view); }
void CTextObj::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  CTextEditor(*this).OnKeyDown(view, key, repeat, flags);
}

// ---- attributes over a range ----

int CTextObj::SetCharAttrib(CViewServices* view, int attribId, int value) {
  // This is the overload a plain number reaches: a COLORREF, for example, becomes an int by a
  // standard conversion, which ranks ahead of any user-defined conversion to CAttribValue. A value
  // already held in a CAttribValue takes the overload below.
  return CTextRangeFormat(*this).SetCharAttrib(view, attribId, value);
}
int CTextObj::SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value) {
  return CTextRangeFormat(*this).SetCharAttrib(view, attribId, value);
}
int CTextObj::ApplyAttributeToRange(CViewServices* view, int id, const CAttribValue& value, const TextPos& start,
                                    const TextPos& end) {
  return CTextRangeFormat(*this).ApplyAttributeToRange(view, id, value, start, end);
}
// The range lies within one row, so row is given once and each end adds a run and an offset. From
// run 1, offset 4 to run 3, offset 6 of row 2, the numbers are 2, 1, 4, 3, 6. They are all ints,
// so a swapped pair still compiles.
int CTextObj::ApplyAttributeToRowRange(CViewServices* view, int id, const CAttribValue& value, int row, int firstRun,
                                       int firstOffset, int lastRun, int lastOffset) {
  return CTextRangeFormat(*this).ApplyAttributeToRowRange(view, id, value, row, firstRun, firstOffset, lastRun,
                                                          lastOffset);
}
// The format comes by value, so a caller may pass GetTypingFormat(), a reference into the object,
// and the collaborator still works from a stable copy. No view is handed over, unlike in
// ApplyFormatToRange.
void CTextObj::ApplyFormatToAll(SenAttrib format) { CTextRangeFormat(*this).ApplyFormatToAll(std::move(format)); }
void CTextObj::ApplyFormatToRange(CViewServices* view, const SenAttrib& format, const TextPos& start,
                                  const TextPos& end) {
  CTextRangeFormat(*this).ApplyFormatToRange(view, format, start, end);
}
void CTextObj::SetFontName(CViewServices* view, std::string face) {
  CTextRangeFormat(*this).SetFontName(view, std::move(face));
}
void CTextObj::SetFontSize(CViewServices* view, int sizeCode) { CTextRangeFormat(*this).SetFontSize(view, sizeCode); }
void CTextObj::SetFontColor(CViewServices* view, COLORREF color) { CTextRangeFormat(*this).SetFontColor(view, color); }
void CTextObj::SetFontWeight(CViewServices* view, int weight) { CTextRangeFormat(*this).SetFontWeight(view, weight); }
void CTextObj::SetItalic(CViewServices* view, int flag) { CTextRangeFormat(*this).SetItalic(view, flag); }
void CTextObj::SetCharSpacing(CViewServices* view, int value) { CTextRangeFormat(*this).SetCharSpacing(view, value); }
void CTextObj::SetUnderline(CViewServices* view, int style) { CTextRangeFormat(*this).SetUnderline(view, style); }
void CTextObj::SetStrikeOut(CViewServices* view, int flag) { CTextRangeFormat(*this).SetStrikeOut(view, flag); }
// The number goes on as given, as in the setters around it: nothing is clamped here, so a percent
// of 0 or -5 reaches CTextRangeFormat unchanged.
void CTextObj::SetCharScale(CViewServices* view, int percent) { CTextRangeFormat(*this).SetCharScale(view, percent); }
void CTextObj::SetScript(CViewServices* view, int value) { CTextRangeFormat(*this).SetScript(view, value); }
void CTextObj::SetMacro(CViewServices* view, std::string instruction) {
  CTextRangeFormat(*this).SetMacro(view, std::move(instruction));
}
void CTextObj::SetTextEffect(CViewServices* view, int effect) { CTextRangeFormat(*this).SetTextEffect(view, effect); }
void CTextObj::SetBackColor(CViewServices* view, COLORREF color) { CTextRangeFormat(*this).SetBackColor(view, color); }
// Const does not mean that the object stands still. A reader that goes through LaidRows or
// CaretPos lays a waiting text out first, which fills the mutable rows during the query.
std::string CTextObj::GetFontName() const { return CTextRangeFormat::Of(*this).GetFontName(); }
int CTextObj::GetFontSize() const { return CTextRangeFormat::Of(*this).GetFontSize(); }
int CTextObj::GetFontHeight() const { return CTextRangeFormat::Of(*this).GetFontHeight(); }
COLORREF CTextObj::GetFontColor() const { return CTextRangeFormat::Of(*this).GetFontColor(); }
int CTextObj::GetFontWeight() const { return CTextRangeFormat::Of(*this).GetFontWeight(); }
int CTextObj::GetItalic() const { return CTextRangeFormat::Of(*this).GetItalic(); }
int CTextObj::GetUnderline() const { return CTextRangeFormat::Of(*this).GetUnderline(); }
int CTextObj::GetCharScale() const { return CTextRangeFormat::Of(*this).GetCharScale(); }
std::string CTextObj::GetMacro() const { return CTextRangeFormat::Of(*this).GetMacro(); }
int CTextObj::GetCharSpacing() const { return CTextRangeFormat::Of(*this).GetCharSpacing(); }
int CTextObj::GetStrikeOut() const { return CTextRangeFormat::Of(*this).GetStrikeOut(); }
int CTextObj::GetScript() const { return CTextRangeFormat::Of(*this).GetScript(); }
int CTextObj::GetTextEffect() const { return CTextRangeFormat::Of(*this).GetTextEffect(); }
COLORREF CTextObj::GetBackColor() const { return CTextRangeFormat::Of(*this).GetBackColor(); }
void CTextObj::SetAlignment(CViewServices* view, int value) { CTextRangeFormat(*this).SetAlignment(view, value); }
void CTextObj::SetVertAlign(CViewServices* view, int value) { CTextRangeFormat(*this).SetVertAlign(view, value); }
void CTextObj::SetLineSpace(CViewServices* view, int value) { CTextRangeFormat(*this).SetLineSpace(view, value); }
void CTextObj::SetFirstIndent(CViewServices* view, int value) { CTextRangeFormat(*this).SetFirstIndent(view, value); }
int CTextObj::GetAlignment() const { return CTextRangeFormat::Of(*this).GetAlignment(); }
int CTextObj::GetVertAlign() const { return CTextRangeFormat::Of(*this).GetVertAlign(); }
int CTextObj::GetLineSpace() const { return CTextRangeFormat::Of(*this).GetLineSpace(); }
int CTextObj::GetFirstIndent() const { return CTextRangeFormat::Of(*this).GetFirstIndent(); }
void CTextObj::SetParagraphFormatRange(CViewServices* view, const RowAttrib& format, const TextPos& start,
                                       const TextPos& end) {
  CTextRangeFormat(*this).SetParagraphFormatRange(view, format, start, end);
}
void CTextObj::StepFontSize(CViewServices* view, int grow) { CTextRangeFormat(*this).StepFontSize(view, grow); }
int CTextObj::StepFontSizeInRange(CViewServices* view, const TextPos& start, const TextPos& end, int grow) {
  return CTextRangeFormat(*this).StepFontSizeInRange(view, start, end, grow);
}
// The owning pointer comes by reference, so this call by itself takes nothing: the caller goes on
// owning the object unless the collaborator moves it out.
int CTextObj::EmbedObjectAt(CViewServices* view, std::unique_ptr<CBasicObj>& object, int row, int run, int offset) {
  return CTextRangeFormat(*this).EmbedObjectAt(view, object, row, run, offset);
}

// ---- layout ----

void CTextObj::ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) {
  CTextLayout(*this).ArrangeRows(view, recomputeWidths, startRow);
}
// Virtual, and also where ReflowColumn leads, so a chain neighbour that asks for a reflow gets a
// subclass's version if there is one.
void CTextObj::Reflow(CViewServices* view, int startRow, bool flowOn) {
  // Laid out again in the geometry it was written in, a text comes out as it
  // was: a deferred one goes on waiting.
  if (m_deferred.Holds() && HoldsDeferredGeometry()) {
    // Skipping the layout also skips the repaint that comes with it, so the object is invalidated
    // here; otherwise a change that leaves the geometry alone might not show. startRow and flowOn
    // play no part on this path, and no row moves to or from a neighbour.
    InvalidateSelf(view);
    return;
  }
  // Reached with rows already laid out, or with a waiting text whose geometry no longer matches.
  // In the second case the first use of LaidRows builds the rows in the geometry they were written
  // in, and the pass then works on those.
  CTextLayout(*this).Reflow(view, startRow, flowOn);
}
// takenPlaces defaults to null in the header, so a caller that does not need the rectangles leaves
// it out; the collaborator has to test it before writing to it.
int CTextObj::PullRowsFromNextColumn(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces) {
  return CTextLayout(*this).PullRowsFromNextColumn(view, freeHeight, takenPlaces);
}
