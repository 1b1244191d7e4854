// Typing into the body text through the view: character pairs, the input
// method's result, characters from the host, protection, and the key
// combinations that are text commands.

#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "tests/view/ViewHost.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

struct STypingView : SViewHost {
  STypingView() : SViewHost(CSize(900, 700), 1, 1, 100) {
    // A click into the body puts the caret there.
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  }
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  std::string Text() { return Gb2312ToUtf8(Tool().GetDocText(&view)); }
  void Type(const char* gb) {
    for (const char* p = gb; *p != 0; ++p) view.SendMessage(WM_CHAR, uint8_t(*p));
  }
};

TEST(TableViewTyping, CharacterPairsAndHostCharactersBecomeOneCellEach) {
  STypingView h;
  ASSERT_TRUE(h.view.IsTextMode());
  h.Type("\xD6\xD0");  // 中
  h.Type("a");
  h.view.SendMessage(CTableView::kMessageInsertChar, 0xCE, 0xC4);  // 文
  EXPECT_EQ(h.Text().substr(0, 7), "中a文");
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 6);
}

TEST(TableViewTyping, ReadOnlyRefusesEveryWayOfTyping) {
  STypingView h;
  h.document->m_nProtectMode = 1;
  h.Type("ab");
  h.view.SendMessage(CTableView::kMessageInsertChar, 0xCE, 0xC4);
  h.view.InsertText(std::string("x\0", 2));
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 0);
}

TEST(TableViewTyping, ShiftArrowsAndCtrlKeysAreTextCommands) {
  STypingView h;
  h.Type("abcd");
  h.view.SendMessage(WM_COMMAND, ID_TEXT_MOVE_TO_DOC_START);
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 0);
  h.view.SendMessage(WM_COMMAND, ID_TEXT_SELECT_RIGHT);
  h.view.SendMessage(WM_COMMAND, ID_TEXT_SELECT_RIGHT);
  EXPECT_EQ(Gb2312ToUtf8(h.Tool().GetSelectedText(&h.view)), "ab");
  h.view.SendMessage(WM_COMMAND, ID_TEXT_MOVE_TO_DOC_END);
  EXPECT_EQ(h.Tool().GetCaretIndex(&h.view), 8);
  h.view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  EXPECT_EQ(Gb2312ToUtf8(h.Tool().GetSelectedText(&h.view)).substr(0, 4), "abcd");
  h.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
}

}  // namespace

namespace {

// With the text tool the caret is kept in view, not its page-tall column:
// a visible caret scrolls nothing, one above the client area comes back
// just below the top edge.
TEST(TableViewTyping, EnsureVisibleTargetsTheCaret) {
  STypingView h;
  h.view.MoveWindow(CRect(0, 0, 900, 400));
  RunLoop();
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  h.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  const int caretY = h.view.GetCaretPos().y;
  ASSERT_GT(caretY, 0);
  ASSERT_LT(caretY, 400);
  h.view.EnsureVisible(nullptr);
  EXPECT_EQ(h.view.GetLayoutOffset().y, 0);

  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (400 << 16));
  ASSERT_EQ(h.view.GetLayoutOffset().y, -400);
  h.view.EnsureVisible(nullptr);
  const int caretTop = caretY + h.view.GetLayoutOffset().y;
  EXPECT_EQ(caretTop, 3 + 5);
}

}  // namespace
