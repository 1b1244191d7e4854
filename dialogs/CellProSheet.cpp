/*
 * Runs several property pages as one modal dialog. DoModal builds a single template from the tabs,
 * the controls of the pages under shifted ids, and the buttons; CSheetDialog then shows one page
 * at a time and finds the page behind a control by dividing its id by kPageIdStride. Values move
 * through the pages' own data exchange: all pages are loaded at the start, and a page is read back
 * when it is left or when OK is pressed. The pages are borrowed, so they must outlive DoModal.
 */
#include "dialogs/CellProSheet.h"

#include <algorithm>

#include "dialogs/ObjPropertyPage.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"

namespace {
constexpr int kMargin = 7;
constexpr int kTabWidth = 44;
constexpr int kTabHeight = 12;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
// Stands in m_nExchangePage for "no single page": DoDataExchange then runs through them all.
constexpr int kAllPages = -1;
// Labels and frames a page names no id get one here, above any id of a page,
// so that the sheet can hide them with the rest of their page.
constexpr int kFirstUnnamedId = 8000;

// The sheet's id of each of a page's controls, in the page's order.
std::vector<int> SheetIds(int page, const std::vector<SDlgControl>& controls) {
  std::vector<int> ids;
  // Page 1 with the ids -1, 1148, -1 gets 18000, 11148, 18001. The numbering follows the order of
  // the controls, and HidePage works it out afresh, so a page's Controls must return the same list
  // in the same order while the sheet is open.
  int unnamed = 0;
  for (const SDlgControl& c : controls)
    ids.push_back(CCellProSheet::PageControl(page, c.id >= 0 ? c.id : kFirstUnnamedId + unnamed++));
  return ids;
}

class CSheetDialog : public CDialog {
 public:
  // The size of m_hidden comes from the member m_pages, as the argument has been moved from by
  // then. This needs m_pages to stay declared before m_hidden.
  CSheetDialog(SDialogTemplate t, CWnd* parent, std::vector<CObjPropertyPage*> pages, int first, bool forwardsHelp)
      : CDialog(std::move(t), parent),
        m_pages(std::move(pages)),
        m_nCurrent(first),
        m_hidden(m_pages.size()),
        m_bForwardsHelp(forwardsHelp) {
    for (int i = 0; i < int(m_pages.size()); ++i) MapCommand(CCellProSheet::TabButton(i), [this, i] { SelectPage(i); });
  }

  int Current() const { return m_nCurrent; }

  ~CSheetDialog() override {
    // The dialog is going away while the pages live on, so none may keep a pointer to it.
    for (CObjPropertyPage* page : m_pages) page->Attach(nullptr, 0);
  }

  // The order matters: values go into the controls first, then each page is attached and may
  // adjust its controls, and hiding comes last, because HidePage records what is visible at that
  // moment.
  bool OnInitDialog() override {
    m_nExchangePage = kAllPages;
    UpdateData(false);
    for (int i = 0; i < int(m_pages.size()); ++i) {
      m_pages[size_t(i)]->Attach(this, CCellProSheet::PageControl(i, 0));
      m_pages[size_t(i)]->OnInitPage();
    }
    for (int i = 0; i < int(m_pages.size()); ++i)
      if (i != m_nCurrent) HidePage(i);
    CheckTab();
    return true;
  }

  void DoDataExchange(CDataExchange& dx) override {
    for (int i = 0; i < int(m_pages.size()); ++i) {
      if (m_nExchangePage != kAllPages && m_nExchangePage != i) continue;
      // Lets a page exchange by its own ids: with the base of page 1, its control 1157 is the
      // dialog's 11157. The base goes back to 0 after the loop.
      dx.SetControlBase(CCellProSheet::PageControl(i, 0));
      m_pages[size_t(i)]->DoDataExchange(dx);
    }
    dx.SetControlBase(0);
  }

  // Only the page showing is read back; the pages left earlier were read
  // when they were left.
  void OnOK() override {
    if (SaveCurrent()) EndDialog(IDOK);
  }

