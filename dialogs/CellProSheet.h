#pragma once
// The object property sheet. Callers give the caption's string id, take the
// Apply button away through the header flags, add their pages in order and
// run it modally; after it closes, m_pLastPage is the page that was current,
// the one whose values the caller applies.

#include <vector>

#include "platform/Dialog.h"

class CObjPropertyPage;
class CWnd;

// Header flags.
inline constexpr unsigned PSH_NOAPPLYNOW = 0x0080;

class CCellProSheet {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_CELL_PRO_SHEET";
  static constexpr int kApplyButton = 0x3021;

  explicit CCellProSheet(int captionId, CWnd* parent = nullptr, int firstPage = 0);
  CCellProSheet(const CCellProSheet&) = delete;
  CCellProSheet& operator=(const CCellProSheet&) = delete;

  // The page stays the caller's.
  void AddPage(CObjPropertyPage* page);
  int GetPageCount() const { return int(m_pages.size()); }
  // IDOK when the user pressed OK; the pages then hold the values shown.
  int DoModal();

  struct SHeader {
    unsigned dwFlags = 0;
  } m_psh;
  CObjPropertyPage* m_pLastPage = nullptr;

 private:
  int m_nCaptionId;
  CWnd* m_pParent;
  int m_nFirstPage;
  std::vector<CObjPropertyPage*> m_pages;
};
