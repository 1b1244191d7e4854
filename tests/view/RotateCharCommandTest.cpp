// The rotated character through the view: the command asks for the character
// and places it at the last press, one undo step; a double click edits it.
// Cancel and an empty text change nothing and record nothing.

#include <gtest/gtest.h>

#include "dialogs/InputRotateCharDlg.h"
#include "model/DrawTool.h"
#include "model/UndoManager.h"
#include "platform/Gb2312.h"
#include "platform/WinMessages.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/RotateChar.h"
#include "view/ViewCommandIds.h"

namespace {

// Both tests script this dialog and fill in its text field, whether the character is being
// inserted or edited.
constexpr char kDialog[] = "VEXEL_IDD_INPUT_ROTATE_CHAR_DLG";
constexpr int kEdit = CInputRotateCharDlg::kTextEdit;

// Stands in for the mouse: the insert command takes its place from the static CDrawTool::s_ptDown,
// so each construction sets it again and no press has to be sent.
struct SRotateView : SViewHost {
  SRotateView() : SViewHost(CSize(900, 700), 1, 1, 100) {
    view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
    CDrawTool::s_ptDown = CPoint(300, 400);
  }
  int ObjectCount() { return int(Sheet()->GetPage(0)->Objects().size()); }
};

TEST(RotateCharCommand, TheCommandPlacesTheFirstCharacterAtTheLastPressAsOneStep) {
  SRotateView h;
  // Later counts are compared with this one, so the test does not depend on what a new page holds.
  const int objects = h.ObjectCount();
  ScriptedUiRunner ui;
  // The scripts are queued before the commands because each dialog opens and closes within
  // SendMessage. The first command meets the cancel, the second an OK on an empty text.
  ui.ExpectDialog(kDialog).Click(IDCANCEL);
  ui.ExpectDialog(kDialog).SetText(kEdit, "").Click(IDOK);
  h.view.SendMessage(WM_COMMAND, ID_INSERT_ROTATE_CHAR);
  h.view.SendMessage(WM_COMMAND, ID_INSERT_ROTATE_CHAR);
  EXPECT_EQ(h.ObjectCount(), objects);
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 0);

  // Each of these characters takes two bytes in GB2312, so keeping the first one means keeping two
  // bytes.
  ui.ExpectDialog(kDialog).SetText(kEdit, "旋转").Click(IDOK);
  h.view.SendMessage(WM_COMMAND, ID_INSERT_ROTATE_CHAR);
  ASSERT_EQ(h.ObjectCount(), objects + 1);
  // The command leaves the new object selected, which is how the test reaches it; an object of
  // another type would give null here.
  auto* character = dynamic_cast<CRotateChar*>(h.view.GetFirstSelected());
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(Gb2312ToUtf8(character->GetText()), "旋");
  EXPECT_EQ(character->GetRect().TopLeft(), CPoint(300, 400));
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 1);
  h.view.UndoManager().Undo();
  EXPECT_EQ(h.ObjectCount(), objects);
}

TEST(RotateCharCommand, ADoubleClickEditsTheCharacterAsOneStep) {
  SRotateView h;
  ScriptedUiRunner ui;
  ui.ExpectDialog(kDialog).SetText(kEdit, "A").Click(IDOK);
  h.view.SendMessage(WM_COMMAND, ID_INSERT_ROTATE_CHAR);
  auto* character = dynamic_cast<CRotateChar*>(h.view.GetFirstSelected());
  ASSERT_NE(character, nullptr);
  // The insertion has recorded a step of its own, so the edits are measured from here and not from
  // zero.
  const int count = h.view.UndoManager().GetUndoCount();

  ui.ExpectDialog(kDialog).Click(IDCANCEL);
  character->OnLButtonDblClk(&h.view, 0, CPoint());
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count);

  // The dialog opens with the current text, still "A" after the cancelled edit.
  ui.ExpectDialog(kDialog)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(kEdit), "A"); })
      .SetText(kEdit, "转字")
      .Click(IDOK);
  character->OnLButtonDblClk(&h.view, 0, CPoint());
  EXPECT_EQ(Gb2312ToUtf8(character->GetText()), "转");
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count + 1);
  // Undo puts the text back into the same object, so the pointer taken before the edit still
  // serves.
  h.view.UndoManager().Undo();
  EXPECT_EQ(character->GetText(), "A");
}

}  // namespace
