/*
 * Keeps one line of text as an ordered list of runs that the row owns, with their rectangles
 * measured from the row's top left corner. Inserting, taking and removing runs also sets their
 * parent and reports the change to the objects above. LayoutRuns drops empty runs, spreads a
 * justified row, then sets each run's place and the row's size. The caret belongs to the owning
 * text object, or to the row when it has none, while m_pCurrentRun points at the run being edited.
 * Typed text joins a run of matching format or becomes a run of its own.
 */
#include "text/TextRow.h"

#include "text/FontSizeCode.h"

#include <algorithm>

#include "model/ViewServices.h"
#include "base/CellText.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "text/FormatLists.h"
#include "text/RunCompare.h"
#include "text/RunLayout.h"
#include "text/SentenceRunData.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"

IMPLEMENT_SERIAL(CTextRow, CBasicObj, 2000)

namespace {
constexpr COLORREF kRowPenColor = 0xC8C8C8;
// 6.5 m: far beyond any real spacing or letter, yet a text of thousands of
// such rows still adds up; a hostile format brings any number.
constexpr int kMaxRowExtent = 1 << 16;
}  // namespace

CTextRow::CTextRow() = default;
CTextRow::CTextRow(CViewServices*, const CRect& rect) : CBasicObj(rect) {}
CTextRow::CTextRow(CViewServices*, CBasicObj* parent, const CRect& rect) : CBasicObj(rect, parent) {}

CTextRow::~CTextRow() { DeleteAllRuns(); }

// Loading must read in the order of storing: rectangle, paragraph format, runs. The attribute list
// is only the stored form; m_paraFormat is what layout works with, so each direction converts
// between the two.
void CTextRow::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ParaFormatToAttribList(m_paraFormat, &m_paraFormatList);
    ar << m_rect;
    WriteAttribList(ar, m_paraFormatList);
    WriteObjectArray(ar, m_runs);
    return;
  }
  ar >> m_rect;
  m_paraFormatList.clear();
  ReadAttribList(ar, m_paraFormatList);
  AttribListToParaFormat(&m_paraFormatList, m_paraFormat);
  std::vector<std::unique_ptr<CSentence>> runs;
  ReadObjectArray(ar, runs);
  m_runs.clear();
  NoteTextChangedAbove(this);
  // AppendRun sets the parent, which a run fresh from the archive still needs. Null entries are
  // dropped, so m_runs never holds one and the loops over it need no test.
  for (auto& run : runs) {
    if (run) AppendRun(std::move(run));
  }
  // The old pointer may refer to a run destroyed above, so it is set anew in either case.
  m_pCurrentRun = m_runs.empty() ? nullptr : m_runs.front().get();
}

