#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/RotateRow.h"

namespace {

class RotateRowTest : public TextLayoutTest {
 protected:
  // "AB" in a box with a solid frame, which only the plain drawing shows.
  std::unique_ptr<CRotateRow> MakeRow(int angle) {
    auto row = std::make_unique<CRotateRow>(&m_view, CRect(100, 150, 300, 200));
    row->SetLineStyle(nullptr, 0, 0);
    row->SetText(&m_view, "AB");
    row->SetAngle(angle);
    return row;
  }

  // A rotated row holding one row of runs of those texts (UTF-8, "\r" the mark).
  static std::unique_ptr<CRotateRow> RowOfRuns(CViewServices* view, const std::vector<std::string>& texts) {
    auto obj = std::make_unique<CRotateRow>(view, CRect(100, 150, 300, 200));
    auto line = std::make_unique<CTextRow>(view, obj.get(), CRect());
    for (const std::string& text : texts)
      line->AppendRun(std::make_unique<CSentence>(view, line.get(), CRect(), C(text), SenAttrib()));
    obj->Rows().push_back(std::move(line));
    obj->Rows().back()->SetParent(obj.get());
    return obj;
  }

  CDib Render(CBasicObj& obj) {
    CImageDC dc(400, 400, RGB(255, 255, 255), 254);
    obj.Draw(&m_view, &dc);
    return dc.ToDib();
  }

  static std::vector<COLORREF> Pixels(const CDib& dib) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < dib.Height(); ++y)
      for (int x = 0; x < dib.Width(); ++x) pixels.push_back(dib.GetPixel(x, y));
    return pixels;
  }
};

std::vector<std::string> RunTexts(const CTextObj& obj) {
  std::vector<std::string> texts;
  for (const auto& run : obj.GetRow(0)->Runs()) texts.push_back(run->GetSenText());
  return texts;
}

TEST_F(RotateRowTest, NearlyLevelRowDrawsAsAPlainTextBox) {
  const std::vector<COLORREF> level = Pixels(Render(*MakeRow(0)));
  const CDib top = Render(*MakeRow(0));
  EXPECT_NE(top.GetPixel(200, 150), RGB(255, 255, 255)) << "the frame's top edge";
  for (int angle : {3, -3}) EXPECT_EQ(Pixels(Render(*MakeRow(angle))), level) << angle;

  // Turned, the frame is gone and the text stands elsewhere.
  const CDib turned = Render(*MakeRow(900));
  EXPECT_EQ(turned.GetPixel(200, 150), RGB(255, 255, 255));
  EXPECT_NE(Pixels(turned), level);
  // While edited it shows unturned.
  auto active = MakeRow(900);
  active->Activate(&m_view);
  EXPECT_EQ(Pixels(Render(*active)), level);
}

TEST_F(RotateRowTest, NegativeAngleCountsFromAFullTurn) {
  const std::vector<COLORREF> down = Pixels(Render(*MakeRow(2700)));
  EXPECT_EQ(Pixels(Render(*MakeRow(-900))), down);
  EXPECT_NE(Pixels(Render(*MakeRow(900))), down);
  // The text is there: upright "AB" below the centre for a quarter turn back.
  const CDib image = Render(*MakeRow(-900));
  int ink = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) ink += image.GetPixel(x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 20);
}

TEST_F(RotateRowTest, EndingAnEditCutsTheTextIntoCharacters) {
  struct Case {
    std::vector<std::string> before, after;
  } cases[] = {
      {{"\rAB"}, {"\rA", "B"}},
      {{"\r", "AB", "中文"}, {"\rA", "B", "中", "文"}},
      {{"\r"}, {"\r"}},
  };
  for (const Case& c : cases) {
    auto row = RowOfRuns(&m_view, c.before);
    row->Activate(&m_view);
    row->EndEdit(&m_view);
    EXPECT_FALSE(row->IsActive());
    ASSERT_EQ(row->GetRowCount(), 1);
    std::vector<std::string> expected;
    for (const std::string& text : c.after) expected.push_back(C(text));
    EXPECT_EQ(RunTexts(*row), expected) << c.before.size();
  }

  // An embedded object is never cut away from its run.
  auto withObject = RowOfRuns(&m_view, {"\rA", "B"});
  auto picture = std::make_unique<CSentence>(&m_view, withObject->GetRow(0), CRect(), std::string("\x16\0", 2), SenAttrib());
  picture->SetInlineObject(std::make_unique<CBasicObj>(CRect(0, 0, 40, 30)));
  withObject->GetRow(0)->InsertRunAt(1, std::move(picture));
  withObject->EndEdit(&m_view);
  ASSERT_EQ(withObject->GetRow(0)->GetRunCount(), 3);
  EXPECT_NE(withObject->GetRow(0)->GetSentence(1)->GetInlineObject(), nullptr);
  EXPECT_EQ(withObject->GetRow(0)->GetSentence(2)->GetSenText(), C("B"));

  auto row = RowOfRuns(&m_view, {"\r", "AB", "中文"});
  row->EndEdit(&m_view);
  // Centred on the old centre (200, 175) with the size of the row before the
  // cut: the lone mark 15, "AB" 37 and "中文" 74 wide, 37 high (the box's
  // 36 grows to it). The cut runs are narrower (19 + 19 + 37 + 37).
  EXPECT_EQ(row->GetRect(), CRect(200 - 63, 175 - 18, 200 + 63, 175 - 18 + 37));
  EXPECT_EQ(row->GetRow(0)->GetRect(), CRect(0, 0, 112, 37));
}

TEST_F(RotateRowTest, EmptyRowHasItsOwnBounds) {
  CRotateRow empty(&m_view, CRect(100, 150, 300, 200));
  EXPECT_EQ(empty.GetBoundRect(), CRect(0, 10, 0, 10));
  // The runs are placed from the box's corner, whatever the row's offset in it.
  auto row = MakeRow(0);
  ASSERT_NE(row->GetRow(0)->GetTop(), 0);
  EXPECT_EQ(row->GetBoundRect(), CRect(100, 150, 100 + 37, 150 + 37));
}

TEST_F(RotateRowTest, RecordMatchesFixture) {
  CRotateRow row(&m_view, CRect(0, 0, 400, 200));
  row.SetAngle(-900);
  CArchive out(CArchive::store);
  out.WriteObject(&row);
  const std::vector<uint8_t> bytes = out.TakeBytes();
  EXPECT_EQ(bytes, LoadHexFixture("text/rotate-row-2000.hex"));

  std::unique_ptr<CRotateRow> loaded = LoadObject<CRotateRow>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetAngle(), -900);
  EXPECT_EQ(loaded->GetInnerMargins(), CRect(0, 0, 0, 0));
  std::unique_ptr<CBasicObj> copy = loaded->Clone();
  ASSERT_NE(DynamicDowncast<CRotateRow>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetAngle(), -900);
  CArchive again(CArchive::store);
  again.WriteObject(copy.get());
  EXPECT_EQ(again.TakeBytes(), bytes);
}

TEST_F(RotateRowTest, TruncatedOrUnknownRecordsFailCleanly) {
  const std::vector<uint8_t> bytes = LoadHexFixture("text/rotate-row-2000.hex");
  ExpectEveryPrefixFails<CRotateRow>(bytes);
  std::vector<uint8_t> unknown = bytes;
  unknown[2] = 0xD1;  // schema 2001
  ExpectLoadFailure<CRotateRow>(unknown, CArchiveException::badSchema);
}

}  // namespace
