// Fill pictures of filled objects with the real picture class: stored,
// owned, copied and painted in place of colour and hatch.
#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "model/FilledObj.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/graphics/PictureTestFiles.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The picture starts with an empty rectangle and no parent. The tests expect SetFillImage to give
// it the size of the object it fills.
std::unique_ptr<CImage> Picture(COLORREF color = RGB(0, 0, 255)) {
  return std::make_unique<CImage>(CRect(), nullptr, SolidDibmap(color));
}

// The picture must survive the round trip through the archive as part of the object's own record,
// so the checks run on the object read back and not on the one that was stored.
TEST(FillPicture, FillPictureIsStoredAndComesBackOwned) {
  {
    CObjectTestView view;
    CFilledObj obj(CRect(10, 10, 110, 60));
    obj.SetFillImage(&view, Picture());
    std::unique_ptr<CFilledObj> read = LoadObject<CFilledObj>(StoreObject(&obj));
    auto* image = DynamicDowncast<CImage>(read->GetFillImage());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetDib().Decoded(), nullptr);
    EXPECT_EQ(image->GetDib().Decoded()->GetPixel(0, 0), RGB(0, 0, 255));
    // The picture's rectangle is relative to its owner: 110 - 10 by 60 - 10 gives 100 by 50,
    // starting at (0, 0).
    EXPECT_EQ(image->GetRect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(image->GetParent(), read.get());
  }
}

TEST(FillPicture, ColourDropsThePictureAndThePictureMakesTheObjectOpaque) {
  CObjectTestView view;
  CFilledObj obj(CRect(100, 100, 300, 250));
  obj.SetFillImage(&view, Picture());
  EXPECT_EQ(obj.IsNoFill(), 0);
  ASSERT_NE(obj.GetFillImage(), nullptr);
  EXPECT_EQ(obj.GetFillImage()->GetRect(), CRect(0, 0, 200, 150));
  EXPECT_TRUE(view.document.IsModified());
  EXPECT_FALSE(view.window.Invalidations().empty());

  // Picture and colour exclude each other: setting a colour removes the picture, while a null
  // picture clears it without needing a colour.
  obj.SetFillColor(&view, kRed);
  EXPECT_EQ(obj.GetFillImage(), nullptr);
  EXPECT_EQ(obj.IsNoFill(), 0);  // the colour does not change the flag

  obj.SetFillImage(&view, Picture());
  obj.SetFillImage(&view, nullptr);
  EXPECT_EQ(obj.GetFillImage(), nullptr);
}

TEST(FillPicture, CopyTakesItsOwnPicture) {
  {
    CFilledObj source(CRect(0, 0, 100, 100));
    source.SetFillImage(nullptr, Picture(RGB(1, 2, 3)));
    source.SetHatchStyle(nullptr, HS_BDIAGONAL);
    source.SetHatchColor(nullptr, kRed);
    std::unique_ptr<CBasicObj> copy = source.Clone();
    auto* filled = DynamicDowncast<CFilledObj>(copy.get());
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(filled->GetFillImage(), nullptr);
    // The copy needs a separate picture whose parent is the copy. A shared one would keep pointing
    // at the source object.
    EXPECT_NE(filled->GetFillImage(), source.GetFillImage());
    EXPECT_EQ(filled->GetFillImage()->GetParent(), filled);
    const auto* picture = DynamicDowncast<CImage>(filled->GetFillImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(&picture->GetDib(), &DynamicDowncast<CImage>(source.GetFillImage())->GetDib());
    EXPECT_EQ(picture->GetDib().Decoded()->GetPixel(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(filled->GetHatchStyle(), HS_BDIAGONAL);
    EXPECT_EQ(filled->GetHatchColor(), kRed);
    EXPECT_EQ(filled->IsNoFill(), 0);
  }
}


TEST(FillPicture, APictureReplacesColourAndHatchInRectanglesAndStopsTheOthers) {
  CObjectTestView view;
  // At 96 dpi 254 units are 96 pixels, so the rectangle covers pixels 96 to 191. The right and
  // bottom edges at 192 stay outside, which the pixel checks below rely on.
  CFilledObj obj(CRect(254, 254, 508, 508));
  obj.SetFillImage(&view, Picture());
  obj.SetFillColor(&view, kRed);  // drops the picture; set it again
  obj.SetFillImage(&view, Picture());
  // The hatch is set after the picture and must still not show, nor may it remove the picture.
  obj.SetHatchStyle(&view, 99);
  CImageDC dc(300, 300);
  obj.FillRectangle(&view, dc);
  EXPECT_EQ(dc.GetPixel(96, 96), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(191, 191), RGB(0, 0, 255));  // the picture covers its whole rectangle
  EXPECT_EQ(dc.GetPixel(192, 192), kWhite);
  EXPECT_EQ(dc.GetPixel(95, 150), kWhite);

  CRecordingDC rec;
  rec.SetViewportOrg(3, 3);
  // Setting the origin is a recorded call itself, so the record is emptied before the shapes are
  // filled.
  rec.Clear();
  obj.FillEllipse(&view, rec);
  obj.FillRoundRect(&view, rec, 0, 0, 50, 50, 10, 10);
  const CPoint triangle[] = {{0, 0}, {254, 0}, {0, 254}};
  obj.FillPolygon(&view, rec, triangle, 3);
  // With a picture set, the ellipse, round rectangle and polygon fills must return before they
  // touch the device, leaving neither a call nor a moved origin.
  EXPECT_TRUE(rec.Calls().empty());
  EXPECT_EQ(rec.GetViewportOrg(), CPoint(3, 3));
}

}  // namespace
