#pragma once
// The view's page commands: inserting, copying, pasting and deleting pages,
// single- and two-page display, the sheet's header, footer, page numbers,
// page background and password. Page edits are one undo step each and are
// refused while the document is protected.

#include <memory>

#include "model/WorkForm.h"
#include "view/ViewCommandGroup.h"

class CCmdUI;
class CTablePage;

class CPageCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnInsertPageBefore();
  void OnInsertPageAfter();
  // The current page alone on the clipboard as "TablePage" with its picture.
  void OnCopyPage();
  // The clipboard's page after the current one, its objects renamed for
  // their new place.
  void OnPastePage();
  void OnDeletePage();
  void OnSinglePage();
  void OnTwoPages();
  // Adds the band, or removes it once the user agrees.
  void OnHeader();
  void OnFooter();
  void OnPageNumber();
  void OnPageBackground();
  void OnSheetPassword();

  // The clipboard offers a page and the document is not protected.
  bool CanPastePage() const;

  void OnUpdateCopyPage(CCmdUI* cmdUi);
  void OnUpdatePastePage(CCmdUI* cmdUi);
  void OnUpdateDeletePage(CCmdUI* cmdUi);
  void OnUpdateHeader(CCmdUI* cmdUi);
  void OnUpdateFooter(CCmdUI* cmdUi);
  void OnUpdateSheetPassword(CCmdUI* cmdUi);

 private:
  bool IsProtected() const;
  bool IsFirstSheet(const CWorkForm* sheet) const;
  // A new empty page at the current page's index plus the offset.
  void InsertPage(int offset);
  void ToggleBand(CWorkForm::Band which);
  // The clipboard's block when it is one whole page and nothing after it;
  // otherwise the user is told and null comes back.
  std::unique_ptr<CTablePage> ReadClipboardPage() const;

  DECLARE_MESSAGE_MAP()
};