std::unique_ptr<CBasicObj> CTextRow::Clone() const {
  auto copy = std::make_unique<CTextRow>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CTextRow::CopyFrom(const CBasicObj& source) {
  const auto* s = DynamicDowncast<CTextRow>(&source);
  // Copying a row onto itself must stop here, because DeleteAllRuns below would empty the source.
  if (s == nullptr || s == this) return;
  m_rect = s->m_rect;
  DeleteAllRuns();
  m_paraFormat = s->m_paraFormat;
  for (const auto& run : s->m_runs) {
    std::unique_ptr<CSentence> copy = DynamicDowncast<CSentence>(run->Clone());
    // A run that cannot be cloned ends the copy; the runs before it stay, so the copy is an
    // unbroken front part of the source.
    if (!copy) break;
    AppendRun(std::move(copy));
  }
}

// ---- runs ----

CSentence* CTextRow::GetSentence(int index) const {
  // An index outside the row gives null, which lets NextRun ask for the index after the last run
  // without a test of its own.
  return index >= 0 && index < GetRunCount() ? m_runs[size_t(index)].get() : nullptr;
}

int CTextRow::FindSentenceIndex(const CSentence* run) const {
  for (size_t i = 0; i < m_runs.size(); ++i) {
    if (m_runs[i].get() == run) return int(i);
  }
  return -1;
}

CSentence* CTextRow::NextRun(const CSentence* run) const {
  const int i = FindSentenceIndex(run);
  // An unknown run has index -1; without this test, -1 + 1 would return the first run as its
  // successor.
  return i < 0 ? nullptr : GetSentence(i + 1);
}

CSentence* CTextRow::PrevRun(const CSentence* run) const {
  const int i = FindSentenceIndex(run);
  return i <= 0 ? nullptr : GetSentence(i - 1);
}

void CTextRow::AppendRun(std::unique_ptr<CSentence> run) { InsertRunAt(GetRunCount(), std::move(run)); }

// Takes ownership of the run. A null run is ignored, and an index outside the row is moved to the
// nearest end.
void CTextRow::InsertRunAt(int index, std::unique_ptr<CSentence> run) {
  if (!run) return;
  run->SetParent(this);
  index = std::clamp(index, 0, GetRunCount());
  m_runs.insert(m_runs.begin() + index, std::move(run));
  NoteTextChangedAbove(this);
}

std::unique_ptr<CSentence> CTextRow::RemoveRun(CSentence* run, bool destroy) {
  // A run that is not in this row gives index -1, which RemoveRunAt refuses, so nothing is
  // removed.
  return RemoveRunAt(FindSentenceIndex(run), destroy);
}

// Hands the run back, without a parent, only when destroy is false. With destroy set the result is
// null and the run dies on return, so callers must not use their pointer to it afterwards.
std::unique_ptr<CSentence> CTextRow::RemoveRunAt(int index, bool destroy) {
  if (index < 0 || index >= GetRunCount()) return nullptr;
  std::unique_ptr<CSentence> run = std::move(m_runs[size_t(index)]);
  m_runs.erase(m_runs.begin() + index);
  NoteTextChangedAbove(this);
  // Cleared before the run can die, so that the edit pointer never dangles. The caret's run index
  // is not adjusted here.
  if (m_pCurrentRun == run.get()) m_pCurrentRun = nullptr;
  if (destroy) return nullptr;
  run->SetParent(nullptr);
  return run;
}

void CTextRow::DeleteAllRuns() {
  m_paraFormatList.clear();
  while (!m_runs.empty()) m_runs.pop_back();
  NoteTextChangedAbove(this);
  m_pCurrentRun = nullptr;
}

// Detaches the tail of the row in one pass, where removing runs one at a time from the front would
// shift the rest each time. With index 32, a row of 100 runs keeps runs 0 to 31 and returns 68 in
// their old order.
std::vector<std::unique_ptr<CSentence>> CTextRow::TakeRunsFrom(int index) {
  std::vector<std::unique_ptr<CSentence>> taken;
  if (index < 0 || index >= GetRunCount()) return taken;
  taken.reserve(m_runs.size() - size_t(index));
  for (size_t i = size_t(index); i < m_runs.size(); ++i) {
    if (m_pCurrentRun == m_runs[i].get()) m_pCurrentRun = nullptr;
    m_runs[i]->SetParent(nullptr);
    taken.push_back(std::move(m_runs[i]));
  }
  // The entries from index on are empty after the moves; this cuts them off.
  m_runs.resize(size_t(index));
  NoteTextChangedAbove(this);
  return taken;
}

void CTextRow::InsertRunAfterCurrent(CViewServices* view, std::string text, const SenAttrib& format) {
  const int length = int(text.size());
  auto run = std::make_unique<CSentence>(view, this, CRect(), std::move(text), format);
  CSentence* made = run.get();
  // The caret ends up behind the new text: its offset is the text's length in bytes, and
  // SetCurrentRun below adds the new run's index.
  SetCaretOffset(length);
  const int current = FindSentenceIndex(m_pCurrentRun);
  // Without a current run the new one goes to the end of the row. InsertRunBeforeCurrent does the
  // same in that case, rather than inserting at the front.
  InsertRunAt(current < 0 ? GetRunCount() : current + 1, std::move(run));
  SetCurrentRun(made);
}

void CTextRow::InsertRunBeforeCurrent(CViewServices* view, std::string text, const SenAttrib& format) {
  const int length = int(text.size());
  auto run = std::make_unique<CSentence>(view, this, CRect(), std::move(text), format);
  CSentence* made = run.get();
  SetCaretOffset(length);
  const int current = FindSentenceIndex(m_pCurrentRun);
  InsertRunAt(current < 0 ? GetRunCount() : current, std::move(run));
  SetCurrentRun(made);
}

// Answers from the owner's caret, not from m_pCurrentRun, and gives null while the owner is not
// being edited. The two can differ, so InsertText brings the pointer into line first.
CSentence* CTextRow::GetCurrentRun() const {
  const CTextObj* owner = GetOwner();
  if (owner == nullptr || !owner->IsActive()) return nullptr;
  return GetSentence(owner->GetCaret().run);
}

// Sets the edit pointer and the caret's run index together; the caret's row and offset stay as
// they were. Null is ignored, so this cannot be used to clear the current run.
void CTextRow::SetCurrentRun(CSentence* run) {
  if (run == nullptr) return;
  m_pCurrentRun = run;
  const int index = FindSentenceIndex(run);
  if (CTextObj* owner = GetOwner()) {
    TextPos caret = owner->GetCaret();
    caret.run = index;
    owner->SetCaret(caret);
  } else {
    m_ownCaret.run = index;
  }
}

int CTextRow::GetCaretOffset() const { return GetOwnerCaret().offset; }
void CTextRow::SetCaretOffset(int offset) { SetOwnerCaretOffset(offset); }

// ---- text ----

std::string CTextRow::GetCellText() const {
  std::string text;
  text.reserve(size_t(GetTextLength()));
  for (const auto& run : m_runs) text += run->GetSenText();
  return text;
}

int CTextRow::GetTextLength() const {
  int length = 0;
  for (const auto& run : m_runs) length += run->GetSenLength();
  return length;
}

bool CTextRow::StartsParagraph() const { return m_runs.empty() || m_runs.front()->IsParagraphMark(); }

std::string CTextRow::GetFirstCell() const {
  if (m_runs.empty()) return {};
  // A cell is two bytes, so this is one whole character, or an empty string when the first run has
  // no text.
  return m_runs.front()->GetSenText().substr(0, 2);
}

// ---- measures ----

int CTextRow::GetMaxRunHeight(CViewServices*) const {
  int highest = 0;
  // Line heights are in tenths of the rectangle unit and are rounded to the nearest whole: 44
  // gives 4 and 45 gives 5. LayoutRuns rounds in the same way, and the two must agree for a run to
  // fit the row's height.
  for (const auto& run : m_runs) highest = std::max(highest, (run->GetLineHeight() + 5) / 10);
  return highest;
}

int CTextRow::GetMaxCellWidth() const {
  int widest = 0;
  for (const auto& run : m_runs) widest = std::max(widest, run->GetCellWidth());
  return widest;
}

CRect CTextRow::GetBoundRect() const {
  if (m_runs.empty()) return {};
  CRect bound = m_runs.front()->GetRect();
  for (const auto& run : m_runs) {
    const CRect r = run->GetRect();
    bound.left = std::min(bound.left, r.left);
    bound.top = std::min(bound.top, r.top);
    bound.right = std::max(bound.right, r.right);
    bound.bottom = std::max(bound.bottom, r.bottom);
  }
  return bound;
}

bool CTextRow::IsVisibleIn(CViewServices* view, CDC& dc) {
  if (view == nullptr) return false;
  return dc.RectVisible(view->RectToPixels(GetBoundRect()));
}

// ---- layout and justification ----

void CTextRow::LayoutRuns(CViewServices* view, bool recomputeWidths) {
  // The index stays put after a removal, because the next run has moved into that place.
  for (size_t i = 0; i < m_runs.size();) {
    CSentence* run = m_runs[i].get();
    if (!run->GetSenText().empty()) {
      ++i;
      continue;
    }
    if (i > 0) {
      CSentence* kept = m_runs[i - 1].get();
      // The run before takes over the space of an empty run it touches: 0 to 300 followed by an
      // empty 300 to 500 becomes 0 to 500. JustifyStretch reads that right edge as its target, so
      // losing it would shorten the line.
      if (kept->GetRight() == run->GetLeft()) kept->SetRectDirect(kept->GetLeft(), kept->GetTop(), kept->GetRight() + run->GetRect().Width(), kept->GetBottom());
    }
    RemoveRunAt(int(i), true);
  }
  if (m_runs.empty()) return;

  // The first run's left edge carries the paragraph indent, so packing starts there and not at 0.
  int x = m_runs.front()->GetLeft();
  const int tallest = std::clamp(GetMaxRunHeight(view), 0, kMaxRowExtent);
  // Line spacing is space above the text; a column's first row has none.
  int lineSpace = std::clamp(m_paraFormat.m_nLineSpace, -kMaxRowExtent, kMaxRowExtent);
  // CReflowPass::ArrangedBottom applies the same rule to foresee the row's bottom before layout;
  // change both together.
  if (const CTextObj* owner = GetOwner()) {
    if (owner->IsChained() && m_rect.top == owner->TextBox().m_nTopMargin) lineSpace = 0;
  }
  const bool justifiedAlignment = m_paraFormat.m_nAlignment == kAlignJustify || m_paraFormat.m_nAlignment == kAlignDistribute;
  // Packed runs are set edge to edge. In a clipped row, or one with justify or distribute
  // alignment, runs keep their left and right edges, and the loop below changes only their
  // vertical place.
  const bool packRuns = !m_bClipped && !justifiedAlignment;
  // This must come before the loop, which takes the left and right edges of unpacked runs as
  // final.
  JustifyRunWidths(view);

  const CSentence* previous = nullptr;
  for (const auto& owned : m_runs) {
    CSentence* run = owned.get();
    // Without recomputeWidths the runs are still packed, but at the widths they already have.
    if (packRuns && recomputeWidths) {
      const CRect fitted = CRunLayout::FitToText(view, RunDataOf(*run), run->GetInlineObject());
      run->SetRectDirect(fitted.left, fitted.top, fitted.right, fitted.bottom);
    }
    const int runHeight = (run->GetLineHeight() + 5) / 10;
    const int width = run->GetRect().Width();
    const int script = run->Format().m_nScript;
    // Only the run directly before counts. In a normal run followed by two subscripts, the first
    // hangs from the normal run and the second is placed from the row's tallest height instead.
    const bool previousNormal = previous != nullptr && previous->Format().m_nScript == kScriptNormal;
    int top = lineSpace;
    // For a script run 40 high after a normal run with top 20, superscript gives 20 - 10 = 10;
    // with top 5 it would give -5 and is held at 0. A subscript 30 high after a normal run with
    // bottom 60 starts at 60 - 20 = 40.
    if (script == kScriptSuper) {
      // Superscript: a quarter of its height above a normal run before it.
      top = previousNormal ? std::max(0, previous->GetTop() - runHeight / 4) : lineSpace;
    } else if (script == kScriptSub) {
      // Subscript: two thirds of its height above the bottom of a normal run before it.
      top = previousNormal ? previous->GetBottom() - 2 * runHeight / 3 : lineSpace + tallest - 2 * runHeight / 3;
    } else if (m_paraFormat.m_nVertAlign == kVertAlignCentre) {
      // With line space 10, tallest 50 and a run 30 high, the top is 10 + 20 / 2 = 20.
      top = lineSpace + (tallest - runHeight) / 2;
    } else if (m_paraFormat.m_nVertAlign == kVertAlignBottom) {
      top = lineSpace + tallest - runHeight;
    }
    int left = run->GetLeft();
    int right = run->GetRight();
    if (packRuns) {
      left = x;
      x += width;
      right = x;
    }
    run->SetRectDirect(left, top, right, top + runHeight);
    previous = run;
  }
  // x includes the indent: indent 70 with runs 100 and 50 wide gives a row width of 220.
  // CTextLayout::ArrangeRows centres or right-aligns the row by this width. An unpacked row keeps
  // the width it had.
  if (packRuns) m_rect.right = m_rect.left + x;
  m_rect.bottom = m_rect.top + lineSpace + tallest;
}

// Leaves rowJustified unset on purpose of order: IsRowJustified asks IsJustifiableAt, which comes
// here, so asking for it here would recurse without end. GetRunPlace adds it for callers outside
// that path.
CRunRowPlace CTextRow::PlaceOf(int index) const {
  CRunRowPlace place;
  place.onlyRun = GetRunCount() == 1;
  place.lastRun = index == GetRunCount() - 1;
  return place;
}

bool CTextRow::IsJustifiableAt(int index) const {
  return CRunLayout::IsJustifiable(RunDataOf(*m_runs[size_t(index)], PlaceOf(index)));
}

// Distribute alignment spreads the row in any case. Justify alignment spreads it only when some
// run can stretch and the text goes on in the same paragraph, so a paragraph's last line keeps its
// natural width.
bool CTextRow::IsRowJustified(CViewServices*) const {
  if (m_paraFormat.m_nAlignment == kAlignDistribute) return true;
  if (m_paraFormat.m_nAlignment != kAlignJustify) return false;
  bool any = false;
  for (int i = 0; i < GetRunCount() && !any; ++i) any = IsJustifiableAt(i);
  if (!any) return false;
  const CTextObj* owner = GetOwner();
  if (owner == nullptr) return false;
  const CTextRow* next = owner->GetNextRow(this);
  if (next == nullptr && owner->GetLastRow() == this && owner->IsChained()) {
    // The text that follows: a link left empty while the chain flows passes
    // its text on from the links after it.
    const CTextObj* link = CTextLayout::Of(*owner).GetNextLink();
    while (link != nullptr && link->GetRowCount() == 0) link = CTextLayout::Of(*link).GetNextLink();
    if (link != nullptr) next = link->GetFirstRow();
  }
  // For the last row of a link the answer depends on the next link's first row. That is why
  // CTextLayout redoes the previous link's end after laying out a link from its start.
  if (next == nullptr || next->m_runs.empty()) return false;
  const std::string first = next->GetFirstCell();
  // A carriage return opens the next paragraph, so this row is the last of its own.
  return !first.empty() && first[0] != '\r';
}

void CTextRow::JustifyStretch(CViewServices* view, int first, int last) {
  CSentence* tail = m_runs[size_t(last)].get();
  // The right edge to be reached must be read now, as the fitting loop below overwrites it.
  const int stretchRight = tail->GetRight();
  // Every run of the stretch goes back to its natural width first, so that
  // arranging a justified row again gives the same row.
  int x = m_runs[size_t(first)]->GetLeft();
  for (int i = first; i <= last; ++i) {
    CSentence* run = m_runs[size_t(i)].get();
    CRect fitted = CRunLayout::FitToText(view, RunDataOf(*run), run->GetInlineObject());
    run->SetRectDirect(x, run->GetTop(), x + fitted.Width(), run->GetBottom());
    x += fitted.Width();
  }
  // The slack is the room between the natural end of the text and the old right edge; text that
  // fills or passes the edge has none.
  const int slack = std::max(0, stretchRight - tail->GetRight());
  int justifiableWidth = 0;
  for (int i = first; i <= last; ++i) {
    if (IsJustifiableAt(i)) justifiableWidth += m_runs[size_t(i)]->GetRect().Width();
  }
  // With nothing to share out, or no run to take it, the runs stay at their natural widths.
  if (slack == 0 || justifiableWidth <= 0) return;
  int lastJustifiable = -1;
  for (int i = first; i <= last; ++i) {
    if (IsJustifiableAt(i)) lastJustifiable = i;
  }
  // Each justifiable run grows by its share of the slack; the runs after it move on.
  int shift = 0;
  for (int i = first; i <= last; ++i) {
    CSentence* run = m_runs[size_t(i)].get();
    const int width = run->GetRect().Width();
    int growth = 0;
    if (i == lastJustifiable) {
      // The rounding remainder goes here, so the stretch ends where it did
      // and arranging the row again changes nothing.
      growth = slack - shift;
    } else if (i < lastJustifiable && IsJustifiableAt(i)) {
      // The share is proportional to width and rounded to nearest. With slack 10 and three runs 30
      // wide, the first two get (600 + 90) / 180 = 3 each and the last gets 10 - 6 = 4. The
      // product is formed in 64 bits so that it cannot overflow int.
      growth = int((static_cast<long long>(slack) * width * 2 + justifiableWidth) / (2LL * justifiableWidth));
    }
    // The left edge moves by the growth of the runs before, the right edge by the run's own growth
    // as well. Runs that cannot stretch only move.
    run->SetRectDirect(run->GetLeft() + shift, run->GetTop(), run->GetRight() + shift + growth, run->GetBottom());
    shift += growth;
  }
}

void CTextRow::JustifyRunWidths(CViewServices* view) {
  if (m_runs.empty() || !IsRowJustified(view)) return;
  int first = 0;
  for (int i = 1; i <= GetRunCount(); ++i) {
    // Runs that touch form one stretch, and a gap between edges ends it: 0 to 100, 100 to 250 and
    // 300 to 400 make two stretches. The count test comes first, so the index past the last run is
    // never read.
    const bool ends = i == GetRunCount() || m_runs[size_t(i)]->GetLeft() != m_runs[size_t(i - 1)]->GetRight();
    if (!ends) continue;
    const int last = i - 1;
    // A lone run in front of a gap keeps its rectangle; the last stretch of the row is arranged
    // even when it is a single run.
    if (last > first || i == GetRunCount()) JustifyStretch(view, first, last);
    first = i;
  }
}

int CTextRow::GetJustifiableWidth(int& totalWidth) const {
  return GetJustifiableWidthInRange(0, GetRunCount() - 1, totalWidth);
}

// The result is the number of justifiable runs; their summed width goes out through totalWidth. An
// invalid range gives 0 for both, which also covers an empty row, where last is -1.
int CTextRow::GetJustifiableWidthInRange(int first, int last, int& totalWidth) const {
  totalWidth = 0;
  if (first < 0 || first > last || last >= GetRunCount()) return 0;
  int count = 0;
  for (int i = first; i <= last; ++i) {
    if (!IsJustifiableAt(i)) continue;
    ++count;
    totalWidth += m_runs[size_t(i)]->GetRect().Width();
  }
  return count;
}

// ---- caret and mouse ----

CBasicObj* CTextRow::ChildAt(CViewServices*, CPoint point) {
  if (m_runs.empty()) return nullptr;
  for (const auto& run : m_runs) {
    if (run->GetLeft() < point.x && point.x < run->GetRight()) return run.get();
  }
  // A point in no run, such as in a gap or beyond the text, goes to the first or last run by the
  // half of the row it lies in. Only an empty row gives null.
  return point.x < m_rect.Width() / 2 ? m_runs.front().get() : m_runs.back().get();
}

TextPos CTextRow::PosAtPoint(CViewServices* view, UINT, int x, int y) {
  const CPoint local(x - m_rect.left, y - m_rect.top);
  // The cast holds because ChildAt returns nothing but this row's runs or null.
  auto* run = static_cast<CSentence*>(ChildAt(view, local));
  const CTextObj* owner = GetOwner();
  const int rowIndex = owner != nullptr ? owner->FindRowIndex(this) : 0;
  if (run == nullptr) return TextPos{rowIndex, 0, 0};
  return TextPos{rowIndex, FindSentenceIndex(run), run->OffsetAtX(view, local.x - run->GetLeft(), local.y)};
}

void CTextRow::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  auto* run = static_cast<CSentence*>(ChildAt(view, local));
  if (run == nullptr) return;
  // The run becomes current before it handles the click, so that the caret already names it.
  SetCurrentRun(run);
  run->OnLButtonDown(view, flags, local);
}

