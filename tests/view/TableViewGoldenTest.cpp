// The view on screen against reviewed screenshots: typed text, a line
// scrolled, a text selection. The caret is drawn over the screen's copy,
// never into the retained image.

#include <gtest/gtest.h>

#include "graphics/DrawObj.h"
#include "graphics/Line.h"
#include "model/ObjectClipboard.h"
#include "platform/DataObject.h"
#include "tests/support/GoldenImage.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

// Eight GB2312 bytes, two for each of the four characters.
constexpr char kTyped[] = "\xD6\xD0\xCE\xC4\xB1\xA8\xB8\xE6";  // 中文报告
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct SGoldenView : SViewHost {
  SGoldenView() : SViewHost(CSize(400, 300), 1, 1, 100) {
    // The click has to come before the typing: it gives the text a place in the page body, and the
    // caret starts from there.
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
    // One WM_CHAR for each byte, so a character arrives as two messages. The cast keeps bytes
    // above 0x7F from being sign-extended where char is signed.
    for (const char* p = kTyped; *p != 0; ++p) view.SendMessage(WM_CHAR, uint8_t(*p));
    RunLoop();
  }
  CRect Caret() const { return CRect(view.GetCaretPos(), view.GetCaretSize()); }
};

// Looks down the single pixel column x, from top up to but not including bottom; an empty range
// has no ink.
bool HasInk(const CDib& image, int x, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    if ((image.GetPixel(x, y) & 0xFFFFFF) != kWhite) return true;
  return false;
}

TEST(TableViewGolden, TypedTextWithTheCaretOnTheScreenCopyOnly) {
  SGoldenView h;
  const CDib& image = h.view.GetImage();
  EXPECT_TRUE(MatchesGolden(image, "view-typed"));

  ASSERT_TRUE(h.view.IsCaretVisible());
  const CRect caret = h.Caret();
  // An empty rectangle contains no point, so the inversion check below would pass without testing
  // a pixel.
  ASSERT_FALSE(caret.IsRectEmpty());
  const CDib screen = h.view.GetScreenCopy();
  int differing = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const COLORREF shown = screen.GetPixel(x, y) & 0xFFFFFF;
      const COLORREF kept = image.GetPixel(x, y) & 0xFFFFFF;
      // Under the caret each colour bit is flipped: white 0xFFFFFF must show as 0x000000.
      // Differences elsewhere are only counted, so a shifted picture gives one failure instead of
      // thousands.
      if (caret.PtInRect(CPoint(x, y)))
        EXPECT_EQ(shown, kept ^ 0xFFFFFF) << x << "," << y;
      else if (shown != kept)
        ++differing;
    }
  EXPECT_EQ(differing, 0);
  // The caret stands right of the last character: ink just before it,
  // nothing after it on its rows.
  EXPECT_TRUE(HasInk(image, caret.left - 2, caret.top, caret.bottom) ||
              HasInk(image, caret.left - 3, caret.top, caret.bottom));
  for (int x = caret.right; x < caret.right + 12; ++x) EXPECT_FALSE(HasInk(image, x, caret.top, caret.bottom)) << x;
}

TEST(TableViewGolden, ALineDownMovesTheTextUpByATenthOfTheClient) {
  SGoldenView h;
  h.view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  RunLoop();
  // A tenth of the 300-pixel client height is 30; the offset is negative as the content moves up.
  EXPECT_EQ(h.view.GetLayoutOffset().y, -30);
  EXPECT_TRUE(MatchesGolden(h.view.GetImage(), "view-line-down"));
}

TEST(TableViewGolden, ASelectionOfTheLastTwoCharacters) {
  SGoldenView h;
  // Typing left the caret at the end of the text, so each command takes in one more character to
  // its left.
  h.view.SendMessage(WM_COMMAND, ID_TEXT_SELECT_LEFT);
  h.view.SendMessage(WM_COMMAND, ID_TEXT_SELECT_LEFT);
  RunLoop();
  EXPECT_TRUE(MatchesGolden(h.view.GetImage(), "view-selection"));
}

// At 100 %, the union of the dropped objects centred on the point, selected.
TEST(TableViewGolden, ObjectsDroppedCentredOnThePoint) {
  SViewHost h(CSize(400, 300));
  // The union with the box below is (0,0)-(400,250), so its centre (200,125) is what lands on the
  // drop point.
  CLine line(h.document.get(), CRect(0, 0, 400, 200));
  CDrawObj box(h.document.get(), CRect(100, 50, 300, 250));
  box.SetShapeType(CDrawObj::kShapeEllipse);
  box.SetNoFill(nullptr, 0);
  box.SetFillColor(nullptr, RGB(200, 220, 255));
  CDataSource data;
  data.CacheData(VexelObjectClipboardFormat(), WriteObjectBlock({&line, &box}));
  ASSERT_TRUE(h.view.OnDrop(data, CPoint(200, 150)));
  RunLoop();
  EXPECT_EQ(h.view.Selection().size(), 2u);
  EXPECT_TRUE(MatchesGolden(h.view.GetImage(), "view-drop"));
}

}  // namespace
