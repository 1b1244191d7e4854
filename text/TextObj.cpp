/*
 * Holds the text of one box as a list of rows and draws them, or, in a table cell nobody edits,
 * keeps the raw cells waiting until rows are first needed. StartText chooses between DeferText and
 * BuildRows; going through LaidRows() settles waiting text by way of LayOutDeferredText, whereas
 * code that touches m_laidRows directly has to know that nothing waits. Margins, ruled lines,
 * field name and default paragraph format live in a box record that objects share until one of
 * them changes a value. Changes to the text or its rows are reported with NoteTextChanged; a late
 * layout puts the earlier stamp back.
 */
#include "text/TextObj.h"

#include "text/EmendInfo.h"

#include <algorithm>

#include "base/CellText.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "text/RunLayout.h"
#include "text/TextEditor.h"
#include "text/TextStyleMenu.h"

IMPLEMENT_SERIAL(CTextObj, CFilledObj, 2000)

namespace {

constexpr int kOwnMargin = 15;
constexpr COLORREF kFieldNameColor = 0xC0C0C0;
constexpr int kFieldNameHeight = 43;
constexpr UINT kFontCommand = 57696;
constexpr UINT kParagraphCommand = 2995;
constexpr UINT kAutoCommand = 33059;
constexpr int kFontText = 41491;
constexpr int kParagraphText = 41528;
constexpr int kAutoCommandText = 41532;
constexpr int kTextStyleText = 41568;

}  // namespace

CTextObj::CTextObj() { NoteTextChanged(); }

CTextObj::CTextObj(CVexelData*, const CRect& rect, CBasicObj* parent)
    : CFilledObj(rect, parent), m_caret(TextPos::None()) {
  NoteTextChanged();
}

// A shared record may still serve other objects, so only a private one is deleted here.
CTextObj::~CTextObj() {
  DeleteAllRows();
  if (!m_pFormat->shared) delete m_pFormat;
}

// The record is marked shared, so no text object deletes it; whoever makes it has to keep it.
CTextObj::SBoxFormat* CTextObj::MakeSharedBoxFormat(const TextBoxAttrib& box, const RowAttrib& para) {
  return new SBoxFormat{box, para, true};
}

// Made on the first call and kept for the life of the process, so objects can point at it without
// counting their uses.
CTextObj::SBoxFormat* CTextObj::DefaultBoxFormat() {
  static SBoxFormat* const format = [] {
    TextBoxAttrib box;
    box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = kOwnMargin;
    return MakeSharedBoxFormat(box, RowAttrib());
  }();
  return format;
}

// Copy on write: the first change gives the object a private copy of both box and paragraph
// format, so changing one keeps the other. A reference taken from the shared record before this
// call no longer describes the object.
CTextObj::SBoxFormat& CTextObj::OwnFormat() {
  if (m_pFormat->shared) m_pFormat = new SBoxFormat{m_pFormat->box, m_pFormat->para, false};
  return *m_pFormat;
}

// Drops the private record, if there is one, for the given one. The argument must be marked
// shared; a private record of another object would end up deleted twice.
void CTextObj::ShareBoxFormat(SBoxFormat* shared) {
  if (m_pFormat == shared) return;
  if (!m_pFormat->shared) delete m_pFormat;
  m_pFormat = shared;
}

void CTextObj::SetTextBox(const TextBoxAttrib& box) {
  // Comparing first lets an object with unchanged values stay on the shared record.
  if (box != TextBox()) EditTextBox() = box;
}

void CTextObj::SetFieldName(std::string name) {
  // Setting an empty name over an empty one must not cost a private record.
  if (name.empty() && TextBox().m_strFieldName.empty()) return;
  EditTextBox().m_strFieldName = std::move(name);
}

void CTextObj::SetDropString(std::string list) {
  if (list.empty() && TextBox().m_strItemList.empty()) return;
  EditTextBox().m_strItemList = std::move(list);
}

void CTextObj::SetDefaultParaFormat(const RowAttrib& format) {
  if (format == GetDefaultParaFormat()) return;
  // Waiting text belongs to the old paragraph format, which BuildRows reads, so its rows are made
  // before the format changes.
  LaidRows();
  OwnFormat().para = format;
}

// Unlike SetDefaultParaFormat this does not settle waiting text first: such text takes the new
// format when it is laid out.
void CTextObj::SetDefaultParaOnly(const RowAttrib& format) {
  if (format != GetDefaultParaFormat()) OwnFormat().para = format;
}