void CTextRow::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  // Goes to the run made current earlier, without a new search by position.
  if (m_pCurrentRun != nullptr) m_pCurrentRun->OnLButtonDblClk(view, flags, point);
}

void CTextRow::EndEdit(CViewServices* view) {
  if (m_pCurrentRun != nullptr) m_pCurrentRun->EndEdit(view);
  m_pCurrentRun = nullptr;
}

void CTextRow::CaretLeft(CViewServices* view) {
  CSentence* current = m_pCurrentRun;
  if (current == nullptr) return;
  if (GetCaretOffset() != 0) {
    current->CaretLeft();
    return;
  }
  CSentence* previous = PrevRun(current);
  if (previous == nullptr) return;
  SetCurrentRun(previous);
  // The end of the previous run and the start of this one are the same place in the text, so the
  // step must also pass one cell: a previous run of 6 bytes gets offset 4.
  SetCaretOffset(previous->GetSenLength() - 2);
  RefreshOwnerCaret(view);
}

void CTextRow::CaretRight(CViewServices* view) {
  CSentence* current = m_pCurrentRun;
  if (current == nullptr) return;
  if (GetCaretOffset() != current->GetSenLength()) {
    current->CaretRight();
    return;
  }
  CSentence* next = NextRun(current);
  if (next == nullptr) return;
  SetCurrentRun(next);
  // Offset 2 lies behind the next run's first cell, since its offset 0 is the place the caret just
  // left. In the row's last run the caret stays where it is.
  SetCaretOffset(2);
  RefreshOwnerCaret(view);
}

