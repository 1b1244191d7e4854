/*
 * Checks a table cell by itself, mostly without a table around it: its defaults, the placing of
 * its text rows, its embedded objects, and what copying, cloning and storing carry over. Cells
 * share a record of text-box attributes until one changes it, and several tests make sure that
 * such sharing cannot be noticed from outside. Others hold the memory layout and the formula flag
 * that passes over large tables rely on. The last test covers the attribute record alone, turning
 * it into a list of differences from the defaults and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/Line.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableCellAttrib.h"
#include "text/TextRow.h"
#include "tests/support/ArchiveRoundTrip.h"

namespace {

// Both constructors must give the same defaults, whether or not a rectangle is passed.
TEST(TableCell, StartsWithTheCellsMarginsAndParagraphDefaults) {
  for (const CTableCell& cell : {CTableCell(), CTableCell(nullptr, CRect(0, 0, 200, 80), nullptr)}) {
    EXPECT_EQ(cell.GetInnerMargins(), CRect(5, 5, 5, 0));
    EXPECT_EQ(cell.GetDefaultParaFormat().m_nLineSpace, 20);
    EXPECT_EQ(cell.GetDefaultParaFormat().m_nAlignment, 1);
    EXPECT_EQ(cell.GetVertAlign(), kCellAlignCentre);
    EXPECT_EQ(cell.GetLineWidth(0), 2);
    EXPECT_EQ(cell.GetLineWidth(1), 2);
    EXPECT_TRUE(cell.IsTableCell());
  }
}

TEST(TableCell, VerticalAlignmentPlacesTheRows) {
  struct Case {
    int alignment;
    int firstTop;
  };
  // 41 units of text in a cell 100 high with the top margin 5.
  for (const Case c : {Case{kCellAlignTop, 0}, Case{kCellAlignCentre, 27}, Case{kCellAlignBottom, 54}}) {
    CTableCell cell(nullptr, CRect(0, 0, 200, 100), nullptr);
    cell.InsertRowAt(0, std::make_unique<CTextRow>(nullptr, &cell, CRect(5, 5, 195, 30)));
    cell.InsertRowAt(1, std::make_unique<CTextRow>(nullptr, &cell, CRect(5, 30, 195, 46)));
    cell.Record().m_nVertAlign = c.alignment;
    cell.AlignRowsVertically();
    // The rows move together: they keep their heights of 25 and 16, and the second starts where
    // the first ends.
    EXPECT_EQ(cell.GetRow(0)->GetRect(), CRect(5, c.firstTop, 195, c.firstTop + 25)) << c.alignment;
    EXPECT_EQ(cell.GetRow(1)->GetRect(), CRect(5, c.firstTop + 25, 195, c.firstTop + 41)) << c.alignment;
  }
}

TEST(TableCell, ResizingScalesEmbeddedLinesOnly) {
  CViewServices view;
  CTableCell cell(nullptr, CRect(0, 0, 200, 100), nullptr);
  auto line = std::make_unique<CLine>(nullptr, CRect(0, 0, 200, 100));
  CLine* diagonal = line.get();
  cell.AddChild(std::move(line));
  auto other = std::make_unique<CBasicObj>(CRect(50, 10, 90, 40));
  CBasicObj* picture = other.get();
  cell.AddChild(std::move(other));
  // The old rectangle is kept because the scale comes from comparing it with the new one, and
  // SetRectDirect overwrites it.
  const CRect before = cell.GetRect();
  cell.SetRectDirect(0, 0, 400, 100);
  cell.OnSizeChanged(&view, before);
  // The width doubles and the height stays, so the right end goes from 200 to 400. The plain
  // object is no line and keeps its place and size.
  EXPECT_EQ(diagonal->GetRect(), CRect(0, 0, 400, 100));
  EXPECT_EQ(picture->GetRect(), CRect(50, 10, 90, 40));
  // The first embedded object in order that takes the point.
  EXPECT_EQ(cell.ChildAt(&view, CPoint(60, 20)), diagonal);
  EXPECT_EQ(cell.ChildAt(&view, CPoint(450, 20)), nullptr);

  // A cell that had no height gives no vertical factor.
  CTableCell flat(nullptr, CRect(0, 0, 100, 0), nullptr);
  // From a width of 100 to one of 300 the factor is 3, so 10 and 90 become 30 and 270. The old
  // height is 0 and cannot be divided by, so the vertical positions stay.
  auto inside = std::make_unique<CLine>(nullptr, CRect(10, 0, 90, 0));
  CLine* flatLine = inside.get();
  flat.AddChild(std::move(inside));
  flat.SetRectDirect(0, 0, 300, 50);
  flat.OnSizeChanged(&view, CRect(0, 0, 100, 0));
  EXPECT_EQ(flatLine->GetRect(), CRect(30, 0, 270, 0));
}

TEST(TableCell, CopiesKeepTheCheckStateAndFormatRestoresKeepTheRest) {
  CTableCell cell(nullptr, CRect(0, 0, 200, 100), nullptr);
  cell.SetKind(kCellRadio);
  cell.SetCheckState(1);
  cell.SetRadioGroup(7);
  cell.SetFormula("=A1+1");
  cell.SetNote("n");
  cell.SetHideZero(1);
  cell.SetEnterToNext(1);
  cell.AddChild(std::make_unique<CLine>(nullptr, CRect(0, 0, 200, 100)));
  // A clone takes over everything set above, the check state included, and gets children of its
  // own.
  auto copy = DynamicDowncast<CTableCell>(cell.Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetCheckState(), 1);
  EXPECT_EQ(copy->GetRadioGroup(), 7);
  EXPECT_EQ(copy->GetKind(), kCellRadio);
  EXPECT_EQ(copy->Record(), cell.Record());
  EXPECT_EQ(copy->GetHideZero(), 1);
  EXPECT_EQ(copy->GetEnterToNext(), 1);
  ASSERT_EQ(copy->GetChildCount(), 1);
  EXPECT_TRUE(copy->GetChild(0)->IsLine());
  // The cloned child must point to the clone; a pointer to the source cell would dangle once that
  // cell is deleted.
  EXPECT_EQ(copy->GetChild(0)->GetParent(), copy.get());

  CTableCell target(nullptr, CRect(0, 0, 200, 100), nullptr);
  target.SetNote("kept");
  target.SetKind(kCellCheckBox);
  // Taking over the format brings the formula along but leaves the target's note, kind and
  // children alone.
  target.CopyCellFormat(nullptr, cell);
  EXPECT_EQ(target.GetFormula(), "=A1+1");
  EXPECT_EQ(target.GetNote(), "kept");
  EXPECT_EQ(target.GetKind(), kCellCheckBox);
  EXPECT_EQ(target.GetChildCount(), 0);
}

// Cells share one record of the text-box attributes and paragraph defaults
// until one changes them: the change is that cell's alone, and a copy takes
// it with a record of its own.
TEST(TableCell, ABoxOrParagraphChangeStaysWithItsCellAndItsCopies) {
  CViewServices view;
  struct SCase {
    const char* name;
    // The lambdas below capture nothing, so each converts to this plain function pointer.
    void (*change)(CViewServices&, CTableCell&);
  };
  const SCase cases[] = {
      {"margins", [](CViewServices& v, CTableCell& c) { c.SetInnerMargins(&v, 9, 8, 7, 0); }},
      {"field name", [](CViewServices&, CTableCell& c) { c.SetFieldName("Total"); }},
      {"drop-down list", [](CViewServices&, CTableCell& c) { c.SetDropString("|a|b|"); }},
      {"ruled lines", [](CViewServices&, CTableCell& c) { c.SetRuledLines(1, 0xFF); }},
      {"quick-input menu", [](CViewServices&, CTableCell& c) { c.EditTextBox().m_strMenuType = "m"; }},
      {"paragraph", [](CViewServices&, CTableCell& c) {
         RowAttrib para = c.GetDefaultParaFormat();
         para.m_nLineSpace = 33;
         c.SetDefaultParaFormat(para);
       }},
  };
  // A reference that is never changed itself. If a change leaked into the shared record, this cell
  // would show it too, the changed cell would look pristine, and the EXPECT_FALSE below would
  // fail.
  const CTableCell pristine(nullptr, CRect(0, 0, 200, 80), nullptr);
  const auto isPristine = [&pristine](const CTableCell& c) {
    return c.TextBox() == pristine.TextBox() && c.GetDefaultParaFormat() == pristine.GetDefaultParaFormat();
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One cell is made before the change and one after it, so a leak shows both in cells that
    // already share the record and in those that start from it later.
    CTableCell before(nullptr, CRect(0, 0, 200, 80), nullptr);
    auto changed = std::make_unique<CTableCell>(nullptr, CRect(0, 0, 200, 80), nullptr);
    c.change(view, *changed);
    const CTableCell after(nullptr, CRect(0, 0, 200, 80), nullptr);
    EXPECT_FALSE(isPristine(*changed));
    EXPECT_TRUE(isPristine(before));
    EXPECT_TRUE(isPristine(after));
    auto copy = DynamicDowncast<CTableCell>(changed->Clone());
    ASSERT_TRUE(copy);
    // Copied by value, because the cell it comes from is destroyed in the next line.
    const TextBoxAttrib changedBox = changed->TextBox();
    // With the original gone, the clone's attributes must still be there; the same is repeated
    // below for CopyFrom and the clone.
    changed.reset();
    EXPECT_TRUE(copy->TextBox() == changedBox);
    before.CopyFrom(*copy);
    copy.reset();
    EXPECT_TRUE(before.TextBox() == changedBox);
  }
}

// Passes over a large table's cells read a few fields of each and count on
// them lying together, the rectangle in the cell's first cache line (the
// order of the fields is checked where the passes fetch them).
TEST(TableCell, EachCellStartsACacheLineWithItsRectangleInTheFirst) {
  std::vector<std::unique_ptr<CTableCell>> cells;
  // A long row of separately allocated cells, so that one that happens to lie on a boundary does
  // not decide the result.
  for (int i = 0; i < 40; ++i) cells.push_back(std::make_unique<CTableCell>(nullptr, CRect(0, 0, 200, 80), nullptr));
  const auto at = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  for (const auto& cell : cells) {
    const uintptr_t start = at(cell.get());
    // 64 bytes are taken as the length of a cache line; the rectangle has to end within the first
    // 64 bytes of the cell, not merely begin there.
    EXPECT_EQ(start % 64, 0U);
    EXPECT_LE(at(&cell->CellRect()) + sizeof(CRect), start + 64);
  }
}

// The grid pass reads a cell's formula only where the cell may hold one:
// every way a formula comes in must say so, and a flag found stale clears.
TEST(TableCell, HoldsFormulaFollowsEveryWayAFormulaComesIn) {
  CTableCell cell(nullptr, CRect(0, 0, 200, 80), nullptr);
  EXPECT_FALSE(cell.HoldsFormula());
  cell.SetFormula("=A1+1");
  EXPECT_TRUE(cell.HoldsFormula());
  cell.SetFormula("");
  EXPECT_FALSE(cell.HoldsFormula());

  // Here the formula is written straight into the record, past SetFormula, and the cell must
  // notice. When it is emptied the same way, the next question has to return false.
  cell.Record().m_strFormula = std::string("=sum(A1:B1)");
  EXPECT_TRUE(cell.HoldsFormula());
  cell.Record().m_strFormula = std::string();
  EXPECT_FALSE(cell.HoldsFormula());

  CTableCell source(nullptr, CRect(0, 0, 200, 80), nullptr);
  source.SetFormula("=B2");
  CTableCell copy(nullptr, CRect(0, 0, 200, 80), nullptr);
  copy.CopyFrom(source);
  EXPECT_TRUE(copy.HoldsFormula());
  CTableCell restored(nullptr, CRect(0, 0, 200, 80), nullptr);
  // A format copy carries the formula, as shown above, so it has to carry the flag as well.
  restored.CopyCellFormat(nullptr, source);
  EXPECT_TRUE(restored.HoldsFormula());
  // The flag must also be right after storing and loading. The second cell had its formula emptied
  // above and so loads without one.
  EXPECT_TRUE(LoadObject<CTableCell>(StoreObject(&source))->HoldsFormula());
  EXPECT_FALSE(LoadObject<CTableCell>(StoreObject(&cell))->HoldsFormula());
}

TEST(TableCellAttrib, ListsHoldOnlyWhatDiffersNoteBeforeFormula) {
  CAttribList list;
  TableCellAttrib record;
  record.ToList(list);
  // A record that equals the defaults gives an empty list.
  EXPECT_TRUE(list.empty());
  record.m_strFormula = "=B2";
  record.m_strNote = "note";
  record.m_nBottomLineStyle = 5;
  record.ToList(list);
  ASSERT_EQ(list.size(), 3u);
  // The formula was set first but comes last: the list has an order of its own that does not
  // follow the order of setting.
  EXPECT_EQ(list[0]->GetID(), kCellNote);
  EXPECT_EQ(list[1]->GetID(), kCellBottomLineStyle);
  EXPECT_EQ(list[2]->GetID(), kCellFormula);
  TableCellAttrib read;
  read.FromList(list);
  EXPECT_EQ(read, record);
  EXPECT_EQ(AttribText(GetCellAttrib(list, kCellNote)), "note");
  // The list has no entry for the vertical alignment, so the default, centre, is returned.
  EXPECT_EQ(AttribInt(GetCellAttrib(list, kCellVertAlign)), kCellAlignCentre);
  // A default value takes the entry of its id out.
  EXPECT_EQ(AddCellAttrib(list, kCellBottomLineStyle, int32_t(0)), 0);
  EXPECT_EQ(list.size(), 2u);
  // 2 differs from the default, so an entry is added and the result is 1. It goes to the front,
  // ahead of the note, and not to the end.
  EXPECT_EQ(AddCellAttrib(list, kCellVertAlign, int32_t(2)), 1);
  EXPECT_EQ(list[0]->GetID(), kCellVertAlign);
  // An id that no attribute has reads as 0.
  EXPECT_EQ(AttribInt(TableCellAttrib::Defaults().GetById(99)), 0);
}

}  // namespace
