// The grid as a dialog's custom control, bound by the data exchange.

#include <gtest/gtest.h>

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridDialogSite.h"
#include "exchange/grid/GridInPlaceEdit.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessageLoop.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

constexpr int kGridId = 1200;

SDialogTemplate GridTemplate() {
  SDialogTemplate t;
  t.name = "TEST_IDD_GRID";
  t.caption = "grid";
  t.size = CSize(200, 120);
  t.controls.push_back(DlgCustom(kGridId, kGridWindowClass, "", DlgRect(5, 5, 190, 90)));
  t.controls.push_back(DlgDefButton(IDOK, "OK", DlgRect(140, 100, 50, 14)));
  return t;
}

class CGridDlg : public CDialog {
 public:
  CGridDlg() : CDialog(GridTemplate()) {}
  CVexelGridCtrl m_grid{4, 3, 1, 1};
  std::vector<int> notes;
  int clicks = 0;

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    m_grid.SetItemText(1, 1, "first");
    return true;
  }
  void DoDataExchange(CDataExchange& dx) override {
    CDialog::DoDataExchange(dx);
    bound = DDX_VexelGridCtrl(dx, kGridId, m_grid);
  }
  bool OnCommand(int id, int code) override {
    if (id == kGridId) {
      ++clicks;
      return true;
    }
    return CDialog::OnCommand(id, code);
  }
  bool bound = false;

 protected:
  int64_t OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY && wParam == kGridId)
      notes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return CDialog::OnControlMessage(message, wParam, lParam);
  }
};

TEST(GridDialog, TheTemplatesControlBindsAWorkingGrid) {
  ScriptedUiRunner ui;
  CGridDlg dlg;
  CPoint cell;
  ui.ExpectDialog("TEST_IDD_GRID")
      .Inspect([&](CDialog& d) {
        EXPECT_TRUE(dlg.bound);
        EXPECT_TRUE(dlg.m_grid.IsWindow());
        EXPECT_EQ(d.GetDlgControlAs<CGridDialogSite>(kGridId)->GetGrid(), &dlg.m_grid);
        CRect rect;
        ASSERT_TRUE(dlg.m_grid.GetCellRect(1, 1, &rect));
        cell = rect.CenterPoint();
        EXPECT_EQ(dlg.m_grid.GetClientRect().Size(), d.GetDlgControl(kGridId)->GetClientRect().Size());
      })
      .Mouse(kGridId, WM_LBUTTONDOWN, CPoint(0, 0))
      .Inspect([&](CDialog& d) {
        // The corner selects everything.
        EXPECT_EQ(dlg.m_grid.GetSelectedCount(), 3 * 2);
        EXPECT_EQ(d.GetFocusId(), kGridId);
      })
      .Mouse(kGridId, WM_LBUTTONUP, CPoint(0, 0))
      .Inspect([&](CDialog&) {
        CMessageLoop::Get().RunPending();
        EXPECT_EQ(dlg.clicks, 1);
        // The corner's press put the focus on the first scrollable cell.
        EXPECT_EQ(dlg.m_grid.GetFocusCell(), CCellID(1, 1));
      })
      .Mouse(kGridId, WM_LBUTTONDOWN, CPoint(0, 0))
      .Mouse(kGridId, WM_LBUTTONUP, CPoint(0, 0))
      .Inspect([&](CDialog&) {
        CMessageLoop::Get().RunPending();
        // A click on the focus cell edits it, the caret after its text.
        dlg.m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LParamFromPoint(cell));
        dlg.m_grid.SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(cell));
        ASSERT_NE(dlg.m_grid.GetInPlaceEdit(), nullptr);
        EXPECT_EQ(dlg.m_grid.GetInPlaceEdit()->GetSelStart(), 5);
        EXPECT_EQ(dlg.m_grid.GetInPlaceEdit()->GetSelEnd(), 5);
      })
      .Char(kGridId, 'z')
      .Key(kGridId, VK_RETURN)
      .Inspect([&](CDialog&) {
        CMessageLoop::Get().RunPending();
        EXPECT_EQ(dlg.m_grid.GetInPlaceEdit(), nullptr);
        EXPECT_EQ(dlg.m_grid.GetItemText(1, 1), "firstz");
        EXPECT_TRUE(dlg.m_grid.GetModified());
      })
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The second press on the corner drops the focus cell and sets it again.
  EXPECT_EQ(dlg.notes, (std::vector<int>{GVN_SELCHANGED, GVN_SELCHANGING, GVN_SELCHANGED, GVN_BEGINLABELEDIT,
                                         GVN_ENDLABELEDIT}));
  EXPECT_EQ(dlg.clicks, 3);
  EXPECT_EQ(dlg.m_grid.GetItemText(1, 1), "firstz");
}

TEST(GridDialog, ADialogWithoutTheControlBindsNothing) {
  struct CPlainDlg : CDialog {
    CPlainDlg() : CDialog([] {
      SDialogTemplate t = GridTemplate();
      t.controls.erase(t.controls.begin());
      return t;
    }()) {}
    CVexelGridCtrl grid;
    bool bound = true;
    void DoDataExchange(CDataExchange& dx) override { bound = DDX_VexelGridCtrl(dx, kGridId, grid); }
  } dlg;
  ScriptedUiRunner ui;
  ui.ExpectDialog("TEST_IDD_GRID").Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(dlg.bound);
  EXPECT_FALSE(dlg.grid.IsWindow());
}

}  // namespace
