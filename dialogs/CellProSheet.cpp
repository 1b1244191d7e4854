#include "dialogs/CellProSheet.h"

#include <algorithm>

#include "dialogs/ObjPropertyPage.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"

namespace {
// The pages one below the other under their captions, and the buttons below
// them, as one dialog; the pages' control ids stay their own.
constexpr int kMargin = 7;
constexpr int kCaptionHeight = 12;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

class CSheetDialog : public CDialog {
 public:
  CSheetDialog(SDialogTemplate t, CWnd* parent, std::vector<CObjPropertyPage*> pages)
      : CDialog(std::move(t), parent), m_pages(std::move(pages)) {}

  void DoDataExchange(CDataExchange& dx) override {
    for (CObjPropertyPage* page : m_pages) page->DoDataExchange(dx);
  }

 private:
  std::vector<CObjPropertyPage*> m_pages;
};
}  // namespace

CCellProSheet::CCellProSheet(int captionId, CWnd* parent, int firstPage)
    : m_nCaptionId(captionId), m_pParent(parent), m_nFirstPage(firstPage) {}

void CCellProSheet::AddPage(CObjPropertyPage* page) {
  if (page != nullptr) m_pages.push_back(page);
}

int CCellProSheet::DoModal() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = Gb2312ToUtf8(LoadStringRes(m_nCaptionId));
  int y = kMargin;
  int width = 0;
  for (CObjPropertyPage* page : m_pages) {
    t.controls.push_back(DlgGroupBox(page->GetCaption(), DlgRect(kMargin, y, page->GetSize().cx, kCaptionHeight + page->GetSize().cy)));
    y += kCaptionHeight;
    for (SDlgControl c : page->Controls()) {
      c.rect.OffsetRect(kMargin, y);
      t.controls.push_back(std::move(c));
    }
    y += page->GetSize().cy + kMargin;
    width = std::max(width, page->GetSize().cx);
  }
  const int right = kMargin + std::max(width, 3 * kButtonWidth + 2 * kMargin);
  int x = right - kButtonWidth;
  if ((m_psh.dwFlags & PSH_NOAPPLYNOW) == 0) {
    t.controls.push_back(DlgButton(kApplyButton, "应用(&A)", DlgRect(x, y, kButtonWidth, kButtonHeight)));
    x -= kButtonWidth + kMargin;
  }
  t.controls.push_back(DlgButton(IDCANCEL, "取消", DlgRect(x, y, kButtonWidth, kButtonHeight)));
  x -= kButtonWidth + kMargin;
  t.controls.push_back(DlgDefButton(IDOK, "确定", DlgRect(x, y, kButtonWidth, kButtonHeight)));
  t.size = CSize(right + kMargin, y + kButtonHeight + kMargin);

  CSheetDialog dialog(std::move(t), m_pParent, m_pages);
  const int result = dialog.DoModal();
  // Every page is in view at once, so the page the sheet opened on is current.
  const int first = m_nFirstPage >= 0 && m_nFirstPage < int(m_pages.size()) ? m_nFirstPage : 0;
  m_pLastPage = m_pages.empty() ? nullptr : m_pages[size_t(first)];
  return result;
}
