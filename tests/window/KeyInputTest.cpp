// Keys and text: virtual keys with a real lParam, the key state, typed text
// and the input method's results as code page 936 WM_CHAR bytes.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/VirtualKeys.h"
#include "platform/WndInput.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Takes the input method's result itself when it is short, as the editing
// view does, and leaves long ones to default processing.
class CImeWnd : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;
  std::vector<std::string> results;

 private:
  // Returning 0 ends the matter, so no WM_CHAR follows. Default() hands the result on to be split
  // into characters.
  LRESULT OnImeComposition(WPARAM, LPARAM lParam) {
    if (lParam & GCS_RESULTSTR) {
      const std::string result = ImmGetCompositionString(GCS_RESULTSTR);
      // The length is in bytes: 48 two-byte characters make 96 and are taken here, 49 make 98 and
      // go to default processing.
      if (result.size() < 98) {
        results.push_back(result);
        return 0;
      }
    }
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CImeWnd, CLogWnd)
  ON_MESSAGE(WM_IME_COMPOSITION, &CImeWnd::OnImeComposition)
END_MESSAGE_MAP()

class KeyInput : public testing::Test {
 protected:
  // Releases are kept out of the log, so most tests can compare presses and characters alone.
  // Clearing comes last, to drop the entries of creation and of the focus change.
  void SetUp() override {
    CreateShown(wnd, CSize(200, 100));
    wnd.quiet.push_back(WM_KEYUP);
    wnd.SetFocus();
    log.clear();
  }
  // The WM_CHAR bytes in the log.
  std::string Chars() const {
    std::string bytes;
    // An entry such as "WM_CHAR D6" has its value from position 8 on, read as hexadecimal and
    // added as one byte.
    for (const std::string& e : log)
      if (e.rfind("WM_CHAR ", 0) == 0) bytes += char(std::stoi(e.substr(8), nullptr, 16));
    return bytes;
  }
  CMessageLog log;
  CImeWnd wnd{log};
};

