// The tool bar's format combos: each handler takes its value from the combo
// that sent the notification, wherever the focus lies; and the font report
// the host hears when the caret or the selection moves.

#include <gtest/gtest.h>

#include "model/BasicObj.h"
#include "platform/ComboBox.h"
#include "platform/Gb2312.h"
#include "tests/view/RecordingViewSink.h"
#include "tests/view/ViewHost.h"

namespace {

// An object that keeps the face and size code it is given.
class CFontKeeper : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  void SetFontName(CViewServices*, std::string face) override { m_face = std::move(face); }
  std::string GetFontName() const override { return m_face; }
  void SetFontSize(CViewServices*, int sizeCode) override { m_size = sizeCode; }
  int GetFontSize() const override { return m_size; }
  std::string m_face = "Arial";
  int m_size = 12;
};

struct SComboView : SViewHost {
  SComboView() : SViewHost(CSize(400, 300), 3, 1, 25) {
    view.SetEventSink(&sink);
    keeper.SetRect(CRect(100, 100, 300, 300));
  }
  // A combo on a tool bar beside the view, telling the view.
  std::unique_ptr<CComboBox> Combo(UINT id, std::initializer_list<std::string> utf8Items,
                                   DWORD style = CBS_DROPDOWNLIST) {
    auto combo = std::make_unique<CComboBox>();
    combo->Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 80, 20), &toolBar, id);
    combo->SetNotifyWindow(&view);
    for (const std::string& item : utf8Items) combo->AddString(Utf8ToGb2312(item));
    return combo;
  }
  void SelectKeeper() { view.Select(&keeper, false); }
  CWnd toolBar;
  CRecordingSink sink;
  CFontKeeper keeper;
  bool toolBarMade = toolBar.Create(WS_VISIBLE, CRect(0, 0, 300, 30), nullptr, 0);
};

TEST(TableViewCombos, FontSizeItemsAreNamedSizesThenPoints) {
  SComboView h;
  std::initializer_list<std::string> items = {"初号", "小初", "一号", "小一", "二号", "小二", "三号", "小三", "四号",
                                              "小四", "五号", "小五", "六号", "小六", "七号", "10.5", "abc",  "0"};
  const std::unique_ptr<CComboBox> sizes = h.Combo(CTableView::ID_FONT_SIZE_COMBO, items);
  struct SCase {
    int index;
    int expected;  // 12: unchanged
  } const cases[] = {{14, -14}, {0, 0}, {15, 10}, {16, 12}, {17, 12}, {9, -9}};
  for (const SCase& c : cases) {
    h.SelectKeeper();
    h.keeper.m_size = 12;
    h.host.SetFocus();  // the focus elsewhere changes nothing
    sizes->OnUserSelect(c.index);
    EXPECT_EQ(h.keeper.m_size, c.expected) << c.index;
  }
  h.view.Selection().clear();
}

TEST(TableViewCombos, FontNameFromTheSendingComboAndTheFocusBackToTheView) {
  SComboView h;
  const std::unique_ptr<CComboBox> faces = h.Combo(CTableView::ID_FONT_NAME_COMBO, {"宋体", "黑体"}, CBS_DROPDOWN);
  h.SelectKeeper();
  faces->SetFocus();
  faces->OnUserSelect(1);
  EXPECT_EQ(h.keeper.m_face, Utf8ToGb2312("黑体"));
  EXPECT_EQ(CWnd::GetFocus(), &h.view);

  // Read-only documents take no format.
  h.document->m_nProtectMode = 1;
  faces->OnUserSelect(0);
  EXPECT_EQ(h.keeper.m_face, Utf8ToGb2312("黑体"));
  h.view.Selection().clear();
}

TEST(TableViewCombos, ZoomItemsGivePercentsOrFits) {
  SComboView h;
  const std::unique_ptr<CComboBox> zoom = h.Combo(
      CTableView::ID_ZOOM_COMBO, {"400%", "300%", "200%", "100%", "75%", "50%", "25%", "10%", "页宽", "整页", "双页"});
  zoom->OnUserSelect(7);
  EXPECT_EQ(h.view.GetZoom(), 10);
  EXPECT_EQ(h.view.GetZoomMode(), 6);  // several pages fit across
  zoom->OnUserSelect(8);
  EXPECT_EQ(h.view.GetZoomMode(), 2);
  EXPECT_EQ(h.view.GetZoom(), MulDiv(400 - 9, 100, 794));
  zoom->OnUserSelect(0);
  EXPECT_EQ(h.view.GetZoom(), 400);
  zoom->OnUserSelect(10);
  EXPECT_EQ(h.view.GetZoomMode(), 5);
}

TEST(TableViewCombos, TheFontReportNamesTheSelectionOrTheDefault) {
  SComboView h;
  // The selection tool current, nothing selected.
  h.SelectKeeper();
  h.view.Selection().clear();
  h.view.ReportSelFont();
  EXPECT_EQ(h.sink.events, (std::vector<std::string>{"font " + Utf8ToGb2312("宋体"), "size -9"}));
  h.sink.events.clear();
  h.SelectKeeper();
  h.view.ReportSelFont();
  EXPECT_EQ(h.sink.events, (std::vector<std::string>{"font Arial", "size 12"}));
  h.view.Selection().clear();
}

}  // namespace
