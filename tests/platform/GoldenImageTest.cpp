// The golden screenshots' own machinery: PNG files that read back to the same
// pixels, refused when cut short or damaged, and the first differing pixel.

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/support/PngImage.h"

namespace {

CDib Gradient() {
  CDib image(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) image.SetPixel(x, y, RGB(x * 40, y * 60, (x * y) % 256));
  return image;
}

TEST(GoldenImage, PngReadsBackTheSamePixelsAndRefusesDamage) {
  const CDib image = Gradient();
  const std::vector<uint8_t> png = EncodePng(image);
  CDib back;
  std::string error;
  ASSERT_TRUE(DecodePng(png, &back, &error)) << error;
  CPoint at;
  EXPECT_FALSE(FirstDifference(back, image, &at));

  std::vector<uint8_t> cut(png.begin(), png.end() - 20);
  EXPECT_FALSE(DecodePng(cut, &back, &error));
  std::vector<uint8_t> flipped = png;
  flipped[40] ^= 0x55;  // inside the pixel data: its checksum no longer holds
  EXPECT_FALSE(DecodePng(flipped, &back, &error));
  EXPECT_FALSE(DecodePng({'P', 'N', 'G'}, &back, &error));
}

TEST(GoldenImage, FirstDifferenceIsTheFirstPixelRowByRow) {
  const CDib image = Gradient();
  CDib other = image;
  other.SetPixel(5, 3, RGB(1, 2, 3));
  other.SetPixel(2, 4, RGB(1, 2, 3));
  CPoint at;
  ASSERT_TRUE(FirstDifference(other, image, &at));
  EXPECT_EQ(at, CPoint(5, 3));
  EXPECT_TRUE(FirstDifference(CDib(7, 4), image, &at));
}

}  // namespace