// ---- editing ----

void CTextRow::InsertText(CViewServices* view, std::string text, UINT, UINT) {
  CSentence* current = GetCurrentRun();
  if (current == nullptr) {
    // Without an active caret the text goes to the first run; a row without runs ignores it.
    if (m_runs.empty()) return;
    current = m_runs.front().get();
  }
  m_pCurrentRun = current;
  const bool textSingleByte = IsSingleByteChar(text);
  // A run holding only the paragraph mark takes text of either class.
  const bool runSingleByte = current->IsOnlyParagraphMark() ? textSingleByte : IsSingleByteChar(current->GetSenText());
  const CTextObj* owner = GetOwner();
  const SenAttrib typing = owner != nullptr ? owner->GetTypingFormat() : SenAttrib();
  // Format and byte class must both match for the text to enter the current run; otherwise a
  // neighbour that can take it is tried before a new run is made.
  if (SameFormatRecords(current->Format(), runSingleByte, typing, textSingleByte)) {
    current->InsertText(view, std::move(text), 1, 0);
    return;
  }
  const int caret = GetCaretOffset();
  const int length = current->GetSenLength();
  if (caret == length) {
    CSentence* next = NextRun(current);
    if (next != nullptr && CanJoinRun(*next, typing, textSingleByte)) {
      SetCurrentRun(next);
      // The insert call is given no position, so the current run and the caret are set first.
      SetCaretOffset(0);
      next->InsertText(view, std::move(text), 1, 0);
    } else {
      InsertRunAfterCurrent(view, std::move(text), typing);
    }
  } else if (caret == 0) {
    CSentence* previous = PrevRun(current);
    if (previous != nullptr && CanJoinRun(*previous, typing, textSingleByte)) {
      SetCurrentRun(previous);
      SetCaretOffset(previous->GetSenLength());
      previous->InsertText(view, std::move(text), 1, 0);
    } else {
      InsertRunBeforeCurrent(view, std::move(text), typing);
    }
  } else if (caret > 0 && caret < length) {
    // The run is split at the caret and the typed text goes between the parts.
    std::string left = current->GetSenText().substr(0, size_t(caret));
    current->SetSenText(current->GetSenText().substr(size_t(caret)));
    const SenAttrib format = current->GetCharFormat();
    // The left part becomes the current run here, so the next call puts the typed text right
    // behind it. Typing XY at offset 2 of ABCDEF gives AB, XY, CDEF, with the caret behind XY.
    // Swapping the two calls would break that order.
    InsertRunBeforeCurrent(view, std::move(left), format);
    InsertRunAfterCurrent(view, std::move(text), typing);
  }
  if (view != nullptr) view->SetModified();
}