  bool OnCommand(int id, int code) override {
    // The base class must come first. It holds the tab commands, whose ids from 9900 up would
    // otherwise divide to page 0.
    if (CDialog::OnCommand(id, code)) return true;
    int local = 0;
    CObjPropertyPage* page = PageOf(id, local);
    return page != nullptr && page->OnPageCommand(local, code);
  }

  bool OwnerDraws(int id) const override {
    int local = 0;
    const CObjPropertyPage* page = PageOf(id, local);
    return page != nullptr && page->OwnerDraws(local);
  }
  CRect OwnerDrawArea(int id, const CRect& controlPx) const override {
    int local = 0;
    const CObjPropertyPage* page = PageOf(id, local);
    return page != nullptr ? page->OwnerDrawArea(local, controlPx) : controlPx;
  }
  void DrawItem(int id, CDC& dc, const CRect& areaPx) const override {
    int local = 0;
    if (const CObjPropertyPage* page = PageOf(id, local)) page->DrawItem(local, dc, areaPx);
  }

  bool ShowsContextHelp() const override {
    return m_bForwardsHelp && std::any_of(m_pages.begin(), m_pages.end(),
                                          [](const CObjPropertyPage* page) { return page->HasPageHelp(); });
  }

 protected:
  // The page showing hears the request unchanged but for its own ids.
  bool OnHelpRequest(const SHelpRequest& request) override {
    if (!m_bForwardsHelp || m_pages.empty()) return false;
    SHelpRequest toPage = request;
    int local = 0;
    if (PageOf(request.controlId, local) == m_pages[size_t(m_nCurrent)]) toPage.controlId = local;
    return m_pages[size_t(m_nCurrent)]->OnPageHelp(toPage);
  }

  int64_t OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    int local = 0;
    // lParam carries the sheet's id of the control that sent the message.
    CObjPropertyPage* page = PageOf(int(lParam), local);
    return page != nullptr && page->OnPageMessage(message, wParam, local) ? 1 : 0;
  }

 private:
  bool SaveCurrent() {
    // A sheet without pages has nothing to refuse, so OK can still close it.
    if (m_pages.empty()) return true;
    m_nExchangePage = m_nCurrent;
    return UpdateData(true);
  }

  // A page that refuses its values stays showing, as a property sheet's does.
  void SelectPage(int index) {
    if (index == m_nCurrent) return;
    if (!SaveCurrent()) {
      // The click has already moved the radio mark to the new tab; this puts it back on the page
      // that stays.
      CheckTab();
      return;
    }
    HidePage(m_nCurrent);
    for (int id : m_hidden[size_t(index)]) ShowDlgItem(id, true);
    // HidePage appends to this list, so ids left in it would be shown again later even if the page
    // had hidden them itself.
    m_hidden[size_t(index)].clear();
    m_nCurrent = index;
    CheckTab();
  }

  // Remembers the controls the page itself shows, so that those it hides
  // stay hidden when it shows again.
  void HidePage(int index) {
    std::vector<int>& hidden = m_hidden[size_t(index)];
    for (int id : SheetIds(index, m_pages[size_t(index)]->Controls())) {
      if (!IsDlgItemVisible(id)) continue;
      ShowDlgItem(id, false);
      hidden.push_back(id);
    }
  }

  // The page whose control has the sheet's id, with the page's own id.
  CObjPropertyPage* PageOf(int id, int& local) const {
    // Checked before the division, which rounds towards zero and would give -1 to page 0.
    if (id < 0) return nullptr;
    const int index = id / CCellProSheet::kPageIdStride;
    if (index >= int(m_pages.size())) return nullptr;
    // Id 21157, for example, gives page 2 and the local id 1157.
    local = id - CCellProSheet::PageControl(index, 0);
    return m_pages[size_t(index)];
  }

  void CheckTab() {
    if (m_pages.empty()) return;
    CheckRadioButton(CCellProSheet::TabButton(0), CCellProSheet::TabButton(int(m_pages.size()) - 1),
                     CCellProSheet::TabButton(m_nCurrent));
  }

  std::vector<CObjPropertyPage*> m_pages;
  int m_nCurrent;
  int m_nExchangePage = kAllPages;
  // For each page, the controls the sheet has hidden and must show again; empty for the page
  // showing.
  std::vector<std::vector<int>> m_hidden;
  bool m_bForwardsHelp;
};
}  // namespace

