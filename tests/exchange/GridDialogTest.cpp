// The grid as a dialog's custom control, bound by the data exchange.

#include <gtest/gtest.h>

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridDialogSite.h"
#include "exchange/grid/GridInPlaceEdit.h"
#include "exchange/grid/GridSiteBars.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessageLoop.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Runs a CVexelGridCtrl inside a modal dialog, with a script of mouse, key and inspection steps
// that plays while DoModal runs. The template supplies a custom control, and DDX_VexelGridCtrl
// binds the dialog's grid member to it during the data exchange. The dialog logs the grid's
// notification codes and counts its click commands, and the tests compare both once the dialog has
// closed. Scripts are laid down before DoModal and capture locals by reference, so those locals
// have to outlive the call.
constexpr int kGridId = 1200;

SDialogTemplate GridTemplate() {
  SDialogTemplate t;
  t.name = "TEST_IDD_GRID";
  t.caption = "grid";
  t.size = CSize(200, 120);
  // The grid control has to stay first in the list: the test of a dialog without it erases the
  // first entry.
  t.controls.push_back(DlgCustom(kGridId, kGridWindowClass, "", DlgRect(5, 5, 190, 90)));
  t.controls.push_back(DlgDefButton(IDOK, "OK", DlgRect(140, 100, 50, 14)));
  return t;
}

class CGridDlg : public CDialog {
 public:
  CGridDlg() : CDialog(GridTemplate()) {}
  // Four rows and three columns with one fixed of each leave 3 by 2 scrollable cells. The grid is
  // a member that exists before its window, so a test can size it before DoModal.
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
    // The result of the latest exchange is kept, so a test can tell whether the control was found.
    bound = DDX_VexelGridCtrl(dx, kGridId, m_grid);
  }
  bool OnCommand(int id, int code) override {
    if (id == kGridId) {
      // The grid's clicks arrive as commands under the control's id; they are counted and not
      // passed on to the base.
      ++clicks;
      return true;
    }
    return CDialog::OnCommand(id, code);
  }
  bool bound = false;

 protected:
  // The notification is only noted here; the base class still handles it.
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
        // The template control is a CGridDialogSite, a window of its own that holds the grid.
        EXPECT_EQ(d.GetDlgControlAs<CGridDialogSite>(kGridId)->GetGrid(), &dlg.m_grid);
        CRect rect;
        ASSERT_TRUE(dlg.m_grid.GetCellRect(1, 1, &rect));
        // Kept for a later step, which sends its clicks straight to the grid, in whose client
        // coordinates this point lies.
        cell = rect.CenterPoint();
        EXPECT_EQ(dlg.m_grid.GetClientRect().Size(), d.GetDlgControl(kGridId)->GetClientRect().Size());
      })
      .Mouse(kGridId, WM_LBUTTONDOWN, CPoint(0, 0))
      .Inspect([&](CDialog& d) {
        // The corner selects everything.
        EXPECT_EQ(dlg.m_grid.GetSelectedCount(), 3 * 2);
        // The dialog reports the focus under the control's id.
        EXPECT_EQ(d.GetFocusId(), kGridId);
      })
      .Mouse(kGridId, WM_LBUTTONUP, CPoint(0, 0))
      .Inspect([&](CDialog&) {
        // Pending messages are run first, so the click command has arrived before it is counted.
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
        // "first" has five characters, so a selection from 5 to 5 is a bare caret at the end,
        // where the typed z lands.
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
  // Two clicks on the corner and one on the cell.
  EXPECT_EQ(dlg.clicks, 3);
  EXPECT_EQ(dlg.m_grid.GetItemText(1, 1), "firstz");
}

TEST(GridDialog, ItsBarsBesideTheCellsScrollTheGrid) {
  ScriptedUiRunner ui;
  CGridDlg dlg;
  // So many rows and columns cannot fit the control, so both bars must show.
  dlg.m_grid.SetRowCount(60);
  dlg.m_grid.SetColumnCount(12);
  CGridSiteBars::SLayout bar;
  SCROLLINFO info;
  auto pos = [&] {
    // Besides giving the position, each call refreshes info, whose page and range the checks below
    // use.
    dlg.m_grid.GetScrollInfo(SB_VERT, &info);
    return info.nPos;
  };
  ui.ExpectDialog("TEST_IDD_GRID")
      .Inspect([&](CDialog& d) {
        ASSERT_TRUE(dlg.m_grid.IsScrollBarShown(SB_VERT));
        ASSERT_TRUE(dlg.m_grid.IsScrollBarShown(SB_HORZ));
        bar = CGridSiteBars::Layout(dlg.m_grid, SB_VERT);
        EXPECT_EQ(bar.bar.right, d.GetDlgControl(kGridId)->GetClientRect().right);
        // The bar starts where the cells end, so it covers none of them.
        EXPECT_EQ(bar.bar.left, dlg.m_grid.GetGridClientRect().right);
        EXPECT_EQ(bar.thumb.top, bar.lineUp.bottom);
      })
      .Inspect([&](CDialog& d) {
        const int row = dlg.m_grid.GetRowHeight(1);
        auto press = [&](CPoint p) {
          d.UserMouse(kGridId, WM_LBUTTONDOWN, p);
          d.UserMouse(kGridId, WM_LBUTTONUP, p);
        };
        press(bar.lineDown.CenterPoint());
        // One press on the arrow scrolls by one row's height in pixels.
        EXPECT_EQ(pos(), row);
        press(bar.lineUp.CenterPoint());
        EXPECT_EQ(pos(), 0);
        // This point lies in the track just above the lower arrow and below the thumb, so the
        // press scrolls a whole page.
        press(CPoint(bar.bar.CenterPoint().x, bar.lineDown.top - 1));
        EXPECT_EQ(pos(), int(info.nPage));
        // The thumb dragged to the end of the track: the last position.
        bar = CGridSiteBars::Layout(dlg.m_grid, SB_VERT);
        d.UserMouse(kGridId, WM_LBUTTONDOWN, bar.thumb.CenterPoint());
        // The drag goes 50 pixels past the bar's end to show that the position is held at its
        // limit.
        d.UserMouse(kGridId, WM_MOUSEMOVE, CPoint(bar.thumb.CenterPoint().x, bar.bar.bottom + 50), MK_LBUTTON);
        d.UserMouse(kGridId, WM_LBUTTONUP, CPoint(bar.thumb.CenterPoint().x, bar.bar.bottom + 50));
        // The last position still shows a full page: with a maximum of 99 and a page of 10 it
        // would be 90.
        EXPECT_EQ(pos(), info.nMax - int(info.nPage) + 1);
        EXPECT_TRUE(dlg.m_grid.IsCellVisible(59, 1));
        // Presses on the bars are no clicks on cells.
        EXPECT_EQ(dlg.m_grid.GetSelectedCount(), 0);
        EXPECT_EQ(dlg.m_grid.GetFocusCell(), CCellID());
      })
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(GridDialog, ADialogWithoutTheControlBindsNothing) {
  struct CPlainDlg : CDialog {
    CPlainDlg() : CDialog([] {
      SDialogTemplate t = GridTemplate();
      t.controls.erase(t.controls.begin());
      return t;
    }()) {}
    CVexelGridCtrl grid;
    // Starts true, so the false expected at the end must come from the exchange.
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
