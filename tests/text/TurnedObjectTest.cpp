/*
 * Runs the same checks on two kinds of turned text objects, made through a list of factories, and
 * then stores both with a plain single-row text in a document and loads them again. The handle
 * test compares hit results and handle positions before and after a quarter turn. The outline test
 * compares the pixels drawn in a headless window with the box computed from geometry. Angles count
 * in tenths of a degree, so 900 is a quarter turn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/Geometry.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/Dib.h"
#include "tests/support/HeadlessWindowServices.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/RotateChar.h"
#include "text/RotateRow.h"
#include "text/SingleRowText.h"

namespace {

// What the rotated row and the rotated character share: turned handles of
// which only the rotation handle answers, and a turned move outline.
class TurnedObjectTest : public TextLayoutTest {
 protected:
  // The factory gives each test a fresh object, and the name tells in a failure message which kind
  // went wrong.
  struct Kind {
    const char* name;
    std::function<std::unique_ptr<CBasicObj>(CViewServices*)> make;
  };
  static std::vector<Kind> Kinds() {
    return {
        {"rotated row", [](CViewServices* v) { return std::make_unique<CRotateRow>(v, CRect(100, 100, 300, 160)); }},
        {"rotated character",
         [](CViewServices* v) {
           auto obj = std::make_unique<CRotateChar>(v, CRect(100, 100, 0, 0), nullptr, "A");
           obj->RecalcRect(v);  // 28 x 56: a quarter turn shows
           return obj;
         }},
    };
  }
};

TEST_F(TurnedObjectTest, OnlyTheRotationHandleAnswers) {
  for (const Kind& kind : Kinds()) {
    std::unique_ptr<CBasicObj> obj = kind.make(&m_view);
    const CRect box = obj->GetRect();
    const CPoint centre = box.CenterPoint();
    // The rotation handle lies level with the centre on the right edge. For the row, 200 wide and
    // 60 high, the centre is (200, 130) and the handle (300, 130).
    const int half = box.Width() / 2;
    EXPECT_EQ(obj->HitTest(&m_view, CPoint(box.left, box.top), 1), 0) << kind.name;
    EXPECT_EQ(obj->HitTest(&m_view, CPoint(box.right, box.bottom), 1), 0) << kind.name;
    EXPECT_EQ(obj->HitTest(&m_view, CPoint(centre.x + half, centre.y), 1), CBasicObj::kRotateHandle) << kind.name;

    // A quarter turn takes the corners and the rotation handle along.
    obj->SetAngle(900);
    bool visible = false;
    const auto corners = RotateRect(box, centre, 900);
    // Handle numbers and the corner array run round the box in opposite directions: corners 0, 1,
    // 2 and 3 belong to handles 1, 7, 5 and 3.
    EXPECT_EQ(obj->GetHandlePoint(&m_view, 1, visible), corners[0]) << kind.name;
    EXPECT_TRUE(visible);
    EXPECT_EQ(obj->GetHandlePoint(&m_view, 5, visible), corners[2]) << kind.name;
    EXPECT_EQ(obj->GetHandlePoint(&m_view, 7, visible), corners[1]) << kind.name;
    EXPECT_EQ(obj->GetHandlePoint(&m_view, 3, visible), corners[3]) << kind.name;
    obj->GetHandlePoint(&m_view, 2, visible);
    EXPECT_FALSE(visible) << "no edge handles";
    EXPECT_EQ(obj->HitTest(&m_view, corners[0], 1), 0) << kind.name;
    // The turn takes the handle from the right of the centre to above it; for the row from (300,
    // 130) to (200, 30).
    EXPECT_EQ(obj->HitTest(&m_view, CPoint(centre.x, centre.y - half), 1), CBasicObj::kRotateHandle) << kind.name;

    // While edited there is nothing to turn with.
    obj->SetActive(&m_view, 1);
    EXPECT_EQ(obj->HitTest(&m_view, CPoint(centre.x, centre.y - half), 1), 0) << kind.name;
  }
}

TEST_F(TurnedObjectTest, MoveOutlineIsTheTurnedBox) {
  CHeadlessWindowServices window(nullptr, CSize(400, 400));
  m_view.AttachWindow(&window);  // one pixel is 0.1 mm
  for (const Kind& kind : Kinds()) {
    std::unique_ptr<CBasicObj> obj = kind.make(&m_view);
    obj->SetAngle(900);
    const CDib before = window.Image();
    obj->DrawMoveFeedback(50, 20, &m_view);
    // Starts inside out, so the first changed pixel sets all four sides. If nothing is drawn it
    // stays that way and the comparisons below fail.
    CRect ink(1000, 1000, -1, -1);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x)
        if (window.Image().GetPixel(x, y) != before.GetPixel(x, y)) {
          ink.left = std::min(ink.left, x);
          ink.top = std::min(ink.top, y);
          ink.right = std::max(ink.right, x);
          ink.bottom = std::max(ink.bottom, y);
        }
    CRect moved = obj->GetRect();
    moved.OffsetRect(50, 20);
    // The box moves first and turns about its new centre. The row goes to (150, 120, 350, 180)
    // with centre (250, 150), and its turned bounds are (220, 50, 280, 250).
    const auto corners = RotateRect(moved, moved.CenterPoint(), 900);
    const CRect turned = GetPointsBounds(corners.data(), 4);
    EXPECT_NEAR(ink.left, turned.left, 1) << kind.name;
    EXPECT_NEAR(ink.top, turned.top, 1) << kind.name;
    EXPECT_NEAR(ink.right, turned.right, 1) << kind.name;
    EXPECT_NEAR(ink.bottom, turned.bottom, 1) << kind.name;
    obj->DrawMoveFeedback(50, 20, &m_view);  // and gone again
    for (int y = 0; y < 400; y += 7)
      for (int x = 0; x < 400; x += 7) ASSERT_EQ(window.Image().GetPixel(x, y), before.GetPixel(x, y)) << kind.name;
  }
  // The view belongs to the fixture and outlives the local window, so it must let go of it here.
  m_view.AttachWindow(nullptr);
}

TEST_F(TurnedObjectTest, DocumentHoldingThemLoadsThemBack) {
  CVexelData doc;
  doc.NewDocument();
  CTablePage* page = doc.GetWorkForm(0)->GetPage(0);
  ASSERT_NE(page, nullptr);
  auto single = std::make_unique<CSingleRowText>(&doc, CRect(0, 100, 300, 140));
  single->SetText(&m_view, "one");
  page->AppendObject(std::move(single));
  auto row = std::make_unique<CRotateRow>(&m_view, CRect(0, 200, 300, 240));
  row->SetText(&m_view, "two");
  row->SetAngle(900);
  page->AppendObject(std::move(row));
  page->AppendObject(std::make_unique<CRotateChar>(&m_view, CRect(400, 100, 0, 0), nullptr, Gb("中")));
  CArchive out(CArchive::store);
  ASSERT_EQ(doc.Serialize(out, "", false), 1);

  const std::vector<uint8_t> bytes = out.TakeBytes();
  CVexelData loaded;
  CArchive in(bytes);
  ASSERT_EQ(loaded.Serialize(in, "", false), 1);
  const auto& objects = loaded.GetWorkForm(0)->GetPage(0)->Objects();
  // Loading keeps the order in which the objects were appended, so the index tells which class to
  // expect.
  ASSERT_EQ(objects.size(), 3u);
  const auto* one = DynamicDowncast<CSingleRowText>(objects[0].get());
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(DynamicDowncast<CRotateRow>(objects[0].get()), nullptr);
  EXPECT_EQ(one->GetCellText(), C("one"));
  const auto* two = DynamicDowncast<CRotateRow>(objects[1].get());
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->GetAngle(), 900);
  EXPECT_EQ(two->GetCellText(), C("two"));
  const auto* three = DynamicDowncast<CRotateChar>(objects[2].get());
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->GetText(), Gb("中"));
}

}  // namespace
