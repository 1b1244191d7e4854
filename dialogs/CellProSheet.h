#pragma once
// The object property sheet. Callers give the caption's string id, take the
// Apply button away through the header flags, add their pages in order and
// run it modally; after it closes, m_pLastPage is the page that was showing,
// the one whose values the caller applies.
//
// The pages share one dialog, one showing at a time under a row of tabs.
// Each page keeps its own control ids: page i's controls carry their ids
// plus i times kPageIdStride, so two pages may use the same id.

#include <string>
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
  static constexpr int kPageIdStride = 10000;
  // The tabs are radio buttons below every page's ids.
  static constexpr int kFirstTab = 9900;

  // The sheet's id of a page's control.
  static constexpr int PageControl(int page, int id) { return id < 0 ? id : id + page * kPageIdStride; }
  static constexpr int TabButton(int page) { return kFirstTab + page; }

  explicit CCellProSheet(int captionId, CWnd* parent = nullptr, int firstPage = 0);
  CCellProSheet(std::string captionGb, CWnd* parent, int firstPage = 0);
  CCellProSheet(const CCellProSheet&) = delete;
  CCellProSheet& operator=(const CCellProSheet&) = delete;

  // The page stays the caller's.
  void AddPage(CObjPropertyPage* page);
  int GetPageCount() const { return int(m_pages.size()); }
  // IDOK when the user pressed OK; the page showing then holds the values
  // shown, and every page left earlier the values it showed when left.
  int DoModal();

  struct SHeader {
    unsigned dwFlags = 0;
  } m_psh;
  CObjPropertyPage* m_pLastPage = nullptr;

 protected:
  // Help requests go to the page showing, and the title bar shows a help
  // button when some page has a text.
  bool m_bForwardsHelp = false;

 private:
  int m_nCaptionId;
  std::string m_strCaptionGb;
  CWnd* m_pParent;
  int m_nFirstPage;
  std::vector<CObjPropertyPage*> m_pages;
};