void CTextObj::Serialize(CArchive& ar) {
  CFilledObj::Serialize(ar);
  if (ar.IsStoring()) {
    // A deferred text is stored as its rows, which it keeps: a document is
    // saved again and again, and each save would lay it out anew.
    WriteObjectArray(ar, LaidRows());
    CAttribList attributes;
    TextBox().ToList(attributes);
    WriteAttribList(ar, attributes);
    return;
  }
  // Reading mirrors the order of writing: the base part, the rows, then the attribute list.
  std::vector<std::unique_ptr<CTextRow>> rows;
  ReadObjectArray(ar, rows);
  CAttribList attributes;
  ReadAttribList(ar, attributes);
  TextBoxAttrib box = TextBox();
  box.FromList(attributes);
  SetTextBox(box);
  // The old text goes only after both reads. This also drops waiting text, so the loop can fill
  // m_laidRows directly.
  DeleteAllRows();
  for (auto& row : rows) {
    if (!row) continue;
    NoteTextChanged();
    row->SetParent(this);
    m_laidRows.push_back(std::move(row));
  }
}

std::unique_ptr<CBasicObj> CTextObj::Clone() const {
  auto copy = std::make_unique<CTextObj>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CTextObj::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* s = DynamicDowncast<CTextObj>(&source);
  // A source of another type passes on its base part only, and this object's text stays.
  if (s == nullptr || s == this) return;
  DeleteAllRows();
  SetTextBox(s->TextBox());
  // A cell typing as the source types takes its waiting text as it is.
  if (s->m_deferred.Holds() && IsTableCell() && !IsActive() && m_pEdit == nullptr &&
      GetDefaultParaFormat() == s->GetDefaultParaFormat()) {
    // The cells are copied without laying out either object. KeepCaret makes the later layout
    // leave this object's caret where it is instead of moving it behind the text.
    m_deferred = s->m_deferred;
    m_deferred.KeepCaret();
    NoteTextChanged();
    return;
  }
  for (const auto& row : s->LaidRows()) {
    std::unique_ptr<CTextRow> copy = DynamicDowncast<CTextRow>(row->Clone());
    // A row that cannot be cloned as a text row ends the copy; the rows before it stay.
    if (!copy) break;
    copy->SetParent(this);
    m_laidRows.push_back(std::move(copy));
    NoteTextChanged();
  }
}

// Creates the editing state on first need. MayDeferText refuses an object that has one, so from
// then on new text is laid out at once.
TextEditState& CTextObj::EditState() {
  if (m_pEdit == nullptr) {
    // The typing format a deferred text waits in may change from here on.
    LaidRows();
    m_pEdit = std::make_unique<TextEditState>();
  }
  return *m_pEdit;
}

// One read-only default stands in for the objects without editing state, so that a cell nobody
// types in needs no record of its own.
const TextEditState& CTextObj::NoEditState() {
  static const TextEditState kNone;
  return kNone;
}

void CTextObj::SetTypingFormat(const SenAttrib& format) {
  // Setting the default format on an object without editing state changes nothing, and creating
  // the state would end its right to defer text.
  if (m_pEdit == nullptr && format == NoEditState().typingFormat) return;
  EditState().typingFormat = format;
}

void CTextObj::ForgetSelection() {
  if (m_pEdit == nullptr) return;
  m_pEdit->anchor = TextPos::None();
  m_pEdit->lastPainted = TextPos::None();
}

// ---- rows ----

CTextRow* CTextObj::GetRow(int index) const {
  const auto& rows = LaidRows();
  // An index outside the list, negative ones included, answers null, so GetNextRow can ask for the
  // row after the last. The list keeps ownership.
  return index >= 0 && size_t(index) < rows.size() ? rows[size_t(index)].get() : nullptr;
}

int CTextObj::FindRowIndex(const CTextRow* row) const {
  if (row == nullptr) return -1;
  const auto& rows = LaidRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].get() == row) return int(i);
  }
  return -1;
}

CTextRow* CTextObj::GetPrevRow(const CTextRow* row) const {
  const int i = FindRowIndex(row);
  return i <= 0 ? nullptr : GetRow(i - 1);
}

