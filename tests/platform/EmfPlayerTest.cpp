// The enhanced metafile player: mapping, objects, text, clipping, bitmaps and
// the checks on untrusted records, on the image and recording targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Dib.h"
#include "platform/EmfFile.h"
#include "platform/EmfPlayer.h"
#include "platform/EmfRecords.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"
#include "tests/platform/DcTestUtil.h"
#include "tests/support/HexFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Small metafiles written in the test, record by record: a device of 1000 x
// 1000 pixels on 250 x 250 mm (4 px/mm) and a frame of 100 x 100 pixels.
class CEmfBuilder {
 public:
  CEmfBuilder& Add(EmfRecord type, std::initializer_list<int32_t> values) {
    Bytes payload;
    for (int32_t v : values) Put(payload, uint32_t(v));
    return AddRaw(type, payload);
  }
  CEmfBuilder& AddRaw(EmfRecord type, Bytes payload) {
    while (payload.size() % 4) payload.push_back(0);
    Bytes rec;
    Put(rec, uint32_t(type));
    Put(rec, uint32_t(8 + payload.size()));
    rec.insert(rec.end(), payload.begin(), payload.end());
    m_records.push_back(rec);
    return *this;
  }
  static void Put(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  }
  static void PutFloat(Bytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put(b, v);
  }
  Bytes Build(uint32_t handles = 4) const {
    Bytes body;
    for (const Bytes& r : m_records) body.insert(body.end(), r.begin(), r.end());
    Bytes eof;
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u}) Put(eof, v);
    Bytes h;
    for (int32_t v : {1, 108, 0, 0, 99, 99, 0, 0, 2500, 2500}) Put(h, uint32_t(v));
    Put(h, kEmfSignature);
    Put(h, kEmfVersion);
    Put(h, uint32_t(108 + body.size() + eof.size()));
    Put(h, uint32_t(m_records.size() + 2));
    Put(h, handles);  // and the reserved word
    for (int32_t v : {0, 0, 0, 1000, 1000, 250, 250, 0, 0, 0, 250000, 250000}) Put(h, uint32_t(v));
    h.insert(h.end(), body.begin(), body.end());
    h.insert(h.end(), eof.begin(), eof.end());
    return h;
  }

 private:
  std::vector<Bytes> m_records;
};

void Play(CDC& dc, const Bytes& bytes, const CRect& rc) {
  CEmfFile emf;
  std::string error;
  ASSERT_TRUE(emf.Read(bytes, &error)) << error;
  PlayEnhMetaFile(dc, emf, rc);
}

// The recorded calls named so, as "Name(args)".
std::vector<std::string> CallsNamed(const CRecordingDC& dc, const std::string& name) {
  std::vector<std::string> out;
  for (const CDCCall& c : dc.Calls())
    if (c.name == name) out.push_back(c.ToString());
  return out;
}

TEST(EmfPlayer, AConvertedMetafilePlaysToThePixelsOfItsCallsMadeDirectly) {
  CWmfFile wmf;
  const Bytes file = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  ASSERT_TRUE(wmf.Read(file, nullptr));
  CImageDC played(100, 50);
  Play(played, ConvertWmfToEmf(wmf), CRect(0, 0, 100, 50));
  CImageDC direct(100, 50);
  direct.SelectObject(CBrush(kRed));
  direct.SelectStockPen(NULL_PEN);
  direct.Rectangle(0, 0, 50, 25);
  EXPECT_EQ(CountPixels(played, kRed), 49 * 24);
  for (int y = 0; y < 50; ++y) EXPECT_EQ(RowString(played, y, 0, 100, kRed), RowString(direct, y, 0, 100, kRed)) << y;
}

TEST(EmfPlayer, AMonochromePatternBrushTakesTheTextAndBackgroundColours) {
  CWmfFile wmf;
  const Bytes file = LoadHexFixture("metafile/mono-pattern-brush.wmf.hex");
  ASSERT_TRUE(wmf.Read(file, nullptr));
  CImageDC dc(16, 8);
  dc.FillSolidRect(CRect(0, 0, 16, 8), RGB(0, 0, 255));
  Play(dc, ConvertWmfToEmf(wmf), CRect(0, 0, 16, 8));
  // Red where the pattern has 0 bits, white where it has 1; the null pen
  // leaves the last column and row.
  EXPECT_EQ(RowString(dc, 0, 0, 16, kRed), ".#.#.#.#.#.#.#..");
  EXPECT_EQ(RowString(dc, 1, 0, 16, kRed), "#.#.#.#.#.#.#.#.");
  EXPECT_EQ(RowString(dc, 1, 0, 16, kWhite), ".#.#.#.#.#.#.#..");
  EXPECT_EQ(dc.GetPixel(0, 7), RGB(0, 0, 255));
}

