/*
 * Checks a single character that can be turned: its defaults, its box and font after format
 * changes, drawing, the rotation handle, stored records and the context menu. The fixture's view
 * works at 254 dpi, so 16 points make a 56-pixel cell. Drawing goes to a recording DC, whose calls
 * FindCall then looks up by name. Storage is compared byte by byte with hex fixtures, and
 * FixtureChar builds the object that the newer record holds.
 */
#include <gtest/gtest.h>

#include "base/Geometry.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "platform/DC.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/RotateChar.h"

namespace {

using RotateCharTest = TextLayoutTest;  // 254 dpi: one pixel is 0.1 mm

// Gives the first call of that name or null, so the tests assert the pointer before they read its
// args.
const CDCCall* FindCall(const CRecordingDC& dc, const std::string& name) {
  for (const CDCCall& call : dc.Calls())
    if (call.name == name) return &call;
  return nullptr;
}

// The given box supplies the corner but not the size: 1 by 1 gives way to a cell of 56 by 56, as
// 16 / 72 * 254 is 56.4.
TEST_F(RotateCharTest, NewCharacterIsASixteenPointA) {
  CRotateChar fresh;
  CRotateChar placed(&m_view, CRect(100, 200, 101, 201), nullptr, "A");
  for (CRotateChar* c : {&fresh, &placed}) {
    EXPECT_EQ(c->GetText(), "A");
    EXPECT_EQ(c->GetFontName(), Gb("宋体"));
    EXPECT_EQ(c->GetFontSize(), 16);
    EXPECT_EQ(c->GetFontWeight(), 400);
    EXPECT_EQ(c->GetCharScale(), 100);
    EXPECT_EQ(c->GetEffect(), 0);
    EXPECT_TRUE(c->CanRotate());
    EXPECT_EQ(c->GetRect().Size(), CSize(56, 56));
  }
  EXPECT_EQ(placed.GetRect().TopLeft(), CPoint(100, 200));
  // Fitted, a single-byte character is half a cell wide.
  placed.RecalcRect(&m_view);
  EXPECT_EQ(placed.GetRect(), CRect(100, 200, 128, 256));
}

TEST_F(RotateCharTest, BoxAndFontFollowTheFormat) {
  CRotateChar c(&m_view, CRect(0, 0, 0, 0), nullptr, Gb("中"));
  c.SetCharScale(&m_view, 50);
  // The scale acts on the width alone: 50 % of 56 is 28.
  EXPECT_EQ(c.GetRect(), CRect(0, 0, 28, 56));
  CFont font;
  ASSERT_TRUE(c.CreateFont(&m_view, font));
  EXPECT_EQ(font.GetLogFont().lfHeight, -56);
  EXPECT_EQ(font.GetLogFont().lfWidth, 14);  // a quarter of the pixel height
  EXPECT_EQ(font.GetLogFont().lfCharSet, GB2312_CHARSET);

  c.SetAngle(-450);
  c.SetFontName(&m_view, "Arial");
  c.SetFontWeight(&m_view, 700);
  c.SetItalic(&m_view, 2);
  c.SetUnderline(&m_view, 1);
  c.SetStrikeOut(&m_view, 1);
  c.SetCharScale(&m_view, 100);
  c.SetFontSize(&m_view, -9);  // 五号: 37 high
  EXPECT_EQ(c.GetRect(), CRect(0, 0, 37, 37));
  ASSERT_TRUE(c.CreateFont(&m_view, font));
  // At a scale of 100 the width is 0, which leaves it to the font. The italic value 2 becomes 1,
  // and the charset changes with the face, since the character is still 中.
  const LOGFONT& lf = font.GetLogFont();
  EXPECT_EQ(lf.lfHeight, -37);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, -450);  // the angle as stored
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(lf.lfFaceName, "Arial");

  // Sizes below zero grow towards zero, so a step up from -9 gives -8 and a box 43 high in place
  // of 37.
  c.StepFontSize(&m_view, 1);
  EXPECT_EQ(c.GetFontSize(), -8);
  EXPECT_EQ(c.GetRect().Height(), 43);  // 小四: 4.25 mm
}

TEST_F(RotateCharTest, TakesOnlyTheFirstCharacter) {
  CRotateChar c(&m_view, CRect(0, 0, 0, 0), nullptr, "A");
  // The first character is a whole two-byte pair in Chinese text but one byte of "xy", and the box
  // is refitted to it. Empty text is ignored and leaves "x" standing.
  c.SetText(&m_view, Gb("中文"));
  EXPECT_EQ(c.GetText(), Gb("中"));
  EXPECT_EQ(c.GetRect(), CRect(0, 0, 56, 56));
  c.SetText(&m_view, "xy");
  EXPECT_EQ(c.GetText(), "x");
  EXPECT_EQ(c.GetRect(), CRect(0, 0, 28, 56));
  c.SetText(&m_view, "");
  EXPECT_EQ(c.GetText(), "x");
}