TEST_F(KeyInput, TypedTextBecomesCodePage936BytesLeadFirst) {
  // Key code 0 stands for text without a key, so there are characters but no WM_KEYDOWN; with a
  // real key, as below, WM_KEYDOWN comes first.
  SendKey(wnd, QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
  EXPECT_EQ(log, (CMessageLog{"WM_CHAR D6", "WM_CHAR D0"}));
  log.clear();
  SendKey(wnd, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  EXPECT_EQ(log, (CMessageLog{"WM_KEYDOWN 41", "WM_CHAR 41"}));
}

TEST_F(KeyInput, WhatTheCodePageCannotHoldIsDroppedWithABeep) {
  // The count belongs to the one message loop of the process, so it is compared with its value
  // before the key.
  const int beeps = CMessageLoop::Get().BeepCount();
  // An emoji and a Thai letter exist only as four-byte forms of the larger code page.
  SendKey(wnd, QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("a\xF0\x9F\x98\x80" "b\xE0\xB8\x81?"));
  // The question mark was typed itself; the lost characters leave nothing in their place.
  EXPECT_EQ(Chars(), "ab?");
  // Two characters were lost in this one key event, but it beeps once.
  EXPECT_EQ(CMessageLoop::Get().BeepCount(), beeps + 1);
  int dropped = 0;
  // The byte FF is not valid in UTF-8; it is skipped and counted, and the text on both sides of it
  // is kept.
  EXPECT_EQ(CWndInput::TypedTextToCp936("\xE4\xB8\xAD\xFF" "x", &dropped), "\xD6\xD0x");
  EXPECT_EQ(dropped, 1);
}

TEST_F(KeyInput, AHeldKeyRepeatsItsPressWithoutReleases) {
  // Here the releases matter, so WM_KEYUP goes back into the log that SetUp took it out of.
  wnd.quiet.erase(std::remove(wnd.quiet.begin(), wnd.quiet.end(), WM_KEYUP), wnd.quiet.end());
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
  for (QKeyEvent* e : {&press, &repeatRelease, &repeatPress, &release}) QApplication::sendEvent(WidgetOf(wnd), e);
  // The release marked as a repeat vanishes and the repeated press stays, so a held key gives two
  // presses and one release.
  EXPECT_EQ(log, (CMessageLog{"WM_KEYDOWN 25", "WM_KEYDOWN 25", "WM_KEYUP 25"}));
  // Alt alone is a system key both ways.
  log.clear();
  SendKey(wnd, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  SendKey(wnd, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(log, (CMessageLog{"WM_SYSKEYDOWN 12", "WM_SYSKEYUP 12"}));
}

TEST_F(KeyInput, CtrlAloneIsKeySeventeenWithARealLParam) {
  SendKey(wnd, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(log, (CMessageLog{"WM_KEYDOWN 11"}));
  // The state is a signed 16-bit value whose top bit means down, so a held key reads as negative.
  EXPECT_LT(wnd.GetKeyState(VK_CONTROL), 0);
  SendKey(wnd, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(wnd.GetKeyState(VK_CONTROL) & 0x8000, 0);
}

// The low word is the repeat count 1 and the scan code stands above it. For the release of A,
// 0x1E0000 + 1 gets 0x40000000 for the key having been down and 0x80000000 for going up, which is
// 0xC01E0001. Delete adds 0x01000000 as an extended key, and Alt adds 0x20000000.
TEST(KeyLParam, CarriesScanCodeExtensionContextAndTransition) {
  struct SCase {
    int vk;
    bool alt, wasDown, release;
    uint32_t lParam;
  };
  const SCase cases[] = {
      {'A', false, false, false, 0x001E0001u},      // first press
      {'A', false, true, false, 0x401E0001u},       // auto-repeat: previous state down
      {'A', false, true, true, 0xC01E0001u},        // release
      {VK_DELETE, false, false, false, 0x01530001u},  // extended key
      {'F', true, false, false, 0x20210001u},       // with Alt held
      {VK_CONTROL, false, false, false, 0x001D0001u},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(uint32_t(CWndInput::KeyLParam(c.vk, c.alt, c.wasDown, c.release)), c.lParam) << c.vk;
}

TEST_F(KeyInput, AltMakesSystemKeysAndTogglesKeepTheirLowBit) {
  SendKey(wnd, QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  EXPECT_EQ(log, (CMessageLog{"WM_SYSKEYDOWN 46", "WM_SYSCHAR 66"}));
  SendKey(wnd, QEvent::KeyRelease, Qt::Key_F, Qt::NoModifier);
  // The toggle may be on or off when the test starts, so the check is that it changed, not what it
  // became.
  const short before = wnd.GetKeyState(VK_CAPITAL) & 1;
  SendKey(wnd, QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
  SendKey(wnd, QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
  EXPECT_NE(wnd.GetKeyState(VK_CAPITAL) & 1, before);
}

TEST_F(KeyInput, ShortCommitsReachTheHandlerWhole) {
  SendCommit(wnd, QStringLiteral("中文"));
  SendCommit(wnd, QStringLiteral("a中b"));
  // The last literal is split because b is a hexadecimal digit and would otherwise be read as part
  // of the escape before it.
  EXPECT_EQ(wnd.results, (std::vector<std::string>{"\xD6\xD0\xCE\xC4", "a\xD6\xD0" "b"}));
  EXPECT_EQ(Chars(), "");
}

TEST_F(KeyInput, LongCommitsBecomeCharactersInOrderByDefaultProcessing) {
  // 60 characters of two bytes: 120 bytes, past what the handler takes.
  QString text;
  std::string expected;
  const char* const kChars[] = {"中", "文", "报", "告"};
  const char* const kBytes[] = {"\xD6\xD0", "\xCE\xC4", "\xB1\xA8", "\xB8\xE6"};
  // Four different characters in turn make a swapped, lost or repeated one show up in the
  // comparison.
  for (int i = 0; i < 60; ++i) {
    text += QString::fromUtf8(kChars[i % 4]);
    expected += kBytes[i % 4];
  }
  SendCommit(wnd, text);
  EXPECT_TRUE(wnd.results.empty());
  EXPECT_EQ(Chars(), expected);
  // A window without a handler types short commits the same way.
  CMessageLog plainLog;
  CLogWnd plain(plainLog);
  CreateShown(plain, CSize(50, 50));
  plain.SetFocus();
  plainLog.clear();
  SendCommit(plain, QStringLiteral("中文"));
  // One WM_IME_COMPOSITION is followed by a WM_IME_CHAR for each character, and its two bytes
  // arrive before the next character begins.
  EXPECT_EQ(plainLog, (CMessageLog{"WM_IME_COMPOSITION", "WM_IME_CHAR", "WM_CHAR D6", "WM_CHAR D0", "WM_IME_CHAR",
                                   "WM_CHAR CE", "WM_CHAR C4"}));
}

TEST_F(KeyInput, PreeditShowsAtTheCaretAndTheInputMethodAsksWhere) {
  wnd.CreateCaret(2, 16);
  wnd.SetCaretPos(CPoint(30, 12));
  SendCommit(wnd, QString(), QStringLiteral("zhong"));
  EXPECT_EQ(wnd.GetPreeditText(), "zhong");
  EXPECT_EQ(wnd.GetPreeditCursor(), 5);
  const QVariant rect = WidgetOf(wnd)->inputMethodQuery(Qt::ImCursorRectangle);
  // The rectangle is the caret's position with the size given to CreateCaret, which tells the
  // input method where to stand.
  EXPECT_EQ(rect.toRect(), QRect(30, 12, 2, 16));
  // The overlay is over the copy only.
  EXPECT_EQ(wnd.GetImage().GetPixel(32, 14), RGB(255, 255, 255));
  const QImage shown = WidgetOf(wnd)->grab(QRect(0, 0, 200, 100)).toImage();
  bool dark = false;
  // The scan starts at x = 32, just right of the caret that covers 30 and 31, so a dark pixel
  // cannot be the caret's. Row 20 lies within its height, 12 to 27.
  for (int x = 32; x < 80; ++x) dark = dark || qGray(shown.pixel(x, 20)) < 128;
  EXPECT_TRUE(dark);
  // The committed character takes the place of the composition: the shown text is emptied and the
  // result reaches the handler.
  SendCommit(wnd, QStringLiteral("中"));
  EXPECT_EQ(wnd.GetPreeditText(), "");
  EXPECT_EQ(wnd.results.back(), "\xD6\xD0");
}

}  // namespace
