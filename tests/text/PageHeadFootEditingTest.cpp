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
  band.SetActive(&m_view, 1);
  band.SetActive(&m_view, 0);
  EXPECT_EQ(band.GetInnerTool(), nullptr);
}

TEST_F(PageHeadFootEditingTest, ClickInABandWithoutChildrenPlacesTheCaret) {
  CPageHeadFoot band(nullptr, CRect(0, 0, 2000, 300));
  Fill(band, C("abcd"));
  band.OnLButtonDown(&m_view, kLeft, CPoint(band.GetFirstRow()->GetRect().left + 60, 20));
  EXPECT_TRUE(band.IsActive());
  EXPECT_EQ(band.GetCaret().row, 0);
  EXPECT_GT(band.GetCaret().offset, 0);
}

TEST_F(PageHeadFootEditingTest, ChildrenTakeTheMouseAndDeleteRemovesTheSelectedOne) {
  CObjectTestView view;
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
