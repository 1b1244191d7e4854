/*
 * Gives each page of a sheet its number, style, position and optional total, walking the pages in
 * order. Numbers derive from the page index alone, so run UpdatePageNumbers again when pages come,
 * go or move.
 */
#include <string>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

void CWorkForm::UpdatePageNumbers(CViewServices* view) {
  if (view == nullptr) return;
  // Numbering follows the pages; it is no edit of the document.
  CVexelData* document = view->GetDocData() != nullptr ? view->GetDocData() : m_pDocument;
  const int modified = document != nullptr ? document->IsModified() : 0;
  const int total = GetTotalPageNumber();
  const std::string totalText = m_numbering.showTotal && total > 0 ? std::to_string(total) : std::string();
  for (int i = 0; i < GetPageCount(); ++i) {
    CTablePage* page = GetPage(i);
    const int style = i == 0 && m_numbering.firstPageUnnumbered ? CTablePage::kNoPageNumber : m_numbering.style;
    page->SetPageNumber(view, GetPageNumberAt(i), style, m_numbering.position, totalText);
  }
  if (document != nullptr) document->SetModified(modified);
}

int CWorkForm::GetPageNumberAt(int index) const {
  const int unnumbered = m_numbering.firstPageUnnumbered ? 1 : 0;
  // Counting from 1 with an unnumbered first page, indexes 0, 1 and 2 give 1, 1 and 2.
  return index == 0 && unnumbered ? m_numbering.firstNumber : m_numbering.firstNumber + index - unnumbered;
}

int CWorkForm::GetTotalPageNumber() const {
  // This is the last page's number, not a page count: three pages from 5 give 7, or 6 with the
  // first unnumbered.
  return GetPageCount() + m_numbering.firstNumber - 1 - (m_numbering.firstPageUnnumbered ? 1 : 0);
}
