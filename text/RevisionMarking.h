#pragma once
// Revision marks on rows of body text taken out or put in while revisions
// are tracked. Each looks at the newest mark of every run. The array forms
// walk the rows from the last to the first and delete every row left
// without runs; the row forms answer true when the row is left empty.

#include <memory>
#include <string>
#include <vector>

class CTextRow;
class CViewServices;

// Text being deleted: the reviewer's own insertion goes outright, text
// already marked deleted stays, every other run gets a deletion mark.
bool MarkRowDeleted(const std::string& user, double now, CTextRow& row);
// Text being inserted: runs marked deleted go, the others carry one
// insertion mark.
bool MarkRowInserted(const std::string& user, double now, CTextRow& row);
// The runs whose newest mark is a deletion go.
bool DropDeletedRuns(CTextRow& row);
// Text going to the clipboard: runs marked deleted go, the others lose their marks.
bool StripRowRevisions(CTextRow& row);

// The current reviewer of the view's document and the present time.
void MarkRowsDeleted(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows);
void MarkRowsInserted(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows);
void DropDeletedRunsInRows(std::vector<std::unique_ptr<CTextRow>>& rows);
void StripRowsRevisions(std::vector<std::unique_ptr<CTextRow>>& rows);

// Whether the view's document tracks revisions.
bool IsTrackingRevisionsIn(CViewServices* view);