// ---- drawing ----

void CTextRow::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const CRect px = view->RectToPixels(m_rect);
  const CPoint origin = dc->GetViewportOrg();
  // Runs draw in row coordinates, so the origin moves to the row's corner and is put back at the
  // end with the pen, brush and background mode.
  dc->SetViewportOrg(origin.x + px.left, origin.y + px.top);
  const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, kRowPenColor));
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Drawing from last to first leaves an earlier run on top where two overlap.
  for (auto it = m_runs.rbegin(); it != m_runs.rend(); ++it) {
    CSentence* run = it->get();
    CRect clip = m_clipRect;
    // The row's clip rectangle is shifted into the run's own coordinates: a clip edge at 50 is -50
    // for a run that starts at 100.
    clip.OffsetRect(-run->GetLeft(), -run->GetTop());
    run->SetClipRect(clip);
    run->Draw(view, dc);
  }
  dc->SetViewportOrg(origin);
  dc->SelectObject(oldBrush);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldPen);
}

void CTextRow::InvertRect(CViewServices* view, const CRect& rect, CDC* dc) {
  for (const auto& run : m_runs) {
    // Each run's span is moved out of row coordinates and takes the height of rect, so gaps
    // between runs are not inverted.
    const CRect band(run->GetLeft() + m_rect.left, rect.top, run->GetRight() + m_rect.left, rect.bottom);
    CRect part;
    if (part.IntersectRect(band, rect)) CBasicObj::InvertRect(view, part, dc);
  }
}