CTextRow* CTextObj::GetNextRow(const CTextRow* row) const {
  // The last row is asked most (justification of every row looks ahead).
  if (!LaidRows().empty() && LaidRows().back().get() == row) return nullptr;
  const int i = FindRowIndex(row);
  // The test for -1 matters: without it a row of another object would be answered with row 0.
  return i < 0 ? nullptr : GetRow(i + 1);
}

// Puts the row into the list without moving its rectangle, unlike AppendRow. The index is clamped:
// with three rows, -1 inserts at 0 and 9 at 3.
void CTextObj::InsertRowAt(int index, std::unique_ptr<CTextRow> row) {
  if (!row) return;
  row->SetParent(this);
  index = std::clamp(index, 0, GetRowCount());
  LaidRows().insert(LaidRows().begin() + index, std::move(row));
  NoteTextChanged();
}

void CTextObj::AppendRow(std::unique_ptr<CTextRow> row) {
  if (!row) return;
  // The row is stacked under the last one and keeps its height: with a last bottom of 120, a row
  // 40 high takes 120 to 160. The first row starts at the top margin.
  const int top = LaidRows().empty() ? TextBox().m_nTopMargin : LaidRows().back()->GetBottom();
  const CRect r = row->GetRect();
  row->SetRectDirect(r.left, top, r.right, top + r.Height());
  row->SetParent(this);
  LaidRows().push_back(std::move(row));
  NoteTextChanged();
}

// Puts pushed rows in front of the present ones. They arrive last first and are read backwards: C,
// B pushed before D gives B, C, D.
void CTextObj::AddRows(std::vector<std::unique_ptr<CTextRow>> rowsLastFirst) {
  if (rowsLastFirst.empty()) return;
  // One insertion of the whole block keeps a long push linear.
  std::vector<std::unique_ptr<CTextRow>> block;
  block.reserve(rowsLastFirst.size() + LaidRows().size());
  for (auto it = rowsLastFirst.rbegin(); it != rowsLastFirst.rend(); ++it) {
    if (!*it) continue;
    (*it)->SetParent(this);
    block.push_back(std::move(*it));
  }
  if (block.empty()) return;
  const CRect r = block.front()->GetRect();
  // Only the first row is moved, to the top edge; the others keep their rectangles until a layout
  // places them.
  block.front()->SetRectDirect(r.left, 0, r.right, r.Height());
  // After this loop the old list holds null pointers, so nothing may read the rows before the
  // block replaces it.
  for (auto& row : LaidRows()) block.push_back(std::move(row));
  LaidRows() = std::move(block);
  NoteTextChanged();
}

// Takes a row out of the list and answers its former index, or -1 if it is not here. The row goes
// to the caller only when destroy is false and taken is given; otherwise it dies on return.
int CTextObj::RemoveRow(CTextRow* row, bool destroy, std::unique_ptr<CTextRow>* taken) {
  const int index = FindRowIndex(row);
  if (index < 0) return -1;
  std::unique_ptr<CTextRow> out = std::move(LaidRows()[size_t(index)]);
  LaidRows().erase(LaidRows().begin() + index);
  NoteTextChanged();
  // The current row is a plain pointer and would dangle once the row is gone or belongs to another
  // object.
  if (m_pCurrentRow == out.get()) m_pCurrentRow = nullptr;
  if (!destroy && taken != nullptr) {
    out->SetParent(nullptr);
    *taken = std::move(out);
  }
  return index;
}

void CTextObj::RemoveRowAt(int index, bool destroy) {
  if (index < 0 || index >= GetRowCount()) return;
  RemoveRow(LaidRows()[size_t(index)].get(), destroy);
}

int CTextObj::CountRevisedRuns() const {
  int count = 0;
  for (const auto& row : LaidRows()) {
    for (const auto& run : row->Runs()) {
      const CEmendInfo* info = run->Format().GetEmendInfo();
      // Counts runs, not revisions: a run with three entries adds one.
      if (info != nullptr && info->GetCount() > 0) ++count;
    }
  }
  return count;
}

// Works on m_laidRows and m_deferred directly, since LaidRows() would lay out waiting text just to
// delete it.
void CTextObj::DeleteAllRows() {
  m_pCurrentRow = nullptr;
  m_deferred.Reset();
  while (!m_laidRows.empty()) m_laidRows.pop_back();
  NoteTextChanged();
}