CCellProSheet::CCellProSheet(int captionId, CWnd* parent, int firstPage)
    : m_nCaptionId(captionId), m_pParent(parent), m_nFirstPage(firstPage) {}

// A caption id of 0 tells DoModal to use the text given here.
CCellProSheet::CCellProSheet(std::string captionGb, CWnd* parent, int firstPage)
    : m_nCaptionId(0), m_strCaptionGb(std::move(captionGb)), m_pParent(parent), m_nFirstPage(firstPage) {}

void CCellProSheet::AddPage(CObjPropertyPage* page) {
  // Dropping null here lets the rest of the sheet use its pages unchecked. A dropped page takes no
  // index, which matters for firstPage.
  if (page != nullptr) m_pages.push_back(page);
}

int CCellProSheet::DoModal() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = Gb2312ToUtf8(m_nCaptionId != 0 ? LoadStringRes(m_nCaptionId) : m_strCaptionGb);
  // Room for the widest and the tallest page, which need not be the same one.
  CSize pageSize(0, 0);
  for (CObjPropertyPage* page : m_pages) {
    pageSize.cx = std::max(pageSize.cx, page->GetSize().cx);
    pageSize.cy = std::max(pageSize.cy, page->GetSize().cy);
  }
  for (int i = 0; i < int(m_pages.size()); ++i) {
    t.controls.push_back(DlgRadioButton(TabButton(i), m_pages[size_t(i)]->GetCaption(),
                                        DlgRect(kMargin + i * kTabWidth, kMargin, kTabWidth, kTabHeight), i == 0));
  }
  const int top = kMargin + kTabHeight + kMargin;
  for (int i = 0; i < int(m_pages.size()); ++i) {
    bool first = true;
    const std::vector<SDlgControl> controls = m_pages[size_t(i)]->Controls();
    const std::vector<int> ids = SheetIds(i, controls);
    for (size_t n = 0; n < controls.size(); ++n) {
      SDlgControl c = controls[n];
      c.id = ids[n];
      // Pages lay out their controls from their own origin; this moves them below the tabs.
      c.rect.OffsetRect(kMargin, top);
      // A radio group never runs on from the tabs or from the page before.
      if (first) c.group = true;
      first = false;
      t.controls.push_back(std::move(c));
    }
  }
  // The widest of pages, three buttons with their gaps (164) and tabs wins. Beside a page 226
  // wide, five tabs need 220 and change nothing, while six need 264 and widen the sheet.
  const int width = std::max({int(pageSize.cx), 3 * kButtonWidth + 2 * kMargin, int(m_pages.size()) * kTabWidth});
  const int right = kMargin + width;
  const int y = top + pageSize.cy + kMargin;
  // Buttons are placed from right to left, so without Apply the other two move up to the right
  // edge.
  int x = right - kButtonWidth;
  if ((m_psh.dwFlags & PSH_NOAPPLYNOW) == 0) {
    t.controls.push_back(DlgButton(kApplyButton, "应用(&A)", DlgRect(x, y, kButtonWidth, kButtonHeight)));
    x -= kButtonWidth + kMargin;
  }
  t.controls.push_back(DlgButton(IDCANCEL, "取消", DlgRect(x, y, kButtonWidth, kButtonHeight)));
  x -= kButtonWidth + kMargin;
  t.controls.push_back(DlgDefButton(IDOK, "确定", DlgRect(x, y, kButtonWidth, kButtonHeight)));
  t.size = CSize(right + kMargin, y + kButtonHeight + kMargin);

  const int first = m_nFirstPage >= 0 && m_nFirstPage < int(m_pages.size()) ? m_nFirstPage : 0;
  CSheetDialog dialog(std::move(t), m_pParent, m_pages, first, m_bForwardsHelp);
  const int result = dialog.DoModal();
  // Set after Cancel as well, so the caller has to look at the result before applying the page.
  m_pLastPage = m_pages.empty() ? nullptr : m_pages[size_t(dialog.Current())];
  return result;
}
