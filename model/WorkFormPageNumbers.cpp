#include <string>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

void CWorkForm::UpdatePageNumbers(CViewServices* view) {
  if (view == nullptr) return;
  // Numbering follows the pages; it is no edit of the document.
  CVexelData* document = view->GetDocData() != nullptr ? view->GetDocData() : m_pDocument;
  const int modified = document != nullptr ? document->IsModified() : 0;
  const int unnumbered = m_bFirstPageUnnumbered ? 1 : 0;
  const int total = GetPageCount() + m_nFirstPageNumber - 1 - unnumbered;
  const std::string totalText = m_bShowTotal && total > 0 ? std::to_string(total) : std::string();
  for (int i = 0; i < GetPageCount(); ++i) {
    CTablePage* page = GetPage(i);
    if (i == 0 && unnumbered) {
      page->SetPageNumber(view, m_nFirstPageNumber, CTablePage::kNoPageNumber, m_nPageNumberPosition, totalText);
      continue;
    }
    page->SetPageNumber(view, m_nFirstPageNumber + i - unnumbered, m_nPageNumberStyle, m_nPageNumberPosition,
                        totalText);
  }
  if (document != nullptr) document->SetModified(modified);
}