// Moves rows from the front one at a time, so they keep their order and AppendRow stacks them
// under the target's last row. A count above the number of rows moves them all; the rows left
// behind keep their positions.
void CTextObj::MoveLeadingRowsTo(CTextObj& target, int count) {
  if (&target == this) return;
  for (int moved = std::min(count, GetRowCount()); moved > 0; --moved) {
    std::unique_ptr<CTextRow> taken;
    RemoveRow(GetRow(0), false, &taken);
    target.AppendRow(std::move(taken));
  }
}

int CTextObj::GetTextWidth() const {
  // Margins wider than the box still leave a width of 2: a box of 20 with margins of 15 and 15
  // would otherwise give -10.
  return std::max(2, m_rect.Width() - TextBox().m_nLeftMargin - TextBox().m_nRightMargin);
}

int CTextObj::GetMaxRowWidth() const {
  int widest = 0;
  for (const auto& row : LaidRows()) widest = std::max(widest, row->GetMaxCellWidth());
  return widest;
}

// Above the first row (the top inner margin) is the first row, as below the
// last is the last: a click there must not send the caret to the end.
CBasicObj* CTextObj::ChildAt(CViewServices*, CPoint point) {
  if (LaidRows().empty()) return nullptr;
  if (point.y < LaidRows().front()->GetTop()) return LaidRows().front().get();
  for (const auto& row : LaidRows()) {
    // The bottom edge is excluded, so a point on the border of two rows belongs to the lower one.
    if (point.y >= row->GetTop() && point.y < row->GetBottom()) return row.get();
  }
  return LaidRows().back().get();
}

std::string CTextObj::GetCellText() const {
  // Waiting text can be read as it is, without building rows for it.
  if (m_deferred.Holds()) return m_deferred.Cells();
  std::string text;
  for (const auto& row : LaidRows()) text += row->GetCellText();
  return text;
}

// ---- text-box attributes ----

void CTextObj::SetMarginsOnly(const CRect& margins) {
  // GetInnerMargins reports a bottom of 0, so the rectangle passed in needs a bottom of 0 to count
  // as unchanged. Nothing is laid out again here, which LayOutDeferredText relies on.
  if (margins == GetInnerMargins()) return;
  TextBoxAttrib& box = EditTextBox();
  box.m_nLeftMargin = margins.left;
  box.m_nTopMargin = margins.top;
  box.m_nRightMargin = margins.right;
}

void CTextObj::SetInnerMargins(CViewServices* view, int left, int top, int right, int) {
  SetMarginsOnly(CRect(left, top, right, 0));
  // The caret is refreshed last because its place depends on the rows the reflow makes.
  Reflow(view, 0, false);
  InvalidateSelf(view);
  RefreshCaret(view);
}

CRect CTextObj::GetInnerMargins() const {
  return CRect(TextBox().m_nLeftMargin, TextBox().m_nTopMargin, TextBox().m_nRightMargin, 0);
}

void CTextObj::GetRuledLines(int& on, COLORREF& color) const {
  on = TextBox().m_bRuledLines;
  color = TextBox().m_crRuledLine;
}

void CTextObj::SetRuledLines(int on, COLORREF color) {
  if (on == TextBox().m_bRuledLines && color == TextBox().m_crRuledLine) return;
  TextBoxAttrib& box = EditTextBox();
  box.m_bRuledLines = on;
  box.m_crRuledLine = color;
}

// ---- editing life cycle ----

void CTextObj::SetActive(CViewServices* view, int flag) {
  // Text waits only in a cell nobody edits, so the rows are made before the object becomes active.
  LaidRows();
  CBasicObj::SetActive(view, flag);
  if (flag == 0) m_pCurrentRow = nullptr;
}

void CTextObj::EndEdit(CViewServices* view) {
  CBasicObj::EndEdit(view);
  ClearSelectionMarks(view, true);
  if (m_pCurrentRow != nullptr) m_pCurrentRow->EndEdit(view);
  m_pCurrentRow = nullptr;
}

void CTextObj::UpdateCaret(CViewServices* view) {
  if (IsActive()) RefreshCaret(view);
}

void CTextObj::OnSizeChanged(CViewServices* view, const CRect& previous) {
  CBasicObj::OnSizeChanged(view, previous);
  Reflow(view, 0, false);
  if (IsActive()) RefreshCaret(view);
  // An object with a parent is not repainted from here.
  if (GetParent() == nullptr) InvalidateSelf(view);
}