TEST(EmfPlayer, PlaysAWindowsMadeMetafileThroughItsMappingObjectsAndClip) {
  CRecordingDC dc;
  Play(dc, LoadHexFixture("metafile/windows-made.emf.hex"), CRect(0, 0, 400, 200));
  // The 200 x 100 pixel frame over 400 x 200: a logical unit is 0.2 pixel.
  EXPECT_EQ(CallsNamed(dc, "Polygon"), std::vector<std::string>{"Polygon(0,0,80,0,0,80)"});
  EXPECT_EQ(CallsNamed(dc, "IntersectClipRect"), std::vector<std::string>{"IntersectClipRect(200,0,300,200)"});
  EXPECT_EQ(CallsNamed(dc, "Rectangle"), std::vector<std::string>{"Rectangle(160,40,360,60)"});
  const std::vector<std::string> fonts = CallsNamed(dc, "SelectFont");
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.back(), "SelectFont(-24,0,0,400,0,0,0,134,\"\xcb\xce\xcc\xe5\")");
  EXPECT_EQ(CallsNamed(dc, "ExtTextOutW"), std::vector<std::string>{"ExtTextOutW(20,100,0,20,20,40,\"CT\xe5\xae\x8b\")"});
  // Saved and restored once by the metafile, once around the whole play.
  EXPECT_EQ(CallsNamed(dc, "SaveDC").size(), 2u);
  EXPECT_EQ(CallsNamed(dc, "RestoreDC").size(), 2u);
}

TEST(EmfPlayer, DrawsTheWindowsMadeMetafileClippedToItsOwnClipAndTheCallers) {
  CImageDC dc(400, 200);
  dc.IntersectClipRect(0, 0, 400, 150);
  const COLORREF green = RGB(0, 128, 0);
  Play(dc, LoadHexFixture("metafile/windows-made.emf.hex"), CRect(0, 0, 400, 200));
  EXPECT_EQ(dc.GetPixel(10, 10), green);     // the triangle
  EXPECT_EQ(dc.GetPixel(250, 50), green);    // the rectangle inside the clip
  EXPECT_EQ(dc.GetPixel(170, 50), kWhite);   // and outside it
  // The caller's device context is as it was.
  EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_SOLID, 0, kBlack));
  EXPECT_EQ(dc.GetCurrentBrush(), CBrush(kWhite));
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 400, 150));
}

struct SMappingCase {
  const char* name;
  std::vector<std::pair<EmfRecord, std::vector<int32_t>>> setup;
  std::string expected;
};

TEST(EmfPlayer, MapsByModeExtentsAndWorldTransform) {
  const SMappingCase cases[] = {
      {"text", {}, "Rectangle(10,20,30,40)"},
      // 0.1 mm units on a 4 px/mm device, y upwards from the viewport origin.
      {"lometric", {{EmfRecord::SetMapMode, {MM_LOMETRIC}}, {EmfRecord::SetViewportOrgEx, {0, 50}}},
       "Rectangle(4,42,12,34)"},
      {"anisotropic", {{EmfRecord::SetMapMode, {MM_ANISOTROPIC}}, {EmfRecord::SetWindowExtEx, {10, 10}},
                       {EmfRecord::SetViewportExtEx, {20, 40}}}, "Rectangle(20,80,60,160)"},
      {"isotropic takes the smaller scale", {{EmfRecord::SetMapMode, {MM_ISOTROPIC}}, {EmfRecord::SetWindowExtEx, {10, 10}},
                       {EmfRecord::SetViewportExtEx, {20, 40}}}, "Rectangle(20,40,60,80)"},
      {"window origin", {{EmfRecord::SetWindowOrgEx, {5, 5}}}, "Rectangle(5,15,25,35)"},
      {"scaled window", {{EmfRecord::SetMapMode, {MM_ANISOTROPIC}}, {EmfRecord::SetWindowExtEx, {20, 40}},
                         {EmfRecord::SetViewportExtEx, {20, 40}}, {EmfRecord::ScaleWindowExtEx, {1, 2, 1, 4}}},
       "Rectangle(20,80,60,160)"},
  };
  for (const SMappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEmfBuilder b;
    for (const auto& [type, values] : c.setup) {
      Bytes payload;
      for (int32_t v : values) CEmfBuilder::Put(payload, uint32_t(v));
      b.AddRaw(type, payload);
    }
    b.Add(EmfRecord::Rectangle, {10, 20, 30, 40});
    CRecordingDC dc;
    Play(dc, b.Build(), CRect(0, 0, 100, 100));
    EXPECT_EQ(CallsNamed(dc, "Rectangle"), std::vector<std::string>{c.expected});
  }
}

