// Lists of equal-sized images: cut from bitmaps, drawn by index, masked.

#include <gtest/gtest.h>

#include <string>

#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/ImageList.h"

namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kPaper = RGB(10, 20, 30);

// Images 3 x 2, one colour each, whose top-left pixel is the mask colour;
// `extra` columns beyond the last whole image.
CDib Strip(std::initializer_list<COLORREF> colours, int extra = 0, int height = 2) {
  CDib dib(int(colours.size()) * 3 + extra, height, RGB(1, 1, 1));
  int x = 0;
  for (COLORREF c : colours) {
    for (int dx = 0; dx < 3; ++dx)
      for (int y = 0; y < height; ++y) dib.SetPixel(x + dx, y, c);
    dib.SetPixel(x, 0, kMask);
    x += 3;
  }
  return dib;
}

// The 3 x 2 pixels at (4, 5) after drawing the image there, row by row.
std::string Drawn(const CImageList& list, int image, bool* drew = nullptr) {
  CImageDC dc(10, 10, kPaper);
  const bool ok = list.Draw(dc, image, CPoint(4, 5));
  if (drew != nullptr) *drew = ok;
  std::string out;
  for (int y = 5; y < 7; ++y) {
    for (int x = 4; x < 7; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      out += c == kPaper ? '.' : c == kMask ? 'm' : c == RGB(200, 0, 0) ? 'r' : c == RGB(0, 200, 0) ? 'g' : '?';
    }
    out += '/';
  }
  // Nothing outside the image's rectangle.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if ((x < 4 || x >= 7 || y < 5 || y >= 7) && dc.GetPixel(x, y) != kPaper) out += '!';
  return out;
}

TEST(ImageList, CutsBitmapsIntoImagesAndDrawsThemByIndex) {
  CImageList masked;
  ASSERT_TRUE(masked.Create(3, 2, ILC_MASK));
  EXPECT_EQ(masked.GetImageSize(), CSize(3, 2));
  // Two whole images and two columns left out; the next bitmap's first image
  // follows them.
  EXPECT_EQ(masked.Add(Strip({RGB(200, 0, 0), RGB(0, 200, 0)}, 2), kMask), 0);
  EXPECT_EQ(masked.Add(Strip({RGB(0, 200, 0)}, 0, 4), kMask), 2);
  EXPECT_EQ(masked.GetImageCount(), 3);
  CImageList plain;
  ASSERT_TRUE(plain.Create(3, 2, 0));
  EXPECT_EQ(plain.Add(Strip({RGB(200, 0, 0)}), kMask), 0);

  struct SCase {
    const CImageList* list;
    int image;
    bool drawn;
    const char* pixels;
  };
  const SCase cases[] = {
      {&masked, 0, true, ".rr/rrr/"},
      {&masked, 1, true, ".gg/ggg/"},
      {&masked, 2, true, ".gg/ggg/"},  // the top rows of a taller bitmap
      {&plain, 0, true, "mrr/rrr/"},   // no mask: every pixel drawn
      {&masked, 3, false, ".../.../"},
      {&masked, -1, false, ".../.../"},
  };
  for (const SCase& c : cases) {
    bool drew = false;
    EXPECT_EQ(Drawn(*c.list, c.image, &drew), c.pixels) << c.image;
    EXPECT_EQ(drew, c.drawn) << c.image;
  }
}

TEST(ImageList, RefusesWhatHoldsNoImage) {
  CImageList unmade;
  EXPECT_EQ(unmade.Add(Strip({RGB(200, 0, 0)}), kMask), -1);
  EXPECT_EQ(unmade.GetImageSize(), CSize(0, 0));
  EXPECT_FALSE(unmade.Create(0, 2, ILC_MASK));
  EXPECT_FALSE(unmade.Create(3, -1, ILC_MASK));

  CImageList list;
  ASSERT_TRUE(list.Create(3, 2, ILC_MASK));
  EXPECT_FALSE(list.Create(4, 4, ILC_MASK));
  EXPECT_EQ(list.Add(CDib(2, 2), kMask), -1);  // narrower than an image
  EXPECT_EQ(list.Add(CDib(6, 1), kMask), -1);  // lower than an image
  EXPECT_EQ(list.Add(CDib(), kMask), -1);
  EXPECT_EQ(list.GetImageCount(), 0);
  EXPECT_EQ(Drawn(list, 0), ".../.../");
}

}  // namespace