void CTextObj::AddMenuItems(CMenuData& menu) {
  if (!IsActive()) return;
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kFontCommand, LoadStringRes(kFontText) + "(&F)...", MF_STRING, {}});
  menu.push_back(CMenuItem{kParagraphCommand, LoadStringRes(kParagraphText) + "(&P)", MF_STRING, {}});
  menu.push_back(CMenuItem{kAutoCommand, LoadStringRes(kAutoCommandText) + "(&M)", MF_STRING, {}});
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{0, LoadStringRes(kTextStyleText) + "(&S)", MF_POPUP, TextStyleMenu()});
}

void CTextObj::PrepareAsColumn(CViewServices* view) {
  CBasicObj::SetActive(view, 1);
  if (!LaidRows().empty()) CaretPos() = TextPos{0, 0, 0};
}

void CTextObj::AddPushedRows(std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst) {
  std::vector<std::unique_ptr<CTextRow>> rows;
  rows.reserve(rowsLastFirst.size());
  for (auto& obj : rowsLastFirst) {
    // Objects that are not text rows are dropped with the argument; the rest keep their last-first
    // order, as AddRows expects.
    if (std::unique_ptr<CTextRow> row = DynamicDowncast<CTextRow>(std::move(obj))) rows.push_back(std::move(row));
  }
  AddRows(std::move(rows));
}

CWorkForm* CTextObj::GetWorkForm() const {
  const CTablePage* page = GetPage();
  return page != nullptr ? page->GetWorkForm() : nullptr;
}

void CTextObj::InvalidateSelf(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

// ---- drawing ----

void CTextObj::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const CRect px = view->RectToPixels(m_rect);
  const CPoint origin = dc->GetViewportOrg();
  // From here on drawing is relative to the object's top left corner. The origin is put back
  // before CBasicObj::Draw runs.
  dc->SetViewportOrg(origin.x + px.left, origin.y + px.top);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  const int width = px.Width();
  const int height = px.Height();

  const std::string text = GetCellText();
  // The length is given because the cell ends in a zero byte, at which a plain literal would be
  // cut off.
  static constexpr std::string_view kLineFeedCell{"\n\0", 2};
  const bool emptyText = text.empty() || text == kLineFeedCell;
  // The field name stands in for missing text on the screen only, not in print or its preview.
  if (view->IsShowFieldNames() && !TextBox().m_strFieldName.empty() && emptyText && !view->IsPrintPreview() &&
      !view->IsPrinting() && !dc->IsPrinting()) {
    // A font height of 0 would ask GDI for its default size, so a small zoom stops at one pixel.
    const int fontPx = std::max(1, view->ScaleToPixels(kFieldNameHeight));
    LOGFONT lf;
    lf.lfHeight = -fontPx;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfFaceName = DefaultCharFormat().m_strFaceName;
    const CFont oldFont = dc->SelectObject(CFont(lf));
    const COLORREF oldColor = dc->SetTextColor(kFieldNameColor);
    const CSize extent = dc->GetTextExtent(TextBox().m_strFieldName.str());
    dc->TextOut((width - extent.cx) / 2, (height - extent.cy) / 2, TextBox().m_strFieldName.str());
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
  } else {
    const int left = view->ScaleToPixels(TextBox().m_nLeftMargin);
    const int right = width - view->ScaleToPixels(TextBox().m_nRightMargin);
    int clipHeight = m_rect.Height();
    // Rows of a chained object that reach below its box are still drawn in full height.
    if (IsChained() && !LaidRows().empty()) clipHeight = std::max(clipHeight, LaidRows().back()->GetBottom());
    const bool ruled = TextBox().m_bRuledLines != 0;
    const CPen ruledPen(PS_SOLID, 1, TextBox().m_crRuledLine);
    for (const auto& row : LaidRows()) {
      CRect clip(0, 0, m_rect.Width(), clipHeight);
      // The clip is given in the row's own coordinates: for a box of 800 by 300 and a row at 15,
      // 100 it runs from -15, -100 to 785, 200.
      clip.OffsetRect(-row->GetLeft(), -row->GetTop());
      row->SetClipRect(clip);
      row->Draw(view, dc);
      if (ruled && row->GetBottom() <= m_rect.Height()) {
        const int y = view->ScaleToPixels(row->GetBottom()) + 1;
        const CPen old = dc->SelectObject(ruledPen);
        dc->MoveTo(left, y);
        dc->LineTo(right, y);
        dc->SelectObject(old);
      }
    }
    if (ruled) {
      // Spacing of the rules below the text, as rows in the typing format would have it: a font
      // height of 423 rounds to 42, and a line space of 10 makes the step 52.
      const int step = (CRunLayout::GetFontHeight(TypingFormat()) + 5) / 10 + GetDefaultParaFormat().m_nLineSpace;
      int y = LaidRows().empty() ? TextBox().m_nTopMargin : LaidRows().back()->GetBottom();
      const CPen old = dc->SelectObject(ruledPen);
      // Negative line space can make the step zero or less, and the loop would then not end; no
      // rules are drawn in that case.
      for (y += step; step > 0 && y <= m_rect.Height(); y += step) {
        const int yPx = view->ScaleToPixels(y) + 1;
        dc->MoveTo(left, yPx);
        dc->LineTo(right, yPx);
      }
      dc->SelectObject(old);
    }
  }
  dc->SelectObject(oldBrush);
  dc->SetBkMode(oldMode);
  dc->SetViewportOrg(origin);
  CBasicObj::Draw(view, dc);
}