// ---- owner ----

CTextObj* CTextRow::GetOwner() const { return DynamicDowncast<CTextObj>(GetParent()); }

void CTextRow::RefreshOwnerCaret(CViewServices* view) {
  if (CTextObj* owner = GetOwner()) owner->RefreshCaret(view);
}

TextPos CTextRow::GetOwnerCaret() const {
  const CTextObj* owner = GetOwner();
  // A row without an owner keeps a caret of its own, so the caret methods work in both cases.
  return owner != nullptr ? owner->GetCaret() : m_ownCaret;
}

void CTextRow::SetOwnerCaretOffset(int offset) {
  if (CTextObj* owner = GetOwner()) {
    TextPos caret = owner->GetCaret();
    caret.offset = offset;
    owner->SetCaret(caret);
  } else {
    m_ownCaret.offset = offset;
  }
}

void CTextRow::SetOwnerAnchor(const TextPos& anchor) {
  if (CTextObj* owner = GetOwner()) owner->SetAnchor(anchor);
}

void CTextRow::SetOwnerCaretPosition(CViewServices*, const TextPos& caret) {
  if (CTextObj* owner = GetOwner()) {
    owner->SetCaret(caret);
  } else {
    m_ownCaret = caret;
  }
}

void CTextRow::HighlightOwnerSelection(CViewServices* view) {
  if (CTextObj* owner = GetOwner()) owner->DrawSelection(view, nullptr);
}