TEST(EmfPlayer, AWorldTransformThatTurnsMakesFiguresPolygons) {
  Bytes turn;
  // A quarter turn: x' = -y, y' = x, then 50 right.
  for (float f : {0.0f, 1.0f, -1.0f, 0.0f, 50.0f, 0.0f}) CEmfBuilder::PutFloat(turn, f);
  CEmfBuilder b;
  b.AddRaw(EmfRecord::SetWorldTransform, turn).Add(EmfRecord::Rectangle, {10, 0, 20, 30});
  CRecordingDC dc;
  Play(dc, b.Build(), CRect(0, 0, 100, 100));
  EXPECT_TRUE(CallsNamed(dc, "Rectangle").empty());
  EXPECT_EQ(CallsNamed(dc, "Polygon"), std::vector<std::string>{"Polygon(50,10,50,20,20,20,20,10)"});
}

// Under a turned mapping the player flattens figures itself: each takes the
// steps of its size on the 64-pixel device (a curve round the whole device
// takes a few hundred), and one that misses the device is not drawn at all.
TEST(EmfPlayer, ATurnedFigureTakesTheStepsOfItsSizeOnTheDevice) {
  constexpr int kBig = 1000000;
  struct SCase {
    const char* name;
    double scale;  // of the turned world transform
    EmfRecord kind;
    std::initializer_list<int32_t> values;
    size_t mostPoints;
  } const cases[] = {
      {"rounded rectangle far past the device", 1, EmfRecord::RoundRect, {-kBig, 0, kBig, 2 * kBig, 2 * kBig, 2 * kBig}, 1024},
      {"ellipse far past the device", 1, EmfRecord::Ellipse, {-kBig, 0, kBig, 2 * kBig}, 1024},
      {"arc far past the device", 1, EmfRecord::Arc, {-kBig, 0, kBig, 2 * kBig, kBig, kBig, -kBig, kBig}, 1024},
      {"circle of 20 pixels in large units", 0.001, EmfRecord::Ellipse, {-20000, -20000, 20000, 20000}, 128},
      {"circle wholly off the device", 0.001, EmfRecord::Ellipse, {-170000, -20000, -130000, 20000}, 0},
  };
  for (const SCase& c : cases) {
    // An eighth of a turn about the device's middle.
    const double cs = c.scale * std::cos(M_PI / 4), sn = c.scale * std::sin(M_PI / 4);
    Bytes turn;
    for (double f : {cs, sn, -sn, cs, 32.0, 32.0}) CEmfBuilder::PutFloat(turn, float(f));
    CEmfBuilder b;
    b.AddRaw(EmfRecord::SetWorldTransform, turn).Add(c.kind, c.values);
    CRecordingDC dc(96, false, CSize(64, 64));
    Play(dc, b.Build(), CRect(0, 0, 100, 100));
    std::vector<int> points;
    for (const CDCCall& call : dc.Calls())
      if (call.name == "Polygon" || call.name == "Polyline") points.insert(points.end(), call.args.begin(), call.args.end());
    EXPECT_LE(points.size() / 2, c.mostPoints) << c.name;
    if (c.mostPoints == 0) continue;
    EXPECT_GE(points.size() / 2, 8u) << c.name;
    if (c.scale < 1) {
      for (size_t i = 0; i + 1 < points.size(); i += 2)
        EXPECT_NEAR(std::hypot(points[i] - 32, points[i + 1] - 32), 20, 1) << c.name << " point " << i / 2;
    }
  }
}

// A frame of no width or height is an empty picture: stretched over the
// rectangle it would scale every figure without bound.
TEST(EmfPlayer, AFrameWithoutWidthOrHeightDrawsNothing) {
  struct SCase {
    const char* name;
    size_t at;  // of the frame's field set to 0, or none
    bool draws;
  } const cases[] = {{"frame as made", 0, true}, {"no width", 32, false}, {"no height", 36, false}};
  for (const SCase& c : cases) {
    CEmfBuilder b;
    b.Add(EmfRecord::Rectangle, {10, 10, 20, 20});
    Bytes bytes = b.Build();
    if (c.at != 0) std::fill_n(bytes.begin() + long(c.at), 4, uint8_t(0));
    CRecordingDC dc;
    Play(dc, bytes, CRect(0, 0, 100, 100));
    EXPECT_EQ(CallsNamed(dc, "Rectangle").size(), c.draws ? 1u : 0u) << c.name;
  }
}