TEST_F(RotateCharTest, DrawsWithATurnedFontFromTheTurnedCorner) {
  CRotateChar c(&m_view, CRect(100, 200, 0, 0), nullptr, Gb("中"));
  c.SetFontColor(&m_view, 0x0000FF);
  c.SetAngle(-900);
  CRecordingDC dc(254);
  c.Draw(&m_view, &dc);
  const CDCCall* select = FindCall(dc, "SelectFont");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->args[0], -56);
  EXPECT_EQ(select->args[2], -900);
  const CDCCall* color = FindCall(dc, "SetTextColor");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->args[0], 0x0000FF);
  const CDCCall* text = FindCall(dc, "TextOut");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, Gb("中"));
  // The box's top-left turned a quarter back about its centre (128, 228).
  const CPoint origin = RotateRect(CRect(100, 200, 156, 256), CPoint(128, 228), 2700)[0];
  // GDI turns text about the point it is given, so the box's corner has to be turned to its new
  // place first. 3600 - 900 = 2700 is the same turn as -900.
  EXPECT_EQ(CPoint(text->args[0], text->args[1]), origin);
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));

  // Printed in black and white the colour goes; not printed, nothing is drawn.
  CRecordingDC printer(254, true);
  m_view.SetBlackPrint(true);
  c.Draw(&m_view, &printer);
  ASSERT_NE(FindCall(printer, "SetTextColor"), nullptr);
  EXPECT_EQ(FindCall(printer, "SetTextColor")->args[0], 0);
  c.SetNoPrint(1);
  CRecordingDC skipped(254, true);
  c.Draw(&m_view, &skipped);
  EXPECT_TRUE(skipped.Calls().empty());
}

TEST_F(RotateCharTest, RotationHandleTurnsInStepsOfTenDegrees) {
  CVexelData document;
  m_view.SetDocData(&document);
  CRotateChar c(&m_view, CRect(100, 100, 0, 0), nullptr, "A");
  c.RecalcRect(&m_view);
  const CPoint centre = c.GetRect().CenterPoint();
  // A point in the direction PointAngle calls 47 degrees, and one at -47.
  auto pointAt = [&](int degrees) {
    // The search asks PointAngle itself, so the test does not depend on where its zero lies or
    // which way it counts. Points near the centre are skipped, since whole pixels give only coarse
    // angles there.
    for (int dy = -200; dy <= 200; ++dy)
      for (int dx = -200; dx <= 200; ++dx)
        if (std::abs(dx) + std::abs(dy) > 100 && PointAngle(centre, CPoint(centre.x + dx, centre.y + dy)) == degrees)
          return CPoint(centre.x + dx, centre.y + dy);
    return centre;
  };
  c.MoveHandleTo(CBasicObj::kRotateHandle, pointAt(47), &m_view);
  // The angle is stored in tenths of a degree and cut towards zero: 47 gives 40 degrees, not the
  // nearer 50, and -47 gives -40.
  EXPECT_EQ(c.GetAngle(), 400);
  EXPECT_TRUE(document.IsModified());
  c.MoveHandleTo(CBasicObj::kRotateHandle, pointAt(-47), &m_view);
  EXPECT_EQ(c.GetAngle(), -400);
  // Other handles cannot stretch it.
  c.MoveHandleTo(CBasicObj::kHandleBottomRight, CPoint(900, 900), &m_view);
  EXPECT_EQ(c.GetRect(), CRect(100, 100, 128, 156));
  // Locked, or in a protected document, it does not turn.
  c.SetLock(1);
  c.MoveHandleTo(CBasicObj::kRotateHandle, pointAt(47), &m_view);
  EXPECT_EQ(c.GetAngle(), -400);
  c.SetLock(0);
  document.m_nProtectMode = kProtectFormFill;
  c.MoveHandleTo(CBasicObj::kRotateHandle, pointAt(47), &m_view);
  EXPECT_EQ(c.GetAngle(), -400);
  // The document is local and the fixture's view outlives it, so the view has to let go of it
  // here.
  m_view.SetDocData(nullptr);
}

