/*
 * Checks the text effect painters in two ways. A recording device context keeps the list of calls,
 * from which the helpers pick positions, clips, colours and counts in drawing order; an image
 * context keeps pixels, from which BoxOf finds where a colour landed. Tests that set up a
 * recording context first clear its list before painting when they compare the whole list or the
 * colours, so that the setup calls do not count. DrawRunText, which chooses a painter by effect
 * code, is tested beside the painters themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "text/RunDraw.h"
#include "text/TextEffects.h"

namespace {

// Where one text output went: origin and clip rectangle.
struct Output {
  int x, y;
  // Stays a default CRect when the recorded call carries no clip rectangle.
  CRect clip;
  bool operator==(const Output&) const = default;
};

// Keeps the drawing order, which the tests rely on to tell the copies beneath from the text above.
// Calls recorded as TextOut are passed over.
std::vector<Output> TextOutputs(const CRecordingDC& dc) {
  std::vector<Output> out;
  for (const CDCCall& c : dc.Calls()) {
    if (c.name != "ExtTextOut") continue;
    CRect clip;
    // Arguments 3 to 6 are the clip; a shorter list is not read past its end.
    if (c.args.size() >= 7) clip = CRect(c.args[3], c.args[4], c.args[5], c.args[6]);
    out.push_back({c.args[0], c.args[1], clip});
  }
  return out;
}

// Lists each colour change in order, so a painter that puts the old colour back shows it as the
// last entry.
std::vector<COLORREF> ColoursSet(const CRecordingDC& dc) {
  std::vector<COLORREF> out;
  for (const CDCCall& c : dc.Calls())
    if (c.name == "SetTextColor") out.push_back(COLORREF(c.args[0]));
  return out;
}

int CountCalls(const CRecordingDC& dc, const std::string& name) {
  return int(std::count_if(dc.Calls().begin(), dc.Calls().end(), [&](const CDCCall& c) { return c.name == name; }));
}

// The bounding box of the pixels of one colour.
CRect BoxOf(const CDC& dc, int width, int height, COLORREF color) {
  // Starts turned inside out. If the colour is nowhere, right stays -1 and left stays at the
  // width, which is what the checks of right against left catch.
  CRect box(width, height, -1, -1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (dc.GetPixel(x, y) == color) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        // Right and bottom are exclusive: a single pixel at (3, 4) gives the box (3, 4, 4, 5).
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

const CRect kClip(0, 0, 200, 120);
const int kAdv[2] = {30, 30};

TEST(TextEffectsTest, ShadowOffsetGrowsWithTheHeight) {
  // The offset has a floor: height 90 gives 5 and 36 gives 2, but 10 and even 0 still give 2, so
  // the shadow never hides exactly beneath the text.
  struct Row {
    int height, offset;
  } rows[] = {{36, 2}, {90, 5}, {10, 2}, {0, 2}};
  for (const Row& r : rows) {
    CRecordingDC dc;
    dc.SetTextColor(0x123456);
    // Drops the colour change just made from the list; the context still has the colour, which the
    // painter must put back.
    dc.Clear();
    DrawShadowText(dc, 10, 20, ETO_CLIPPED, &kClip, "Ab", 2, kAdv, r.height);
    // The clip travels with the copy. At height 90 the shadow goes to (15, 25) with the clip (5,
    // 5, 205, 125).
    CRect moved = kClip;
    moved.OffsetRect(r.offset, r.offset);
    EXPECT_EQ(TextOutputs(dc), (std::vector<Output>{{10 + r.offset, 20 + r.offset, moved}, {10, 20, kClip}}))
        << r.height;
    EXPECT_EQ(ColoursSet(dc), (std::vector<COLORREF>{kShadowShade, 0x123456}));
  }
}

TEST(TextEffectsTest, RaisedAndEngravedCopiesTrailOnePixelApart) {
  struct Row {
    bool raised;
    int height;
    std::vector<int> steps;  // offsets of the shade copies, in drawing order
  } rows[] = {
      {true, 99, {1}}, {true, 150, {3, 2, 1}}, {false, 99, {-1}}, {false, 150, {-3, -2, -1}}, {true, 0, {1}},
  };
  // The farthest copy comes first, so nearer ones and finally the text cover it. Raised at height
  // 150 draws at (53, 43), (52, 42), (51, 41) and then (50, 40); engraved mirrors this to the
  // upper left.
  for (const Row& r : rows) {
    CRecordingDC dc;
    if (r.raised) DrawRaisedText(dc, 50, 40, ETO_CLIPPED, &kClip, "Ab", 2, kAdv, r.height, kDarkShade);
    else DrawEngravedText(dc, 50, 40, ETO_CLIPPED, &kClip, "Ab", 2, kAdv, r.height, kLightShade);
    std::vector<Output> expected;
    for (int s : r.steps) {
      CRect moved = kClip;
      moved.OffsetRect(s, s);
      expected.push_back({50 + s, 40 + s, moved});
    }
    expected.push_back({50, 40, kClip});
    EXPECT_EQ(TextOutputs(dc), expected) << (r.raised ? "raised " : "engraved ") << r.height;
    // The shade is set once for all its copies. The closing 0 is the text colour of a context on
    // which none was set.
    EXPECT_EQ(ColoursSet(dc), (std::vector<COLORREF>{r.raised ? kDarkShade : kLightShade, 0}));
  }
}

TEST(TextEffectsTest, ShadowAndRaisedCopiesOnTheImage) {
  struct Row {
    int effect, height;
    COLORREF shade;
    int dx;
  } rows[] = {{1, 90, kShadowShade, 5}, {4, 99, kLightShade, 1}, {6, 99, kLightShade, -1}};
  for (const Row& r : rows) {
    CImageDC dc(160, 120);
    dc.SelectObject(CFont::Create(-60, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
    // With an opaque background the later outputs would paint over the shade copies beneath them.
    dc.SetBkMode(TRANSPARENT);
    const CRect clip(0, 0, 160, 120);
    DrawRunText(dc, 40, 20, 100, r.height, ETO_CLIPPED, &clip, "I", 1, nullptr, r.effect);
    const CRect text = BoxOf(dc, 160, 120, 0);
    const CRect shade = BoxOf(dc, 160, 120, r.shade);
    ASSERT_GT(text.right, text.left) << r.effect;
    ASSERT_GT(shade.right, shade.left) << r.effect;
    // The text covers most of its shade copy, so the comparison uses the two edges on the side the
    // copy is moved to.
    if (r.dx > 0) {
      EXPECT_EQ(shade.right, text.right + r.dx) << r.effect;
      EXPECT_EQ(shade.bottom, text.bottom + r.dx) << r.effect;
    } else {
      EXPECT_EQ(shade.left, text.left + r.dx) << r.effect;
      EXPECT_EQ(shade.top, text.top + r.dx) << r.effect;
    }
  }
}

TEST(TextEffectsTest, HollowTextWithoutAdvancesIsPlainText) {
  CRecordingDC dc;
  DrawHollowText(dc, 5, 6, ETO_CLIPPED, &kClip, "Ab", 2, nullptr);
  // Without advances there is no path and no clip: one plain TextOut at the given position is the
  // whole drawing.
  ASSERT_EQ(dc.Lines().size(), 1u);
  EXPECT_EQ(dc.Calls()[0].name, "TextOut");
  EXPECT_EQ(dc.Calls()[0].args, (std::vector<int>{5, 6}));

  CImageDC image(100, 80);
  image.SelectObject(CFont::Create(-50, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
  image.SetTextColor(RGB(0, 0, 255));
  DrawHollowText(image, 10, 10, 0, nullptr, "H", 1, nullptr);
  // BoxOf gives a right edge of -1 when no blue pixel exists, so this proves that something was
  // painted in the text colour.
  EXPECT_GT(BoxOf(image, 100, 80, RGB(0, 0, 255)).right, 0);
}

TEST(TextEffectsTest, HollowTextOutlinesEachCharacter) {
  CRecordingDC dc;
  dc.SetTextColor(0x00FF00);
  dc.Clear();
  // The literal is split before B because a hex escape would otherwise take the B as another
  // digit.
  const std::string text = "A\xD6\xD0" "B";  // A, 中, B and a dangling lead byte
  const int adv[5] = {10, 12, 13, 9, 7};
  DrawHollowText(dc, 3, 4, ETO_CLIPPED, &kClip, (text + "\xD6").c_str(), 5, adv);
  std::vector<std::string> names;
  for (const CDCCall& c : dc.Calls()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SelectPen", "BeginPath", "ExtTextOut", "ExtTextOut", "ExtTextOut",
                                             "EndPath", "StrokeAndFillPath", "SelectPen"}));
  // Advances are counted per byte, and a two-byte character takes both of its own: 3, then 3 + 10
  // = 13, then 13 + 12 + 13 = 38. The lead byte without a partner, which would stand at 47, is not
  // output.
  std::vector<int> xs;
  for (const Output& o : TextOutputs(dc)) xs.push_back(o.x);
  EXPECT_EQ(xs, (std::vector<int>{3, 13, 38}));

  // On the image the outline is in the text colour and the null brush leaves
  // the inside alone.
  CImageDC image(120, 90);
  image.SelectObject(CFont::Create(-70, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
  image.SetTextColor(RGB(255, 0, 0));
  image.SelectStockBrush(NULL_BRUSH);
  const int one[1] = {60};
  DrawHollowText(image, 10, 5, 0, nullptr, "O", 1, one);
  const CRect box = BoxOf(image, 120, 90, RGB(255, 0, 0));
  ASSERT_GT(box.right, box.left);
  EXPECT_EQ(image.GetPixel((box.left + box.right) / 2, (box.top + box.bottom) / 2), RGB(255, 255, 255));
}

TEST(TextEffectsTest, ThreeDLayerCounts) {
  struct Row {
    CRect cell;
    bool front;
    int layers;
  } rows[] = {
      {CRect(0, 0, 20, 20), true, 5},   // 3 layers computed, at least 5
      {CRect(0, 0, 40, 60), true, 9},
      {CRect(0, 0, 0, 60), true, 0},    // zero width
      {CRect(10, 0, 0, 60), true, 0},   // turned over
      {CRect(0, 0, 40, 0), true, 0},
      {CRect(0, 0, 40, 60), false, 0},  // no front brush
  };
  const CBrush white(RGB(255, 255, 255));
  for (const Row& r : rows) {
    CRecordingDC dc;
    dc.SelectObject(CFont::Create(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
    dc.Clear();
    Draw3DText(dc, "A", r.cell, RGB(255, 0, 0), r.front ? &white : nullptr, 3);
    // Each layer strokes and fills its path once, so these calls count the layers.
    EXPECT_EQ(CountCalls(dc, "StrokeAndFillPath"), r.layers) << r.cell.Height();
    if (r.layers == 0) {
      // A refused cell leaves no trace at all, not even a pen or brush selection.
      EXPECT_TRUE(dc.Calls().empty());
    }
  }
}

TEST(TextEffectsTest, ThreeDCharacterOfNoOutlineDrawsNothing) {
  CRecordingDC dc;
  const CBrush white(RGB(255, 255, 255));
  Draw3DText(dc, " ", CRect(0, 0, 30, 40), 0, &white, 3);
  EXPECT_EQ(CountCalls(dc, "StrokeAndFillPath"), 0);
  // GetPath answers -1 when the context holds no finished path, so nothing is left over for a
  // later painter.
  EXPECT_EQ(dc.GetPath(nullptr, nullptr), -1);
}

TEST(TextEffectsTest, ThreeDExtrudesTowardsTheLowerRight) {
  // The grey ground lets the white of the front brush be told from the background.
  CImageDC dc(140, 140, RGB(200, 200, 200));
  dc.SelectObject(CFont::Create(-60, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
  const CBrush white(RGB(255, 255, 255));
  const CRect cell(20, 20, 80, 80);
  Draw3DText(dc, "H", cell, RGB(0, 0, 255), &white, 3);  // 9 layers
  const CRect blue = BoxOf(dc, 140, 140, RGB(0, 0, 255));
  ASSERT_GT(blue.right, blue.left);
  // The outline keeps the glyph's bearings from the cell's top-left corner
  // and reaches its right and bottom edges; the layers behind stand 8 pixels
  // further out.
  EXPECT_GE(blue.left, cell.left);
  EXPECT_GE(blue.top, cell.top);
  // Nine layers stand one pixel apart, so the last is 8 further out: 80 + 8 = 88.
  EXPECT_EQ(blue.right, cell.right + 8);
  EXPECT_EQ(blue.bottom, cell.bottom + 8 + 1);
  const CRect face = BoxOf(dc, 140, 140, RGB(255, 255, 255));
  ASSERT_GT(face.right, face.left);
  EXPECT_LT(face.right, cell.right);
}

TEST(TextEffectsTest, WarpTextPathFitsTheOutlineBetweenTheEdges) {
  CRecordingDC dc;
  dc.SelectObject(CFont::Create(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
  const int w = 50;
  std::vector<CPoint> top, bottom;
  for (int j = 0; j < w; ++j) {
    // The edges hold one point per pixel column, here x from 100 to 149, and the outline is fitted
    // between them.
    top.push_back(CPoint(100 + j, 40));
    bottom.push_back(CPoint(100 + j, 120));
  }
  ASSERT_EQ(WarpTextPath(dc, top.data(), bottom.data(), w, w, "W"), 1);
  std::vector<CPoint> points;
  std::vector<BYTE> types;
  // The warped path stays in the context, ready for the caller to read or paint.
  ASSERT_GT(dc.GetPath(&points, &types), 0);
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  for (const CPoint& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_GE(minX, 100);
  EXPECT_EQ(maxX, 100 + w - 1);
  EXPECT_GE(minY, 40);
  EXPECT_EQ(maxY, 120);
  // The close flag may be combined with a point type, so it is masked off before comparing.
  EXPECT_EQ(types.front() & ~PT_CLOSEFIGURE, PT_MOVETO);
  EXPECT_TRUE(types.back() & PT_CLOSEFIGURE);

  EXPECT_EQ(WarpTextPath(dc, nullptr, bottom.data(), 0, w, "W"), 0);
  EXPECT_EQ(WarpTextPath(dc, top.data(), bottom.data(), w, w, ""), 0);
}

TEST(TextEffectsTest, PathExtent) {
  const CPoint negative[] = {{-5, -3}, {-1, -9}};
  EXPECT_EQ(GetPathExtent(negative, 2), CSize(0, 0));
  // The extent is the largest x and y measured from the origin, not the width of the points: 12
  // and 7 here, where a bounding box would be 17 by 16.
  const CPoint mixed[] = {{-5, 7}, {12, -9}, {3, 4}};
  EXPECT_EQ(GetPathExtent(mixed, 3), CSize(12, 7));
  EXPECT_EQ(GetPathExtent(nullptr, 3), CSize(0, 0));
}

TEST(TextEffectsTest, EffectCodesWithoutAPainterDrawNothing) {
  // Unknown codes do not fall back to plain text; code 0 below is the one that draws it, once and
  // unmoved.
  for (int effect : {8, 9, -1, 100}) {
    CRecordingDC dc;
    DrawRunText(dc, 0, 0, 60, 30, ETO_CLIPPED, &kClip, "Ab", 2, kAdv, effect);
    EXPECT_TRUE(dc.Calls().empty()) << effect;
  }
  CRecordingDC plain;
  DrawRunText(plain, 4, 5, 60, 30, ETO_CLIPPED, &kClip, "Ab", 2, kAdv, 0);
  EXPECT_EQ(TextOutputs(plain), (std::vector<Output>{{4, 5, kClip}}));
}

TEST(TextEffectsTest, ThreeDRunDrawsEachCharacterInItsCell) {
  CRecordingDC dc;
  dc.SelectObject(CFont::Create(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, "Arial"));
  dc.Clear();
  const int adv[3] = {20, 0, 20};  // the middle character has no width
  DrawRunText(dc, 0, 0, 60, 20, ETO_CLIPPED, &kClip, "AIB", 3, adv, 2);
  EXPECT_EQ(CountCalls(dc, "StrokeAndFillPath"), 10);  // 5 layers for A and for B
}

}  // namespace
