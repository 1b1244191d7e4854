// The grid as it is seen: reviewed screenshots of its fixed cells, a focus
// cell with its semi-bold headers, a selection, a drop highlight, each kind
// of grid lines and cells with images.

#include <gtest/gtest.h>

#include <functional>

#include "platform/Dib.h"
#include "platform/ImageList.h"
#include "tests/exchange/GridFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

class GridGolden : public GridTest {
 protected:
  void Fill() {
    MakeGrid(6, 4, 1, 1, CSize(260, 130));
    const char* headings[] = {"", "Name", "Age", "Ward"};
    for (int c = 0; c < 4; ++c) grid->SetItemText(0, c, headings[c]);
    const char* names[] = {"Li", "Wang", "Zhang", "Chen", "Zhao"};
    for (int r = 1; r < 6; ++r) {
      grid->SetItemText(r, 0, std::to_string(r));
      grid->SetItemText(r, 1, names[r - 1]);
      grid->SetItemText(r, 2, std::to_string(30 + 7 * r));
      grid->SetItemText(r, 3, "CT-" + std::to_string(r));
    }
    grid->SetItemFormat(0, 1, 0x25);  // centred headings
    grid->SetItemFormat(0, 2, 0x25);
    grid->SetItemFormat(0, 3, 0x25);
  }
  // Two 12 x 12 images whose mask colour rings them: a red square and a
  // green bar.
  CImageList& CellImages() {
    if (m_images.GetImageCount() == 0) {
      constexpr COLORREF kMask = RGB(255, 0, 255);
      CDib strip(24, 12, kMask);
      for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x) {
          strip.SetPixel(x, y, RGB(0xC0, 0, 0));
          if (x >= 5 && x < 7) strip.SetPixel(12 + x, y, RGB(0, 0x80, 0));
        }
      m_images.Create(12, 12, ILC_MASK);
      m_images.Add(strip, kMask);
    }
    return m_images;
  }
  CDib Shot() {
    grid->Invalidate();
    RunLoop();
    return grid->GetImage();
  }

 private:
  CImageList m_images;
};

TEST_F(GridGolden, MatchTheReviewedScreenshots) {
  struct SCase {
    const char* golden;
    std::function<void(CVexelGridCtrl&)> setup;
  };
  const SCase cases[] = {
      {"grid-fixed-cells", [](CVexelGridCtrl&) {}},
      {"grid-focus-and-selection",
       [](CVexelGridCtrl& g) {
         g.SetSelectedRange(2, 1, 3, 2);
         g.SetFocusCell(2, 2);
       }},
      {"grid-drop-highlight",
       [](CVexelGridCtrl& g) { g.SetItemState(3, 3, g.GetItemState(3, 3) | GVIS_DROPHILITED); }},
      {"grid-lines-horizontal", [](CVexelGridCtrl& g) { g.SetGridLines(EGridLines::kHorizontal); }},
      {"grid-lines-vertical", [](CVexelGridCtrl& g) { g.SetGridLines(EGridLines::kVertical); }},
      {"grid-lines-both-coloured",
       [](CVexelGridCtrl& g) {
         g.SetGridColour(RGB(0x80, 0x80, 0x80));
         g.SetItemBkColour(1, 1, RGB(0xFF, 0xFF, 0xC0));
         g.SetItemFgColour(1, 2, RGB(0xC0, 0, 0));
       }},
      // The text beside the image; an index the list lacks shows no image
      // and leaves the text in its place.
      {"grid-cell-images",
       [this](CVexelGridCtrl& g) {
         g.SetImageList(&CellImages());
         g.SetItemImage(1, 1, 0);
         g.SetItemImage(2, 0, 1);
         g.SetItemImage(3, 1, 7);
         g.SetSelectedRange(4, 1, 4, 1);
         g.SetItemImage(4, 1, 0);
       }},
  };
  for (const SCase& c : cases) {
    Fill();
    c.setup(*grid);
    EXPECT_TRUE(MatchesGolden(Shot(), c.golden)) << c.golden;
    TearDown();
  }
}

}  // namespace
