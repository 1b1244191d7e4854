/*
 * Applies tracked insertions and deletions to rows of text, judging each run by its newest mark
 * alone. Every row function passes a rule to DropRuns, which removes the runs the rule rejects and
 * reports an emptied row. The array functions run the same rule through MarkRows, which then
 * deletes the rows reported empty.
 */
#include "text/RevisionMarking.h"

#include "model/DocInfo.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/OleDate.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/SenAttrib.h"
#include "text/Sentence.h"
#include "text/TextRow.h"

namespace {

uint16_t NewestKind(const CSentence& run) {
  const CEmendInfo* info = run.Format().GetEmendInfo();
  const CEmend* mark = info != nullptr ? info->GetLastEmend() : nullptr;
  return mark != nullptr ? mark->GetKind() : uint16_t(kEmendNone);
}

const std::string* NewestUser(const CSentence& run) {
  const CEmendInfo* info = run.Format().GetEmendInfo();
  const CEmend* mark = info != nullptr ? info->GetLastEmend() : nullptr;
  return mark != nullptr ? &mark->GetUser() : nullptr;
}

// Walks the runs from the last to the first; `drop` answers whether a run goes.
template <class Drop>
bool DropRuns(CTextRow& row, Drop drop) {
  // Going backwards keeps the indexes of the runs still to be visited valid after a removal.
  for (int i = row.GetRunCount() - 1; i >= 0; --i) {
    if (drop(*row.GetSentence(i))) row.RemoveRunAt(i, true);
  }
  return row.GetRunCount() == 0;
}

template <class Mark>
void MarkRows(std::vector<std::unique_ptr<CTextRow>>& rows, Mark mark) {
  // The index is tested before it is lowered, so the unsigned counter ends cleanly at 0 and an
  // empty array is never entered. Null entries are erased along with emptied rows.
  for (size_t i = rows.size(); i-- > 0;) {
    if (rows[i] == nullptr || mark(*rows[i])) rows.erase(rows.begin() + std::ptrdiff_t(i));
  }
}

void ClearMarks(CSentence& run) {
  if (run.Format().GetEmendInfo() == nullptr) return;
  SenAttrib format = run.GetCharFormat();
  format.SetEmendInfo(nullptr);
  run.SetCharFormat(format);
}

std::string ReviewerOf(CViewServices* view) {
  CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
  // Without a view or document the reviewer is the empty name, and marks are made under it.
  return doc != nullptr ? doc->GetUserName() : std::string();
}

}  // namespace

bool MarkRowDeleted(const std::string& user, double now, CTextRow& row) {
  return DropRuns(row, [&](CSentence& run) {
    const uint16_t kind = NewestKind(run);
    // NewestUser cannot be null here, because an insertion kind is only answered when a mark
    // exists. Another reviewer's insertion falls through and gets a deletion mark instead of
    // vanishing.
    if (kind == kEmendInserted && *NewestUser(run) == user) return true;
    if (kind != kEmendDeleted) run.AddEmend(user, kEmendDeleted, now);
    return false;
  });
}

bool MarkRowInserted(const std::string& user, double now, CTextRow& row) {
  return DropRuns(row, [&](CSentence& run) {
    if (NewestKind(run) == kEmendDeleted) return true;
    // Older marks are cleared first, so the inserted text does not carry over the history of the
    // place it came from.
    ClearMarks(run);
    run.AddEmend(user, kEmendInserted, now);
    return false;
  });
}

bool DropDeletedRuns(CTextRow& row) {
  return DropRuns(row, [](CSentence& run) { return NewestKind(run) == kEmendDeleted; });
}

bool StripRowRevisions(CTextRow& row) {
  return DropRuns(row, [](CSentence& run) {
    if (NewestKind(run) == kEmendDeleted) return true;
    ClearMarks(run);
    return false;
  });
}

void MarkRowsDeleted(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) {
  const std::string user = ReviewerOf(view);
  // The time is taken once, so all marks made by one call share the same moment.
  const double now = OleDateNow();
  MarkRows(rows, [&](CTextRow& row) { return MarkRowDeleted(user, now, row); });
}

void MarkRowsInserted(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) {
  const std::string user = ReviewerOf(view);
  const double now = OleDateNow();
  MarkRows(rows, [&](CTextRow& row) { return MarkRowInserted(user, now, row); });
}

void DropDeletedRunsInRows(std::vector<std::unique_ptr<CTextRow>>& rows) { MarkRows(rows, DropDeletedRuns); }

void StripRowsRevisions(std::vector<std::unique_ptr<CTextRow>>& rows) { MarkRows(rows, StripRowRevisions); }

bool IsTrackingRevisionsIn(CViewServices* view) {
  CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
  // Without a view or document, revisions count as not tracked.
  return doc != nullptr && doc->GetDocInfo()->m_bTrackRevisions != 0;
}