// ---- whole text ----

void CTextObj::ApplyAttributeToAll(CViewServices* view, int id, const CAttribValue& value) {
  if (LaidRows().empty()) {
    // Without rows the attribute goes into the typing format, so that text typed later takes it.
    EditState().typingFormat.SetById(id, value);
    return;
  }
  for (const auto& row : LaidRows()) {
    for (const auto& run : row->Runs()) run->SetCharAttrib(view, id, value);
  }
}

void CTextObj::ClearText(CViewServices* view) {
  if (!m_deferred.Holds()) {
    CTextEditor(*this).TakeText(view);
    return;
  }
  // What taking the rows would leave: the text waited in the typing and
  // paragraph formats, which stay the defaults.
  m_deferred.Reset();
  m_pCurrentRow = nullptr;
  NoteTextChanged();
  InvalidateSelf(view);
}

void CTextObj::StartText(CViewServices* view, std::string cells) {
  // Fills an empty object only; existing text, laid out or waiting, is left alone. The members are
  // tested directly because LaidRows() would settle waiting text.
  if (!m_laidRows.empty() || m_deferred.Holds()) return;
  if (MayDeferText(cells)) {
    DeferText(view, std::move(cells));
    return;
  }
  BuildRows(view, std::move(cells), IsActive());
}

