/*
 * Runs the drawing commands on a test view and checks which tool is chosen afterwards. The choice
 * lives in two places, the process-wide CDrawTool::s_nKind and the view's current tool, and a
 * command has to set both. Under protection a command is still taken but the tool stays. The
 * regular polygon first asks for its number of sides, kept in COutCirPoly::s_nToolSides. Both
 * statics outlive a test, so they are put back at its end.
 */
#include <gtest/gtest.h>

#include "dialogs/DrawToolCommands.h"
#include "dialogs/PolygonNumDlg.h"
#include "graphics/OutCirPoly.h"
#include "model/DrawTool.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The commands choose among the tools the composition registered; the
// chosen kind is the process's, so each test leaves none behind.
struct SPendingKindReset {
  // A destructor, so the kind is reset even when a failing ASSERT leaves the test early.
  ~SPendingKindReset() { CDrawTool::s_nKind = 0; }
};

TEST(DrawToolCommands, EachCommandSelectsItsKindUnlessProtected) {
  SPendingKindReset reset;
  CObjectTestView view;
  struct Case {
    UINT command;
    int kind;
  };
  // Kind 0 comes last, after others were chosen, so reaching it is a real change and not the
  // starting state.
  const Case cases[] = {{2863, 1}, {2864, 2}, {2884, 8}, {33114, 12}, {33161, 15}, {33183, 23}, {2861, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(RunDrawToolCommand(&view, c.command));
    EXPECT_EQ(CDrawTool::s_nKind, c.kind) << c.command;
    ASSERT_NE(view.GetCurrentTool(), nullptr);
    EXPECT_EQ(view.GetCurrentTool()->m_nKind, c.kind) << c.command;
  }
  EXPECT_FALSE(RunDrawToolCommand(&view, 33158));
  // Tools of these kinds are registered, yet none of the commands listed leads to them. Kind 5,
  // checked after the loop, has no tool.
  for (const int kind : {6, 7, 9}) {
    bool reached = false;
    for (const UINT command : {2861u, 2863u, 33075u, 33134u, 33162u, 33176u, 33183u})
      reached = reached || ToolKindOfCommand(command) == kind;
    EXPECT_FALSE(reached) << "kind " << kind;
    EXPECT_NE(CDrawTool::FindTool(kind), nullptr) << "still reachable by FindTool";
  }
  EXPECT_EQ(CDrawTool::FindTool(5), nullptr);

  view.document.m_nProtectMode = kProtectReadOnly;
  CDrawTool* before = view.GetCurrentTool();
  // Returns true because the command is recognised, although it selects nothing here.
  EXPECT_TRUE(RunDrawToolCommand(&view, 2864));
  EXPECT_EQ(view.GetCurrentTool(), before);
  RunDrawToolCommand(&view, 33162);  // no dialog either
}

TEST(DrawToolCommands, TheSelectionCommandIsEnabledOnlyForTheSelectionKind) {
  SPendingKindReset reset;
  CObjectTestView view;
  EXPECT_TRUE(IsDrawToolCommandEnabled(2861));
  SelectPolyLineTool(&view);
  EXPECT_EQ(CDrawTool::s_nKind, 13);
  EXPECT_FALSE(IsDrawToolCommandEnabled(2861));
  EXPECT_TRUE(IsDrawToolCommandEnabled(2864));
}

TEST(DrawToolCommands, TheRegularPolygonAsksForItsSides) {
  SPendingKindReset reset;
  CObjectTestView view;
  ScriptedUiRunner ui;
  COutCirPoly::s_nToolSides = COutCirPoly::kDefaultToolSides;
  // 101 is one past the upper limit: the message appears, the dialog stays open and then takes 8.
  ui.ExpectDialog(CPolygonNumDlg::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemInt(CPolygonNumDlg::kSidesEdit), 5);
        EXPECT_FALSE(d.HasControl(IDCANCEL));
      })
      .SetText(CPolygonNumDlg::kSidesEdit, "101")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 3 和 100 之间的整数。")
      .SetText(CPolygonNumDlg::kSidesEdit, "8")
      .Click(IDOK);
  RunDrawToolCommand(&view, 33162);
  EXPECT_EQ(COutCirPoly::s_nToolSides, 8);
  EXPECT_EQ(view.GetCurrentTool()->m_nKind, 16);

  // Closed without OK: the count stays and the tool is still selected; the
  // dialog opens with 5 again.
  view.SetCurrentTool(nullptr);
  ui.ExpectDialog(CPolygonNumDlg::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemInt(CPolygonNumDlg::kSidesEdit), 5); })
      .SetText(CPolygonNumDlg::kSidesEdit, "4")
      .Close();
  RunDrawToolCommand(&view, 33162);
  EXPECT_EQ(COutCirPoly::s_nToolSides, 8);
  // The current tool was cleared before this run, so kind 16 shows the command selected it again.
  EXPECT_EQ(view.GetCurrentTool()->m_nKind, 16);
  COutCirPoly::s_nToolSides = COutCirPoly::kDefaultToolSides;
}

}  // namespace
