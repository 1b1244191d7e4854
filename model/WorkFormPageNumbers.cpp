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
  const std::string totalText = m_bShowTotal && total > 0 ? std::to_string(total) : std::string();
  for (int i = 0; i < GetPageCount(); ++i) {
    CTablePage* page = GetPage(i);
    const int style = i == 0 && m_bFirstPageUnnumbered ? CTablePage::kNoPageNumber : m_nPageNumberStyle;
    page->SetPageNumber(view, GetPageNumberAt(i), style, m_nPageNumberPosition, totalText);
  }
  if (document != nullptr) document->SetModified(modified);
}

int CWorkForm::GetPageNumberAt(int index) const {
  const int unnumbered = m_bFirstPageUnnumbered ? 1 : 0;
  return index == 0 && unnumbered ? m_nFirstPageNumber : m_nFirstPageNumber + index - unnumbered;
}

int CWorkForm::GetTotalPageNumber() const {
  return GetPageCount() + m_nFirstPageNumber - 1 - (m_bFirstPageUnnumbered ? 1 : 0);
}