// The character of the fixture rotate-char-2001.hex.
std::unique_ptr<CRotateChar> FixtureChar() {
  auto c = std::make_unique<CRotateChar>(nullptr, CRect(100, 200, 0, 0), nullptr, Gb("中"));
  c->SetNoPrint(1);
  c->SetAngle(450);
  c->SetFontName(nullptr, Gb("黑体"));
  c->SetFontSize(nullptr, 12);
  c->SetFontColor(nullptr, 0x0000FF);
  c->SetFontWeight(nullptr, 700);
  c->SetItalic(nullptr, 1);
  c->SetUnderline(nullptr, 1);
  c->SetCharScale(nullptr, 80);
  c->SetTextEffect(nullptr, 3);
  // Set after the size and scale, which can refit the box. 28 by 56 is not what 12 points measure,
  // about 42 high at 254 dpi, so the record holds the box as given here.
  c->SetRectDirect(100, 200, 128, 256);
  c->SetWrapType(1);
  c->SetWrapMargins(CRect(10, 20, 30, 40));
  return c;
}

TEST_F(RotateCharTest, RecordMatchesFixture) {
  CArchive out(CArchive::store);
  out.WriteObject(FixtureChar().get());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  EXPECT_EQ(bytes, LoadHexFixture("text/rotate-char-2001.hex"));

  std::unique_ptr<CRotateChar> loaded = LoadObject<CRotateChar>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetText(), Gb("中"));
  EXPECT_EQ(loaded->GetFontName(), Gb("黑体"));
  EXPECT_EQ(loaded->GetAngle(), 450);
  EXPECT_EQ(loaded->GetEffect(), 3);
  EXPECT_EQ(loaded->GetTextEffect(), 0);  // the base's slot keeps its answer
  EXPECT_EQ(loaded->GetWrapMargins(), CRect(10, 20, 30, 40));

  // A copy takes everything, the text effect too.
  std::unique_ptr<CBasicObj> copy = loaded->Clone();
  CArchive again(CArchive::store);
  again.WriteObject(copy.get());
  EXPECT_EQ(again.TakeBytes(), bytes);
  // The target starts with effect 5, so the 3 can only come from the copy.
  CRotateChar target;
  target.SetTextEffect(nullptr, 5);
  target.CopyFrom(*loaded);
  EXPECT_EQ(target.GetEffect(), 3);
}

TEST_F(RotateCharTest, OlderRecordLoadsAndStoresAsNewer) {
  const std::vector<uint8_t> old = LoadHexFixture("text/rotate-char-2000.hex");
  std::unique_ptr<CRotateChar> loaded = LoadObject<CRotateChar>(old);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetFontSize(), 16);
  EXPECT_EQ(loaded->GetAngle(), -900);
  EXPECT_EQ(loaded->GetEffect(), 0);
  EXPECT_EQ(loaded->GetWrapType(), 0);
  EXPECT_EQ(loaded->GetWrapMargins(), CRect(25, 0, 25, 0));

  CArchive out(CArchive::store);
  out.WriteObject(loaded.get());
  // The newer record is derived from the old bytes. The size is found by counting from the old
  // end, so it must be changed before the tail is added; 0x10, 0x00 is 16, low byte first. The
  // tail adds 4 + 2 + 16 bytes.
  std::vector<uint8_t> expected = old;
  expected[2] = 0xD1;                               // schema 2001
  expected[expected.size() - 28] = 0x10;            // size 16 points
  expected[expected.size() - 27] = 0x00;
  const uint8_t tail[] = {0, 0, 0, 0,               // text effect 0
                          0, 0,                     // no wrapping
                          25, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0};
  expected.insert(expected.end(), std::begin(tail), std::end(tail));
  EXPECT_EQ(out.TakeBytes(), expected);
}

TEST_F(RotateCharTest, TruncatedOrUnknownRecordsFailCleanly) {
  for (const char* fixture : {"text/rotate-char-2001.hex", "text/rotate-char-2000.hex"}) {
    const std::vector<uint8_t> bytes = LoadHexFixture(fixture);
    ExpectEveryPrefixFails<CRotateChar>(bytes);
  }
  std::vector<uint8_t> unknown = LoadHexFixture("text/rotate-char-2001.hex");
  // Only the low byte differs, as 2001 is 0x7D1 and 2002 is 0x7D2. The load must fail on the
  // schema, not on a short read.
  unknown[2] = 0xD2;  // schema 2002
  ExpectLoadFailure<CRotateChar>(unknown, CArchiveException::badSchema);
}

TEST_F(RotateCharTest, ContextMenuOffersTheProperties) {
  CRotateChar c;
  CMenuData menu;
  c.AddMenuItems(menu);
  // The size is asserted first because the next lines index the list.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].flags, MF_SEPARATOR);
  EXPECT_EQ(menu[1].id, 33158u);
  EXPECT_EQ(menu[1].text, Gb("对象属性(&O)..."));
}

}  // namespace