void CTextRow::SetOwnerWordSelecting(bool on) {
  if (CTextObj* owner = GetOwner()) owner->SetWordSelecting(on);
}

void CTextRow::OnOwnerMacroMenu(CViewServices* view, int itemIndex) {
  if (CTextObj* owner = GetOwner()) owner->OnMacroMenu(view, itemIndex);
}

CRunRowPlace CTextRow::GetRunPlace(const CSentence& run) const {
  CRunRowPlace place = PlaceOf(FindSentenceIndex(&run));
  // Completes what PlaceOf leaves out.
  place.rowJustified = IsRowJustified(nullptr);
  return place;
}

void CTextRow::StepFontSizeInRange(CViewServices* view, int startRow, int startRun, int startOffset, int endRow,
                                   int endRun, int endOffset, int grow) {
  CTextObj* owner = GetOwner();
  // Handles a range within one row only; a range over several rows is ignored.
  if (owner == nullptr || startRow != endRow) return;
  const SizeStep step = grow != 0 ? kSizeGrow : kSizeShrink;
  auto apply = [&](int run, int from, int to) {
    const CSentence* s = GetSentence(run);
    if (s == nullptr) return;
    // Each run steps from its own size, so runs of different sizes in the range stay different
    // where the steps allow it.
    const CAttribValue size(int32_t(StepSizeCode(s->GetFontSize(), step)));
    owner->ApplyAttributeToRowRange(view, kAttribFontSize, size, startRow, run, from, run, to);
  };
  if (startRun == endRun) {
    apply(startRun, startOffset, endOffset);
    return;
  }
  // From the end back, so that splits leave the earlier run indices alone.
  apply(endRun, 0, endOffset);
  for (int k = endRun - 1; k > startRun; --k) apply(k, 0, GetSentence(k)->GetSenLength());
  if (const CSentence* first = GetSentence(startRun)) apply(startRun, startOffset, first->GetSenLength());
}
