/*
 * Checks the clipboard text helpers by placing known bytes on the clipboard through the platform
 * calls and comparing what the helpers return or append. Each clipboard test first fills or
 * empties the clipboard itself, because its content is state the tests share. Probes after the
 * helper calls check that it was closed again. A last test covers the key state query against a
 * headless window.
 */
#include <gtest/gtest.h>

#include "base/ClipboardText.h"
#include "base/KeyState.h"
#include "platform/Clipboard.h"
#include "tests/support/GbText.h"
#include "tests/support/HeadlessWindowServices.h"

namespace {

// Takes ints so that bytes such as 0xD6 need no cast, and appends them one by one, so zero bytes
// stay in the string as data.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

// Emptying first removes formats left by an earlier case. A failed ASSERT leaves just this helper,
// and the calling test runs on.
void PutOnly(unsigned format, const std::string& bytes) {
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(SetClipboardData(format, bytes));
  ASSERT_TRUE(CloseClipboard());
}

void EmptyTheClipboard() {
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
}

// CloseClipboard answers false only when the clipboard is not open.
bool ClipboardLeftOpen() { return CloseClipboard(); }

TEST(ClipboardText, PasteCells) {
  struct Case {
    const char* what;
    std::string text;
    ClipboardTabs tabs;
    // Two bytes a cell: a single-byte character is followed by 0, while a GB2312 character fills
    // both bytes.
    std::string cells;
  };
  const Case cases[] = {
      {"CRLF is one mark, tab four spaces", "x\r\ny\tz", ClipboardTabs::kAsFourSpaces,
       Bytes({'x', 0, 13, 0, 'y', 0, ' ', 0, ' ', 0, ' ', 0, ' ', 0, 'z', 0})},
      {"a kept tab", "y\tz", ClipboardTabs::kKeep, Bytes({'y', 0, 9, 0, 'z', 0})},
      {"a lone LF is dropped", "a\nb", ClipboardTabs::kKeep, Bytes({'a', 0, 'b', 0})},
      {"a lone CR is a mark", "a\rb", ClipboardTabs::kKeep, Bytes({'a', 0, 13, 0, 'b', 0})},
      {"other control bytes go, 7F stays", Bytes({'a', 1, 0x1B, 0x7F}), ClipboardTabs::kKeep,
       Bytes({'a', 0, 0x7F, 0})},
      // 中a: a two-byte character stays one cell.
      {"GB2312 characters", "\xD6\xD0" "a", ClipboardTabs::kKeep, Bytes({0xD6, 0xD0, 'a', 0})},
      {"a lead byte at the end", "a\xD6", ClipboardTabs::kKeep, Bytes({'a', 0, 0xD6, 0})},
      // A lead byte takes the next byte whatever it is, a line feed included.
      {"a lead byte before LF", "\xD6\n" "b", ClipboardTabs::kKeep, Bytes({0xD6, '\n', 'b', 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutOnly(CF_TEXT, c.text);
    std::string cells = "ab";
    EXPECT_EQ(GetClipboardTextCells(cells, c.tabs), 1);
    EXPECT_EQ(cells, "ab" + c.cells);  // appended to what was there
    EXPECT_FALSE(ClipboardLeftOpen());
  }
}

TEST(ClipboardText, NoTextAnswersZeroQuietly) {
  const unsigned object = RegisterClipboardFormat("Vexel Object");
  // A private format alone means there is content but no text, which must answer like an empty
  // clipboard: 0, with the caller's string untouched.
  PutOnly(object, "obj");
  std::string text = "kept";
  EXPECT_EQ(GetClipboardText(text), 0);
  EXPECT_EQ(text, "kept");
  std::string cells = "ab";
  EXPECT_EQ(GetClipboardTextCells(cells, ClipboardTabs::kKeep), 0);
  EXPECT_EQ(cells, "ab");
  EXPECT_FALSE(ClipboardLeftOpen());

  EmptyTheClipboard();
  EXPECT_EQ(GetClipboardText(text), 0);
  EXPECT_EQ(GetClipboardTextCells(cells, ClipboardTabs::kKeep), 0);
  EXPECT_FALSE(ClipboardLeftOpen());
}

TEST(ClipboardText, PlainTextComesBackUnchanged) {
  // 检查\r\n结果\ttab
  const std::string plain = Gb("检查\r\n结果\ttab");
  PutOnly(CF_TEXT, plain);
  std::string text;
  EXPECT_EQ(GetClipboardText(text), 1);
  EXPECT_EQ(text, plain);
  EXPECT_FALSE(ClipboardLeftOpen());
}

TEST(ClipboardText, SetTextJoinsThePrivateFormatPlacedBefore) {
  const unsigned format = RegisterClipboardFormat("Vexel FormatText");
  // The explicit length 5 keeps the zero byte and the x after it; a plain literal would end at
  // fmt.
  PutOnly(format, std::string("fmt\0x", 5));
  const std::string plain = Gb("肝脏 12mm");
  // The text is added without emptying, otherwise the private format read back below would be
  // gone.
  EXPECT_EQ(SetClipboardText(plain), 1);
  EXPECT_FALSE(ClipboardLeftOpen());
  EXPECT_EQ(GetClipboardData(format), std::string("fmt\0x", 5));
  std::string text;
  EXPECT_EQ(GetClipboardText(text), 1);
  EXPECT_EQ(text, plain);

  // Setting text again replaces only the text.
  EXPECT_EQ(SetClipboardText("second"), 1);
  EXPECT_EQ(GetClipboardData(CF_TEXT), "second");
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
}

TEST(ClipboardText, PasteOfCopiedTextRoundTrips) {
  // What the editor copies (paragraph marks as "\r\n") pastes back as the
  // same paragraphs.
  EmptyTheClipboard();
  ASSERT_EQ(SetClipboardText(Gb("第一段\r\n第二段")), 1);
  std::string cells;
  ASSERT_EQ(GetClipboardTextCells(cells, ClipboardTabs::kKeep), 1);
  // The LF after the CR is dropped, so one paragraph mark of two bytes stands between the
  // characters, which are already two bytes each.
  EXPECT_EQ(cells, Gb("第一段") + Bytes({13, 0}) + Gb("第二段"));
}

TEST(KeyState, IsKeyDownReadsTheHighBit) {
  CHeadlessWindowServices window(nullptr, CSize(10, 10));
  window.SetKeyDown(VK_CONTROL, true);
  EXPECT_TRUE(IsKeyDown(window, VK_CONTROL));
  EXPECT_FALSE(IsKeyDown(window, VK_SHIFT));
  window.SetKeyDown(VK_CONTROL, false);
  EXPECT_FALSE(IsKeyDown(window, VK_CONTROL));
}

}  // namespace