// The scan looks at every byte, not just the first of each cell, so a second byte equal to a mark
// also refuses; that only costs the delay. Empty text is refused because BuildRows has to give it
// a paragraph mark.
bool CTextObj::MayDeferText(const std::string& cells) const {
  // One paragraph of whole cells in the formats an object without editing
  // state types in, in a cell nobody edits and that holds no objects.
  return IsTableCell() && !IsActive() && m_pEdit == nullptr && !IsChained() && !HasChildren() &&
         !cells.empty() && cells.size() % 2 == 0 &&
         std::none_of(cells.begin(), cells.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// Answers whether setting these cells again can be skipped because the same text already waits in
// the same geometry; caret and current row are then reset as for new text. Text copied with
// KeepCaret does not qualify, as its layout would not place the caret.
bool CTextObj::KeepsDeferredText(const std::string& cells) {
  if (!m_deferred.Holds() || !m_deferred.PlacesCaret() || !m_deferred.HoldsCells(cells) || !HoldsDeferredGeometry() ||
      !MayDeferText(cells))
    return false;
  m_caret = TextPos{0, 0, 0};
  m_pCurrentRow = nullptr;
  return true;
}

void CTextObj::DeferText(CViewServices* view, std::string cells) {
  m_caret = TextPos{0, 0, 0};
  // The geometry is recorded now so that a later layout breaks the rows as one made at this moment
  // would.
  m_deferred.Hold(std::move(cells), CurrentGeometry());
  NoteTextChanged();
  // As the layout would have.
  InvalidateSelf(view);
}

// The box values a waiting text is laid out in. LayOutDeferredText puts each of them back for the
// layout, so a value added here has to be restored there too.
SDeferredGeometry CTextObj::CurrentGeometry() const {
  const TextBoxAttrib& box = TextBox();
  return SDeferredGeometry{m_rect.Width(),     m_rect.Height(),      box.m_nLeftMargin,
                           box.m_nTopMargin, box.m_nRightMargin, GetLayoutVariant()};
}

bool CTextObj::HoldsDeferredGeometry() const { return m_deferred.Geometry() == CurrentGeometry(); }

// Const because reading is what triggers it. The box briefly takes the geometry of the time the
// text was set, the rows are built, and the present values return: text set at width 500 in a box
// now 300 wide gets rows for 500.
void CTextObj::LayOutDeferredText() const {
  auto& self = const_cast<CTextObj&>(*this);
  // Held no more while the rows are built, which read them.
  const SDeferredGeometry geometry = m_deferred.Geometry();
  const bool placesCaret = m_deferred.PlacesCaret();
  std::string cells = self.m_deferred.TakeCells();
  const CRect rect = m_rect;
  const CRect margins = GetInnerMargins();
  const CRect deferredMargins(geometry.leftMargin, geometry.topMargin, geometry.rightMargin, 0);
  const int variant = GetLayoutVariant();
  const uint64_t stamp = m_nTextStamp;
  self.m_rect.right = rect.left + geometry.width;
  self.m_rect.bottom = rect.top + geometry.height;
  // Margins changed since are rare: only they cost the object a record of its own.
  if (deferredMargins != margins) self.SetMarginsOnly(deferredMargins);
  self.SetLayoutVariant(geometry.variant);
  const TextPos caret = m_caret;
  // Without a view InvalidateSelf does nothing, so a layout caused by a mere read asks for no
  // repaint through it.
  self.BuildRows(nullptr, std::move(cells), false);
  if (!placesCaret) self.m_caret = caret;
  // A plain assignment, not a resize, so the rows just built stay as they are.
  self.m_rect = rect;
  if (deferredMargins != margins) self.SetMarginsOnly(margins);
  self.SetLayoutVariant(variant);
  // The text is the one written; only its rows are new.
  self.m_nTextStamp = stamp;
}

void CTextObj::BuildRows(CViewServices* view, std::string cells, bool asActive) {
  m_caret = TextPos{0, 0, 0};
  // Empty text becomes a single paragraph mark, which gives the row a run to hold.
  if (cells.empty()) cells.assign(CSentence::kParagraphMarkCell);
  const int top = TextBox().m_nTopMargin;
  auto row = std::make_unique<CTextRow>(view, this,
                                        CRect(TextBox().m_nLeftMargin, top, TextBox().m_nLeftMargin,
                                              top + (CRunLayout::GetLineHeight(TypingFormat()) + 5) / 10));
  RowAttrib para = GetDefaultParaFormat();
  // Only a table cell uses the default's first indent; elsewhere it is 2 whatever the default
  // says.
  para.m_nFirstIndent = IsTableCell() ? para.m_nFirstIndent : 2;
  row->SetParaFormat(para);
  SenAttrib format = TypingFormat();
  // The new runs must not inherit a link to the object that the typing format may follow.
  format.m_pFollowObj = nullptr;
  // One run per stretch of one text class, a paragraph mark opening a new
  // one: what one run per cell becomes once the layout has merged the cells.
  size_t begin = 0;
  auto classOf = [&cells](size_t i) { return IsLeadByte(uint8_t(cells[i])) ? 0 : 1; };
  // Steps over two-byte cells and cuts before i. Two single-byte cells and a double-byte one are
  // cut at 4 and, at the end, at 6. A mark followed by a double-byte cell is not cut at 2, so the
  // mark stays with the run it opens.
  for (size_t i = 2; i <= cells.size(); i += 2) {
    const bool end = i + 1 >= cells.size() || cells[i] == '\r' ||
                     (classOf(i) != classOf(i - 2) && !(i - 2 == begin && cells[begin] == '\r'));
    if (!end) continue;
    row->AppendRun(std::make_unique<CSentence>(view, row.get(), CRect(), cells.substr(begin, i - begin), format));
    begin = i;
  }
  // The pointer stays valid after the move into the list, since only ownership changes hands.
  if (asActive) m_pCurrentRow = row.get();
  m_laidRows.push_back(std::move(row));
  NoteTextChanged();
  const int length = int(cells.size());
  Reflow(view, 0, false);
  // IndexToPos needs the finished rows, so the caret goes behind the text only after the reflow.
  if (!IsChained()) m_caret = IndexToPos(length);
}

void CTextObj::ResetText(CViewServices* view, const std::string& cells) {
  // Clearing comes first because StartText ignores an object that still has text.
  ClearText(view);
  StartText(view, cells);
}
