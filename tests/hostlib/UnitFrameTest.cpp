// The unit holds the frame: it fills the unit however the host sizes it, the
// unit's properties show in it, and commands, printing and the tool bars'
// notifications take their way through it.

#include <gtest/gtest.h>

#include "dialogs/PrintDialogs.h"
#include "dialogs/PrintSettingDialogs.h"
#include "hostlib/CommandTable.h"
#include "platform/ComboBox.h"
#include "platform/MainWindow.h"
#include "platform/MessageLoop.h"
#include "platform/PrintPreviewFrame.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScriptedUiRunner.h"
#include "view/OFrame.h"
#include "view/PrintPreviewView.h"
#include "view/TableView.h"

namespace {

constexpr int kPrintPreview = 274;
constexpr int kPrintSetup = 275;

void RunCommand(int command) {
  SHostArg args[] = {CTestHost::UnitArg()};
  CommandFunctionTable()[command](nullptr, 1, args);
}

CUnitWnd* CreateStoredUnit(const std::vector<uint8_t>& stored, bool designMode) {
  return static_cast<CUnitWnd*>(::CreateUnit(stored.empty() ? nullptr : stored.data(), int32_t(stored.size()),
                                           WS_VISIBLE, nullptr, 1000, nullptr, 0, 0, 640, 480, 1, 1, nullptr,
                                           designMode ? 1 : 0));
}

TEST(UnitFrame, TheFrameFillsTheUnitAndHoldsItsViews) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  COFrame* frame = unit->GetFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetParent(), unit);
  EXPECT_EQ(frame->GetWindowRectInParent(), unit->GetClientRect());
  EXPECT_EQ(unit->GetActiveView(), frame->GetActiveTableView());
  EXPECT_EQ(unit->GetDocData(), frame->GetDocData());
  EXPECT_EQ(unit->GetActiveView()->GetEventSink(), unit);
  EXPECT_EQ(frame->SheetTabBar().GetParent(), frame);
  unit->MoveWindow(CRect(0, 0, 500, 360));
  EXPECT_EQ(frame->GetWindowRectInParent(), CRect(0, 0, 500, 360));
  // The view keeps the space the rulers and bars leave.
  const CRect view = unit->GetActiveView()->GetWindowRectInParent();
  EXPECT_GT(view.left, 0);
  EXPECT_GT(view.top, 0);
  EXPECT_LT(view.right, 500);
  EXPECT_LT(view.bottom, 360);
  unit->DestroyWindow();
}

TEST(UnitFrame, RulerAndSheetMenuPropertiesReachTheFrame) {
  struct SCase {
    bool designMode;
    int32_t hiddenThroughFrame;  // what GetPropertyValue answers after the frame hid the ruler
  } cases[] = {{false, 0}, {true, 1}};
  for (const SCase& c : cases) {
    CTestHost host;
    // Stored: the vertical ruler and the sheet menu off.
    const std::vector<uint8_t> stored = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                         1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    CUnitWnd* unit = CreateStoredUnit(stored, c.designMode);
    ASSERT_NE(unit, nullptr);
    COFrame* frame = unit->GetFrame();
    EXPECT_TRUE(frame->IsHorRulerShown()) << c.designMode;
    EXPECT_FALSE(frame->IsVerRulerShown()) << c.designMode;
    EXPECT_FALSE(frame->IsSheetMenuEnabled()) << c.designMode;
    UHostPropertyValue on{};
    on.m_int = 1;
    int32_t result = 7;
    NotifyPropertyChanged(unit, CUnitProperties::kVerRuler, &on, &result);
    NotifyPropertyChanged(unit, CUnitProperties::kWorkSheetMenu, &on, &result);
    EXPECT_TRUE(frame->IsVerRulerShown()) << c.designMode;
    EXPECT_TRUE(frame->IsSheetMenuEnabled()) << c.designMode;
    frame->ShowHorRuler(false);
    UHostPropertyValue read{};
    ASSERT_EQ(GetPropertyValue(unit, CUnitProperties::kHorRuler, &read), 1);
    EXPECT_EQ(read.m_int, c.hiddenThroughFrame) << c.designMode;
    unit->DestroyWindow();
  }
}

