/*
 * Drives a header or footer band as an editor, through activation, mouse, keyboard and clipboard.
 * Input has two receivers: an active band with children gives presses and Delete to its inner tool
 * and the children, while a band without any gives a click to its text. HasEmbeddedObjects tells
 * which applies, so the tests check it as children come and go.
 */
#include <gtest/gtest.h>

#include "tests/model/ObjectTestView.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/PageHeadFoot.h"

namespace {

using PageHeadFootEditingTest = TextLayoutTest;

constexpr UINT kLeft = 0x0001;
constexpr UINT kDelete = 46;

TEST_F(PageHeadFootEditingTest, InnerToolLivesExactlyWhileTheBandIsActive) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 1000, 100));
  EXPECT_EQ(band.GetInnerTool(), nullptr);
  band.SetActive(&m_view, 1);
  ASSERT_NE(band.GetInnerTool(), nullptr);
  EXPECT_EQ(band.GetInnerTool()->GetMode(), CInnerSelectTool::kRubberBand);
  band.EndEdit(&m_view);
  EXPECT_EQ(band.GetInnerTool(), nullptr);
  // EndEdit has already dropped the tool, so the band is activated anew to show that SetActive
  // with 0 drops it too.
  band.SetActive(&m_view, 1);
  band.SetActive(&m_view, 0);
  EXPECT_EQ(band.GetInnerTool(), nullptr);
}

TEST_F(PageHeadFootEditingTest, ClickInABandWithoutChildrenPlacesTheCaret) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 2000, 300));
  Fill(band, C("abcd"));
  // No SetActive comes first: without children the press itself activates the band and then places
  // the caret.
  band.OnLButtonDown(&m_view, kLeft, CPoint(band.GetFirstRow()->GetRect().left + 60, 20));
  EXPECT_TRUE(band.IsActive());
  EXPECT_EQ(band.GetCaret().row, 0);
  EXPECT_GT(band.GetCaret().offset, 0);
}

TEST_F(PageHeadFootEditingTest, ChildrenTakeTheMouseAndDeleteRemovesTheSelectedOne) {
  CObjectTestView view;
  // At 254 dpi one pixel is 0.1 mm, the unit of the rectangles, so mouse points and rectangles can
  // be compared number by number.
  view.SetResolution(254, 254);
  CPageHeadFoot band(nullptr, CRect(100, 100, 2100, 400));
  auto owned = std::make_unique<CBasicObj>(CRect(10, 10, 110, 60));
  CBasicObj* child = owned.get();
  ASSERT_TRUE(band.AddChild(std::move(owned)));
  // Inactive: the press goes nowhere.
  band.OnLButtonDown(&view, kLeft, CPoint(150, 130));
  EXPECT_EQ(band.GetSelChild(), nullptr);
  band.SetActive(&view, 1);
  band.OnLButtonDown(&view, kLeft, CPoint(150, 130));  // (50, 30) in the band
  EXPECT_EQ(band.GetSelChild(), child);
  EXPECT_EQ(band.GetInnerTool()->GetMode(), CInnerSelectTool::kMove);
  // The drag from (150, 130) to (170, 140) shifts the child by (20, 10) and keeps its size; the
  // release alone is enough, no mouse move is sent.
  band.OnLButtonUp(&view, kLeft, CPoint(170, 140));
  EXPECT_EQ(child->GetRect(), CRect(30, 20, 130, 70));

  band.OnKeyDown(&view, kDelete, 1, 0);
  EXPECT_EQ(band.GetChildCount(), 0);
  EXPECT_FALSE(band.HasEmbeddedObjects());
}

TEST_F(PageHeadFootEditingTest, DeletingAllChildrenReturnsInputToTheText) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 2000, 300));
  ASSERT_TRUE(band.AddChild(std::make_unique<CBasicObj>(CRect(10, 10, 50, 50))));
  EXPECT_TRUE(band.HasEmbeddedObjects());
  band.DeleteChildren();
  EXPECT_FALSE(band.HasEmbeddedObjects());
  std::unique_ptr<CBasicObj> copy = band.Clone();
  EXPECT_FALSE(static_cast<CPageHeadFoot&>(*copy).HasEmbeddedObjects());
}

}  // namespace

#include "base/ClipboardText.h"
#include "model/ObjectClipboard.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"

namespace {

TEST_F(PageHeadFootEditingTest, PastedObjectsBecomeChildrenAndSurviveStorage) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 2000, 300));
  band.SetActive(&m_view, 1);
  const CBasicObj picture(CRect(10, 20, 110, 80));
  ASSERT_TRUE(PutObjectsOnClipboard({&picture}));
  band.Paste(&m_view, 0);
  ASSERT_EQ(band.GetChildCount(), 1);
  EXPECT_EQ(band.GetChild(0)->GetParent(), &band);
  EXPECT_TRUE(band.HasEmbeddedObjects());

  // A text paste does nothing while the child remains.
  ASSERT_TRUE(OpenClipboard());
  // The picture is still on the clipboard and would be pasted a second time; emptying it leaves
  // the text as the only content.
  EmptyClipboard();
  CloseClipboard();
  SetClipboardText("abc");
  band.Paste(&m_view, 0);
  EXPECT_EQ(band.GetText(), "");
  EXPECT_EQ(band.GetChildCount(), 1);

  CArchive out(CArchive::store);
  out.WriteObject(&band);
  const std::vector<uint8_t> bytes = out.TakeBytes();
  CArchive in(bytes);
  std::unique_ptr<CPageHeadFoot> loaded = in.ReadOwned<CPageHeadFoot>();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->GetChildCount(), 1);
  EXPECT_EQ(loaded->GetChild(0)->GetRect(), CRect(10, 20, 110, 80));
  EXPECT_TRUE(loaded->HasEmbeddedObjects());

  // Selected children are copied and cut as objects.
  band.SelectChild(&m_view, band.GetChild(0), 0);
  band.Cut(&m_view);
  EXPECT_EQ(band.GetChildCount(), 0);
  EXPECT_FALSE(band.HasEmbeddedObjects());
  // The band has no children now, so a child appearing here shows that Cut replaced the text "abc"
  // with an object.
  band.Paste(&m_view, 0);
  EXPECT_EQ(band.GetChildCount(), 1);
}

}  // namespace