TEST(EmfPlayer, SkipsRecordsWhoseIndexesCountsOrSizesLie) {
  CEmfBuilder b;
  b.Add(EmfRecord::CreateBrushIndirect, {4, BS_SOLID, int32_t(kRed), 0})   // handle past the table
      .Add(EmfRecord::CreateBrushIndirect, {0, BS_SOLID, int32_t(kRed), 0})  // handle 0 is the metafile's own
      .Add(EmfRecord::SelectObject, {4})
      .Add(EmfRecord::SelectObject, {0})
      .Add(EmfRecord::Polygon16, {0, 0, 10, 10, 1000, 0x00000000})            // 1000 points, 1 held
      .Add(EmfRecord::PolyPolygon16, {0, 0, 10, 10, 2, 7, 3, 3, 0, 0, 0, 0})   // counts that do not add up
      .Add(EmfRecord::Rectangle, {1, 2});                                     // short
  CRecordingDC dc;
  Play(dc, b.Build(), CRect(0, 0, 100, 100));
  EXPECT_TRUE(CallsNamed(dc, "Polygon").empty());
  EXPECT_TRUE(CallsNamed(dc, "PolyPolygon").empty());
  EXPECT_TRUE(CallsNamed(dc, "Rectangle").empty());
  for (const std::string& brush : CallsNamed(dc, "SelectBrush")) EXPECT_EQ(brush.find(std::to_string(kRed)), std::string::npos);
}

TEST(EmfPlayer, BoundsSaveDCNesting) {
  CEmfBuilder b;
  for (int i = 0; i < 2 * kMaxMetafileSaveDepth; ++i) b.Add(EmfRecord::SaveDC, {});
  for (int i = 0; i < 2 * kMaxMetafileSaveDepth; ++i) b.Add(EmfRecord::RestoreDC, {-1});
  b.Add(EmfRecord::Rectangle, {0, 0, 10, 10});
  CRecordingDC dc;
  Play(dc, b.Build(), CRect(0, 0, 100, 100));
  EXPECT_EQ(CallsNamed(dc, "SaveDC").size(), size_t(kMaxMetafileSaveDepth) + 1);
  EXPECT_EQ(CallsNamed(dc, "Rectangle").size(), 1u);
  // Every level the metafile saved is gone again.
  EXPECT_EQ(dc.SaveDC(), 1);
}

// A 2 x 1 24-bit bitmap as a StretchDIBits record: blue then red.
Bytes StretchDibRecord(int32_t height) {
  Bytes p;
  for (int32_t v : {0, 0, -1, -1, 10, 10, 0, 0, 2, 1, 80, 40, 120, 8, 0, int32_t(SRCCOPY), 20, 10})
    CEmfBuilder::Put(p, uint32_t(v));
  for (int32_t v : {40, 2, height}) CEmfBuilder::Put(p, uint32_t(v));
  for (int32_t v : {0x00180001, 0, 8, 0, 0, 0, 0}) CEmfBuilder::Put(p, uint32_t(v));
  for (uint8_t v : {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00}) p.push_back(v);
  return p;
}

TEST(EmfPlayer, DrawsEmbeddedBitmapsOnlyWhenTheBitmapReaderTakesThem) {
  CImageDC dc(40, 40);
  CEmfBuilder good;
  good.AddRaw(EmfRecord::StretchDIBits, StretchDibRecord(1));
  Play(dc, good.Build(), CRect(0, 0, 100, 100));
  EXPECT_EQ(RowString(dc, 12, 8, 32, RGB(0, 0, 255)), "..##########............");
  EXPECT_EQ(RowString(dc, 12, 8, 32, kRed), "............##########..");
  // A header that claims more rows than the pixels hold draws nothing.
  CImageDC lying(40, 40);
  CEmfBuilder bad;
  bad.AddRaw(EmfRecord::StretchDIBits, StretchDibRecord(9));
  Play(lying, bad.Build(), CRect(0, 0, 100, 100));
  EXPECT_EQ(CountNot(lying, kWhite), 0);
}

TEST(EmfPlayer, ARegionClipNeverReachesPastTheCallersClip) {
  Bytes rgn;
  for (int32_t v : {48, RGN_COPY, 32, 1, 1, 16, 0, 0, 100, 100, 0, 0, 100, 100}) CEmfBuilder::Put(rgn, uint32_t(v));
  CEmfBuilder b;
  b.AddRaw(EmfRecord::ExtSelectClipRgn, rgn)
      .Add(EmfRecord::SelectObject, {int32_t(kEmfStockObject | BLACK_BRUSH)})
      .Add(EmfRecord::Rectangle, {0, 0, 100, 100});
  CImageDC dc(100, 100);
  dc.IntersectClipRect(0, 0, 50, 100);
  Play(dc, b.Build(), CRect(0, 0, 100, 100));
  EXPECT_EQ(dc.GetPixel(40, 50), kBlack);
  EXPECT_EQ(dc.GetPixel(60, 50), kWhite);
}

}  // namespace
