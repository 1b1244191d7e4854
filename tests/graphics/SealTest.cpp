/*
 * Exercises the round seal as a container of parts: a ring, a star, characters on an upper and a
 * lower arc, and up to two bottom text boxes. BuildFromText creates the parts, the setters restyle
 * or place them again, and the part coordinates start at the seal's own corner. Prompts run along
 * two paths: copying asks the usage password through the document UI, and editing asks the edit
 * password through the seal services. Undo snapshots must bypass both prompts. The remaining tests
 * cover the records of several schemas and the drawing of the parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/DrawRect.h"
#include "graphics/GroupObj.h"
#include "graphics/Seal.h"
#include "graphics/SealServices.h"
#include "model/ModelTexts.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "tests/graphics/SealTestServices.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "text/RotateChar.h"
#include "text/TextFrame.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class SealTest : public testing::Test {
 protected:
  // A new seal as the round-seal command builds it.
  std::unique_ptr<CSeal> NewSeal(const std::string& utf8Text, CRect rect = CRect(0, 0, 390, 390)) {
    // The constructor leaves the seal without parts; BuildFromText adds them and needs the view to
    // do so.
    auto seal = std::make_unique<CSeal>(nullptr, rect);
    seal->BuildFromText(&view, Gb(utf8Text));
    return seal;
  }
  // Integer division drops a half unit, so a centre found here can be one unit off the computed
  // point. The result is in the same coordinates as the part's rectangle.
  static CPoint CentreOf(const CBasicObj& obj) {
    const CRect r = obj.GetRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Hands out the numbers, answers the edit password prompts from a script and logs the dialogs.
  // Each test has its own, so numbers and logs do not carry over.
  CTestSealServices services;
  CViewServices view;
};

TEST_F(SealTest, ANewSealHasItsRingStarAndCharactersOnTheUpperArc) {
  auto seal = NewSeal("你的公司名称");
  auto* ring = DynamicDowncast<CDrawRect>(seal->GetRing());
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->GetShape(), CDrawRect::kEllipse);
  EXPECT_EQ(ring->GetRect(), CRect(0, 0, 390, 390));
  EXPECT_EQ(ring->GetLineColor(0), kRed);
  EXPECT_EQ(ring->GetLineStyle(0), kLineHeavier);
  EXPECT_EQ(ring->IsNoFill(), 1);
  auto* star = DynamicDowncast<CDrawRect>(seal->GetStar());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->GetShape(), CDrawRect::kFivePointStar);
  // The star covers the middle half of the seal: 390 / 4 = 97.5 and 390 x 3 / 4 = 292.5, both cut
  // to whole units.
  EXPECT_EQ(star->GetRect(), CRect(97, 97, 292, 292));
  EXPECT_EQ(star->GetFillColor(), kRed);
  EXPECT_EQ(star->IsNoFill(), 0);
  EXPECT_EQ(star->GetLineStyle(0), kLineNone);
  EXPECT_EQ(ring->GetParent(), seal.get());

  const auto& chars = seal->GetChars(CSeal::Arc::kUpper);
  ASSERT_EQ(chars.size(), 6u);
  const int turns[] = {500, 300, 100, -100, -300, -500};
  for (size_t i = 0; i < chars.size(); ++i) {
    // Angles are in tenths of a degree with y pointing down, so 2700 is the top of the ring. Six
    // characters 200 apart span 1000, which centres them from 2200 to 3200. Each turn is 2700
    // minus the character's angle, so the first gets 500. With radius 150 round (195, 195), the
    // first centre is near (81, 99).
    const double theta = (2200 + 200 * int(i)) / 10.0 * std::numbers::pi / 180.0;
    // Within a unit: the arc rule works in floats.
    EXPECT_NEAR(CentreOf(*chars[i]).x, 195 + int(150 * std::cos(theta)), 1) << i;
    EXPECT_NEAR(CentreOf(*chars[i]).y, 195 + int(150 * std::sin(theta)), 1) << i;
    EXPECT_EQ(chars[i]->GetAngle(), turns[i]) << i;
    EXPECT_EQ(chars[i]->GetFontColor(), kRed);
    EXPECT_EQ(chars[i]->GetParent(), seal.get());
  }
  EXPECT_EQ(seal->GetUpperText(), Gb("你的公司名称"));
  EXPECT_EQ(seal->GetAntiForgeryNumber(), 1);
}

TEST_F(SealTest, OneCharacterSitsAtTheTopOrTheBottom) {
  auto seal = NewSeal("印");
  ASSERT_EQ(seal->GetChars(CSeal::Arc::kUpper).size(), 1u);
  // A single character has no spread and sits straight above the centre: 195 - 150 = 45. The lower
  // one sits at 195 + 150 = 345, and neither is turned.
  EXPECT_EQ(CentreOf(*seal->GetChars(CSeal::Arc::kUpper)[0]), CPoint(195, 45));
  EXPECT_EQ(seal->GetChars(CSeal::Arc::kUpper)[0]->GetAngle(), 0);
  seal->SetLowerText(&view, Gb("章"));
  ASSERT_EQ(seal->GetChars(CSeal::Arc::kLower).size(), 1u);
  EXPECT_EQ(CentreOf(*seal->GetChars(CSeal::Arc::kLower)[0]), CPoint(195, 345));
  EXPECT_EQ(seal->GetChars(CSeal::Arc::kLower)[0]->GetAngle(), 0);
}

TEST_F(SealTest, AnEmptyTextBuildsRingAndStarOnlyWithoutANumber) {
  auto seal = NewSeal("");
  EXPECT_NE(seal->GetRing(), nullptr);
  EXPECT_NE(seal->GetStar(), nullptr);
  EXPECT_TRUE(seal->GetChars(CSeal::Arc::kUpper).empty());
  // 0 marks a seal that has not been given a number; the test of the number source below shows
  // that it never collides with a real one.
  EXPECT_EQ(seal->GetAntiForgeryNumber(), 0);
}

TEST_F(SealTest, SealsBuiltOneAfterTheOtherGetDifferentNumbers) {
  EXPECT_NE(NewSeal("甲")->GetAntiForgeryNumber(), NewSeal("乙")->GetAntiForgeryNumber());
  // The system's source answers 1 to 32767, never 0.
  InstallSealServices({});
  for (int i = 0; i < 2000; ++i) {
    const int n = MakeAntiForgeryNumber();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 32767);
  }
}

TEST_F(SealTest, NewArcTextTakesTheDefaultFormatWhateverTheOldHad) {
  auto seal = NewSeal("公司");
  seal->SetUpperFace(&view, Gb("黑体"));
  seal->SetUpperSize(&view, 24);
  seal->SetUpperColor(&view, RGB(0, 0, 255));
  EXPECT_EQ(seal->GetUpperFace(), Gb("黑体"));
  EXPECT_EQ(seal->GetUpperSize(), 24);
  // Setting the text makes new characters instead of reusing the old ones, so typeface, size and
  // colour fall back to the defaults.
  seal->SetUpperText(&view, Gb("新名称"));
  EXPECT_EQ(seal->GetUpperFace(), kSongTypeface);
  EXPECT_EQ(seal->GetUpperSize(), 16);
  EXPECT_EQ(seal->GetUpperColor(), kRed);
  // The getters of an empty arc answer their defaults.
  EXPECT_EQ(seal->GetLowerSize(), -9);
  EXPECT_EQ(seal->GetLowerUnderline(), -1);
  EXPECT_EQ(seal->GetLowerWeight(), 400);
}

TEST_F(SealTest, BottomTextsComeAndGoWithTheirText) {
  auto seal = NewSeal("公司");
  seal->SetBottom1Text(&view, Gb("专用章"));
  ASSERT_NE(seal->GetBottomBox(CSeal::Bottom::kFirst), nullptr);
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kFirst)->GetRect(), CRect(0, 260, 390, 390));
  EXPECT_EQ(seal->GetBottom1Text(), Gb("专用章"));
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kFirst)->GetFontColor(), kRed);
  seal->SetBottom1Top(&view, 200);
  EXPECT_EQ(seal->GetBottom1Top(), 200);
  // An empty text removes the box itself, and the top then reads as 0.
  seal->SetBottom1Text(&view, "");
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kFirst), nullptr);
  EXPECT_EQ(seal->GetBottom1Top(), 0);
  seal->SetBottom1Text(&view, Gb("专用章"));
  // The top of 200 set earlier went away with the old box; the new one starts at the default 260
  // and reaches the bottom of the seal.
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kFirst)->GetRect(), CRect(0, 260, 390, 390));
  seal->SetBottom2Text(&view, "2");
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kSecond)->GetRect().top, 290);
  // Setters on a missing box change nothing.
  seal->SetBottom2Text(&view, "");
  // No second box exists here. The setters must neither create one nor fail, which the -9 below
  // confirms.
  seal->SetBottom2Top(&view, 10);
  seal->SetBottom2Size(&view, 20);
  EXPECT_EQ(seal->GetBottom2Size(), -9);
}

TEST_F(SealTest, TheSealColourReachesEveryPartAndANewStarIsRed) {
  auto seal = NewSeal("公司");
  seal->SetLowerText(&view, "AB");
  seal->SetBottom1Text(&view, "x");
  const COLORREF blue = RGB(0, 0, 255);
  seal->SetSealColor(&view, blue);
  EXPECT_EQ(seal->GetRing()->GetLineColor(0), blue);
  EXPECT_EQ(seal->GetStar()->GetFillColor(), blue);
  EXPECT_EQ(seal->GetUpperColor(), blue);
  EXPECT_EQ(seal->GetLowerColor(), blue);
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kFirst)->GetFontColor(), blue);
  seal->SetStar(nullptr);
  EXPECT_EQ(seal->GetStar(), nullptr);
  // MakeStar only returns a star, and SetStar puts it into the seal. It comes out red because the
  // colour set above went to the parts of that moment and is not used for new ones.
  seal->SetStar(seal->MakeStar());
  EXPECT_EQ(seal->GetStar()->GetFillColor(), kRed);
}

TEST_F(SealTest, SizeAndStarRadiusRelayTheParts) {
  auto seal = NewSeal("公司");
  seal->SetStarRadius(&view, 50);
  // The radius reaches 50 units each way from the centre at 195, giving 145 to 245.
  EXPECT_EQ(seal->GetStar()->GetRect(), CRect(145, 145, 245, 245));
  seal->SetOuterSize(&view, 500, 500);
  EXPECT_EQ(seal->GetRect(), CRect(0, 0, 500, 500));
  EXPECT_EQ(seal->GetRing()->GetRect(), CRect(0, 0, 500, 500));
  // The centre moves to 250 and the radius of 50 is kept, so the star runs from 200 to 300 and
  // does not grow with the ring.
  EXPECT_EQ(seal->GetStar()->GetRect(), CRect(200, 200, 300, 300)) << "the star is centred again";
  seal->SetUpperRadius(&view, 200);
  // Two characters stand 10 degrees to either side of the top, so radius 200 puts their centres
  // near 250 - 197 = 53. With the former radius of 150 they would be near 102, so 100 separates
  // the two cases.
  EXPECT_EQ(CentreOf(*seal->GetChars(CSeal::Arc::kUpper)[0]).y < 100, true);
  // Without ring or star the setters do nothing.
  CSeal bare(nullptr, CRect(0, 0, 390, 390));
  // The rectangle must stay as it was: with no ring to resize, the seal does not take the new size
  // either.
  bare.SetOuterSize(&view, 100, 100);
  bare.SetStarRadius(&view, 10);
  EXPECT_EQ(bare.GetRect(), CRect(0, 0, 390, 390));
}

// A seal made wider than high keeps every character on its ring: the upper
// characters above the middle, the lower ones mirrored below it.
TEST_F(SealTest, ANonSquareSealWalksTheEllipse) {
  auto seal = NewSeal("公司名称");
  seal->SetLowerText(&view, "ABC");
  seal->SetOuterSize(&view, 600, 300);
  const CPoint middle(300, 150);
  for (CSeal::Arc arc : {CSeal::Arc::kUpper, CSeal::Arc::kLower}) {
    for (const auto& c : seal->GetChars(arc)) {
      const CPoint p = CentreOf(*c);
      // The arc radius of 150 holds across, and the half height shrinks with the seal's
      // proportions: 150 x 300 / 600 = 75.
      const double a = 150, b = 150 * 300 / 600;
      const double onRing = std::pow((p.x - middle.x) / a, 2) + std::pow((p.y - middle.y) / b, 2);
      // A point on the ellipse gives exactly 1. The tolerance allows for whole-unit centres: one
      // unit of y near the top changes the sum by about 2 / 75, or 0.03.
      EXPECT_NEAR(onRing, 1.0, 0.1) << p.x << "," << p.y;
      EXPECT_TRUE(arc == CSeal::Arc::kUpper ? p.y <= middle.y : p.y >= middle.y) << p.x << "," << p.y;
    }
  }
  // A seal of no height places nothing and does not divide by zero.
  const CPoint before = CentreOf(*seal->GetChars(CSeal::Arc::kUpper)[0]);
  // The half height is a ratio of the seal's sides, so a flat seal has no usable ellipse, and the
  // characters stay where they were.
  seal->SetOuterSize(&view, 600, 0);
  EXPECT_EQ(CentreOf(*seal->GetChars(CSeal::Arc::kUpper)[0]), before);
}

TEST_F(SealTest, OffersNoHandleAndItsOwnMenu) {
  auto seal = NewSeal("公司");
  // Neither the corner nor the centre answers a handle, whether the last argument is 0 or 1, so a
  // handle drag cannot distort the ring.
  EXPECT_EQ(seal->HitTest(&view, CPoint(0, 0), 0), 0);
  EXPECT_EQ(seal->HitTest(&view, CPoint(195, 195), 1), 0);
  CMenuData menu;
  seal->AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_TRUE(menu[0].IsSeparator());
  EXPECT_EQ(menu[1].id, 33225u);
  EXPECT_EQ(menu[1].text, Gb("&E.编辑印章..."));
  EXPECT_EQ(menu[2].id, 33158u);
  EXPECT_EQ(menu[2].text, Gb("对象属性(&O)..."));
}

TEST_F(SealTest, CopyingAsksTheUsagePassword) {
  auto seal = NewSeal("公司");
  seal->SetLowerText(&view, "AB");
  seal->SetBottom1Text(&view, "x");
  seal->SetEditPassword("edit");
  // On this class the common password is the usage password. CRectSeal differs: its common
  // password is the edit password.
  seal->SetPassword("Use");
  seal->SetFieldName("Seal1");
  seal->SetUpperRadius(&view, 140);
  seal->SetLowerStep(180);
  CFakeDocumentUi ui;
  ui.promptAnswers = {false, true};
  EXPECT_EQ(seal->Clone(), nullptr) << "cancelled: nothing is copied";
  auto copy = DynamicDowncast<CSeal>(seal->Clone());
  ASSERT_TRUE(copy);
  // Two Clone calls made two prompts, so the edit password is copied without being asked for.
  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[0].caption, Gb("印章密码"));
  EXPECT_EQ(ui.prompts[0].password, "Use");
  EXPECT_EQ(copy->GetAntiForgeryNumber(), seal->GetAntiForgeryNumber());
  EXPECT_EQ(copy->GetEditPassword(), "edit");
  EXPECT_EQ(copy->GetPassword(), "Use");
  EXPECT_EQ(copy->GetUpperRadius(), 140);
  EXPECT_EQ(copy->GetLowerStep(), 180);
  EXPECT_EQ(copy->GetFieldName(), "") << "the name stays with the seal";
  EXPECT_EQ(copy->GetUpperText(), seal->GetUpperText());
  EXPECT_EQ(copy->GetLowerText(), "AB");
  EXPECT_EQ(copy->GetBottom1Text(), "x");
  // The copy needs parts of its own that point back to it. Parts shared with the original, or
  // still naming it as parent, would break once either seal is changed or destroyed.
  EXPECT_EQ(copy->GetRing()->GetParent(), copy.get());
  EXPECT_NE(copy->GetRing(), seal->GetRing());
  EXPECT_EQ(copy->GetChars(CSeal::Arc::kUpper)[0]->GetParent(), copy.get());
}

// Duplicating a container's selected children copies what may be copied
// and skips a seal whose usage password was not given.
TEST_F(SealTest, ACopyPathSkipsARefusedSeal) {
  CBasicObj container(CRect(0, 0, 2000, 2000));
  auto guarded = NewSeal("公司");
  guarded->SetPassword("use");
  // The raw pointers are taken before the objects are moved into the container, because
  // SelectChild needs them afterwards.
  CBasicObj* seal = guarded.get();
  container.AddChild(std::move(guarded));
  auto other = std::make_unique<CBasicObj>(CRect(10, 10, 20, 20));
  CBasicObj* plain = other.get();
  container.AddChild(std::move(other));
  container.SelectChild(&view, seal, 1);
  container.SelectChild(&view, plain, 1);
  CFakeDocumentUi ui;
  ui.promptAnswers = {false};
  // The seal's prompt is refused, so it has no copy; the loop must go on to the plain object,
  // making 2 + 1 = 3 children.
  container.DuplicateSelChildren(&view);
  EXPECT_EQ(container.GetChildCount(), 3) << "only the plain object was copied";
}

// A property change keeps the seal where it is: its undo snapshot asks for
// no usage password and brings back every byte.
TEST_F(SealTest, AnAttributeUndoOfAGuardedSealAsksNothingAndRestoresIt) {
  CUndoTestView undoView;
  CFakeDocumentUi ui;
  auto guarded = NewSeal("公司", CRect(100, 100, 490, 490));
  guarded->SetPassword("use");
  CSeal* seal = guarded.get();
  undoView.Form()->GetPage(0)->AddObject(&undoView, std::move(guarded), true);
  const auto before = undoView.Bytes();
  undoView.Undo().RecordAttributes(UndoMode::NewEdit, {seal});
  // A snapshot that asked and was refused would leave nothing to undo, and the count would be 0.
  ASSERT_EQ(undoView.Undo().GetUndoCount(), 1) << "the seal was not skipped";
  seal->SetSealColor(&undoView, RGB(0, 0, 255));
  seal->SetNoPrint(1);
  const auto after = undoView.Bytes();
  // Without a real difference in the bytes, the undo and redo comparison would prove nothing.
  ASSERT_NE(after, before);
  undoView.ExpectUndoRedoTwice(before, after);
  EXPECT_TRUE(ui.prompts.empty());
  // The seal is still reached through the pointer taken at the start, so undo and redo have to
  // restore its state in place and not put another object on the page.
  EXPECT_EQ(seal->GetPassword(), "use");
}

// Inside a group the same holds; the group's own copy still asks.
TEST_F(SealTest, AGroupHoldingAGuardedSealUndoesItsAttributesWithoutAsking) {
  CUndoTestView undoView;
  CFakeDocumentUi ui;
  auto group = std::make_unique<CGroupObj>(nullptr, CRect(100, 100, 490, 490));
  auto guarded = NewSeal("公司");
  guarded->SetPassword("use");
  group->AddChild(std::move(guarded));
  CGroupObj* added = group.get();
  undoView.Form()->GetPage(0)->AddObject(&undoView, std::move(group), true);
  const auto before = undoView.Bytes();
  // The snapshot reaches the seal through its group, so the child must be saved without a prompt
  // as well.
  undoView.Undo().RecordAttributes(UndoMode::NewEdit, {added});
  added->SetNoPrint(1);
  const auto after = undoView.Bytes();
  undoView.ExpectUndoRedoTwice(before, after);
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_EQ(added->GetChildCount(), 1);

  ui.promptAnswers = {false};
  // The group's copy is still made, just without the refused child, whereas a refused seal on its
  // own returns null.
  EXPECT_EQ(added->Clone()->GetChildCount(), 0) << "the refused seal is not copied";
  EXPECT_EQ(ui.prompts.size(), 1u);
}

TEST_F(SealTest, EditingAsksTheEditPasswordWithTheNumber) {
  auto seal = NewSeal("公司");
  seal->OnLButtonDblClk(&view, 0, CPoint());
  ASSERT_EQ(services.dialogs.size(), 1u) << "no password: the dialog opens at once";
  EXPECT_TRUE(services.asked.empty());
  seal->SetEditPassword("Pw");
  // The two answers belong to the next two double clicks; the first one above asked nothing
  // because no edit password was set.
  services.passwordAnswers = {false, true};
  seal->OnLButtonDblClk(&view, 0, CPoint());
  EXPECT_EQ(services.dialogs.size(), 1u) << "cancelled: no dialog";
  seal->OnLButtonDblClk(&view, 0, CPoint());
  ASSERT_EQ(services.dialogs.size(), 2u);
  ASSERT_EQ(services.asked.size(), 2u);
  EXPECT_EQ(services.asked[0].expected, "Pw");
  EXPECT_EQ(services.asked[0].number, seal->GetAntiForgeryNumber());
  const SSealDialogValues& v = services.dialogs.back();
  EXPECT_EQ(v.upperText, Gb("公司"));
  // The dialog shows whole degrees, so the step of 200 tenths appears as 20. The ring radius is
  // 390 / 2 = 195, and the star's is half its width of 195, cut to 97.
  EXPECT_EQ(v.upperSpacing, 20);
  EXPECT_EQ(v.upperRadius, 150);
  EXPECT_EQ(v.ringRadius, 195);
  EXPECT_EQ(v.starRadius, 97);
  EXPECT_EQ(v.showStar, 1);
  EXPECT_EQ(v.editPassword, "Pw");
  EXPECT_EQ(v.sealColor, kRed);
  EXPECT_EQ(v.ringStyle, kLineHeavier);
}

TEST_F(SealTest, RecordByteForByteAndBack) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/seal-2004.hex");
  auto seal = LoadObject<CSeal>(fixture);
  ASSERT_TRUE(seal);
  EXPECT_EQ(seal->GetRect(), CRect(100, 200, 490, 590));
  EXPECT_EQ(seal->GetUpperText(), "A");
  EXPECT_EQ(seal->GetChars(CSeal::Arc::kUpper)[0]->GetParent(), seal.get());
  // The character's centre here is (187, 43), while a single character placed at the default
  // radius would be centred on (195, 45). Loading therefore keeps the stored rectangle.
  EXPECT_EQ(seal->GetChars(CSeal::Arc::kUpper)[0]->GetRect(), CRect(180, 35, 194, 51)) << "not placed again";
  EXPECT_EQ(seal->GetEditPassword(), "ab");
  EXPECT_EQ(seal->GetAntiForgeryNumber(), 1234);
  EXPECT_EQ(seal->GetFieldName(), "S1");
  EXPECT_EQ(seal->GetPassword(), "Xy");
  EXPECT_EQ(StoreObject(seal.get()), fixture);
}

// The ring and star are predefined shapes and travel as their own records.
TEST_F(SealTest, ANewSealStoresItsRingAndStarAndLoadsThemBack) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/seal-2004-ring-star.hex");
  // An empty text leaves the number at 0, so the bytes do not depend on the number source and can
  // be compared with a fixed record.
  EXPECT_EQ(StoreObject(NewSeal("", CRect(100, 200, 490, 590)).get()), fixture);
  auto seal = LoadObject<CSeal>(fixture);
  ASSERT_TRUE(seal);
  auto* ring = DynamicDowncast<CDrawRect>(seal->GetRing());
  auto* star = DynamicDowncast<CDrawRect>(seal->GetStar());
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(ring->GetShape(), CDrawRect::kEllipse);
  EXPECT_EQ(ring->GetLineStyle(0), kLineHeavier);
  EXPECT_EQ(ring->GetLineColor(0), kRed);
  EXPECT_EQ(star->GetShape(), CDrawRect::kFivePointStar);
  // The seal stands at (100, 200), yet the star is stored at 97, because part rectangles are
  // relative to the seal's corner.
  EXPECT_EQ(star->GetRect(), CRect(97, 97, 292, 292));
  EXPECT_EQ(star->GetFillColor(), kRed);
  EXPECT_EQ(star->GetLineStyle(0), kLineNone);
  EXPECT_EQ(ring->GetParent(), seal.get());
  EXPECT_EQ(star->GetParent(), seal.get());
  EXPECT_EQ(StoreObject(seal.get()), fixture);
  ExpectEveryPrefixFails<CSeal>(fixture);
}

TEST_F(SealTest, TheOldestRecordLoadsWithoutItsLaterFields) {
  auto seal = LoadObject<CSeal>(LoadHexFixture("objects/seal-2000.hex"));
  ASSERT_TRUE(seal);
  EXPECT_EQ(seal->GetLock(), 1);
  EXPECT_EQ(seal->GetUpperRadius(), 120);
  EXPECT_EQ(seal->GetUpperStep(), 150);
  EXPECT_EQ(seal->GetLowerRadius(), 130);
  EXPECT_EQ(seal->GetLowerStep(), 160);
  EXPECT_EQ(seal->GetEditPassword(), "p");
  EXPECT_EQ(seal->GetAntiForgeryNumber(), 7);
  // Fields that the record does not carry must come out as their defaults: no second box, empty
  // name and password, and the standard margins.
  EXPECT_EQ(seal->GetBottomBox(CSeal::Bottom::kSecond), nullptr);
  EXPECT_EQ(seal->GetFieldName(), "");
  EXPECT_EQ(seal->GetPassword(), "");
  EXPECT_EQ(seal->GetWrapMargins(), CRect(25, 0, 25, 0));
}

TEST_F(SealTest, TruncatedAndUnknownRecordsAreRefused) {
  ExpectEveryPrefixFails<CSeal>(LoadHexFixture("objects/seal-2004.hex"));
  ExpectEveryPrefixFails<CSeal>(LoadHexFixture("objects/seal-2000.hex"));
  for (uint8_t schema : {0xCF, 0xD5}) {  // 1999 and 2005
    // The rest of the record is valid for schema 2000, so the changed schema byte is the single
    // reason for the refusal.
    std::vector<uint8_t> bytes = LoadHexFixture("objects/seal-2000.hex");
    bytes[2] = schema;
    ExpectLoadFailure<CSeal>(bytes, CArchiveException::badSchema);
  }
}

// The parts draw in the seal's own coordinates: from its corner in pixels.
TEST_F(SealTest, DrawsItsPartsFromItsCorner) {
  auto seal = NewSeal("A", CRect(254, 254, 644, 644));
  CRecordingDC dc;
  seal->Draw(&view, &dc);
  bool movedOrigin = false;
  // The seal's corner at 254 units is 96 pixels, since 254 tenths of a millimetre are one inch.
  // The search accepts any recorded call that contains the pair.
  for (const std::string& call : dc.Lines()) movedOrigin = movedOrigin || call.find("96,96") != std::string::npos;
  EXPECT_TRUE(movedOrigin) << testing::PrintToString(dc.Lines());
  bool drewText = false;
  for (const std::string& call : dc.Lines()) drewText = drewText || call.rfind("TextOut", 0) == 0;
  EXPECT_TRUE(drewText) << testing::PrintToString(dc.Lines());

  view.SetPrinting(true);
  // When printing, a seal marked this way must leave the device untouched, without even the origin
  // move that comes before its parts.
  seal->SetNoPrint(1);
  CRecordingDC printer(600, true);
  seal->Draw(&view, &printer);
  EXPECT_TRUE(printer.Calls().empty());
}

}  // namespace