TEST(UnitFrame, CommandsGoThroughTheFrameOnce) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  // The frame hands an unknown command to its parent, the unit, which must
  // not hand it back.
  EXPECT_FALSE(unit->OnCmdMsg(0x7FF0, CN_COMMAND, nullptr));
  // The frame's own commands reach it through the unit.
  EXPECT_TRUE(unit->GetFrame()->IsHorRulerShown());
  unit->SendMessage(WM_COMMAND, ID_TOGGLE_HOR_RULER);
  EXPECT_FALSE(unit->GetFrame()->IsHorRulerShown());
  unit->DestroyWindow();
}

TEST(UnitFrame, PrinterSetupOpensOnceFromTheMainFrame) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  // The first unit's frame is the main window while it lives.
  EXPECT_EQ(GetMainWindow(), unit->GetFrame());
  for (const auto& run : {+[](CUnitWnd* u) { u->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP); },
                          +[](CUnitWnd*) { RunCommand(kPrintSetup); }}) {
    ScriptedUiRunner ui;
    ui.ExpectDialog(CPrintSetupDlg::kTemplateName).Click(IDCANCEL);
    run(unit);
    EXPECT_EQ(ui.Dialogs().size(), 1u);
  }
  unit->DestroyWindow();
  EXPECT_EQ(GetMainWindow(), nullptr);
}

// A unit made without stored properties prints through the settings dialog
// first, so that paper-type scaling can be chosen; the property off goes
// straight to the print dialog. F9 and Ctrl+P are both the print command.
TEST(UnitFrame, ThePrintKeysShowTheSettingsTheUnitAsksFor) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  struct SCase {
    int32_t settings;
    int vk;
    bool control;
    const char* dialog;
  } const cases[] = {
      {1, VK_F9, false, CMyPrintSetDlg::kTemplateName},
      {1, 'P', true, CMyPrintSetDlg::kTemplateName},
      {0, VK_F9, false, CPrintDlg::kTemplateName},
  };
  for (const SCase& c : cases) {
    UHostPropertyValue value{};
    value.m_int = c.settings;
    int32_t result = 0;
    NotifyPropertyChanged(unit, CUnitProperties::kPrintSetupDlg, &value, &result);
    ScriptedUiRunner ui;
    ui.ExpectDialog(c.dialog).Click(IDCANCEL);
    PressKey(*unit->GetActiveView(), c.vk, c.control);
    EXPECT_EQ(ui.Dialogs().size(), 1u) << c.dialog;
  }
  unit->DestroyWindow();
}

TEST(UnitFrame, PreviewStandsInForTheFrameUntilItCloses) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  COFrame* frame = unit->GetFrame();
  {
    // The preview is prepared as a job is: through the settings first.
    ScriptedUiRunner ui;
    ui.ExpectDialog(CMyPrintSetDlg::kTemplateName).Click(IDOK);
    RunCommand(kPrintPreview);
  }
  COCXPrintView* preview = ActivePrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(GetMainWindow(), preview->GetPreviewFrame());
  EXPECT_FALSE(frame->IsWindowVisible());
  preview->GetPreviewFrame()->RequestClose();
  CMessageLoop::Get().RunPending();
  EXPECT_EQ(ActivePrintPreview(), nullptr);
  EXPECT_EQ(GetMainWindow(), frame);
  EXPECT_TRUE(frame->IsWindowVisible());
  unit->DestroyWindow();
}

TEST(UnitFrame, AToolBarsComboReachesTheActiveView) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  CWnd toolBar;
  toolBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), unit->GetFrame(), 0xE801);
  CComboBox zoom;
  zoom.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 80, 20), &toolBar, CTableView::ID_ZOOM_COMBO);
  zoom.SetNotifyWindow(unit->GetFrame());
  for (const char* item : {"400%", "300%", "200%", "100%", "75%", "50%"}) zoom.AddString(item);
  zoom.OnUserSelect(5);
  EXPECT_EQ(unit->GetActiveView()->GetZoom(), 50);
  zoom.OnUserSelect(0);
  EXPECT_EQ(unit->GetActiveView()->GetZoom(), 400);
  toolBar.DestroyWindow();
  unit->DestroyWindow();
}

}  // namespace
