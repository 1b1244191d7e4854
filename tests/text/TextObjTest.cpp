/*
 * Checks how a text object stores its box settings, owns and stacks its rows, draws itself, builds
 * its context menu and keeps its caret through a reflow. Settings go through an attribute list
 * that leaves out defaults, so loading has to put those defaults back. Drawing is checked by
 * recording the device calls and picking them out by name. The row tests compare raw pointers with
 * the rows an object holds, to show whether rows were moved, refused or copied.
 */
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/DC.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/TextSwitches.h"

namespace {

using TextObjTest = TextLayoutTest;

// The result holds pointers to the recorded calls, not copies, so the device must outlive it and
// record nothing more while it is in use.
std::vector<const CDCCall*> CallsNamed(const CRecordingDC& dc, const std::string& name) {
  std::vector<const CDCCall*> out;
  for (const CDCCall& c : dc.Calls())
    if (c.name == name) out.push_back(&c);
  return out;
}

TEST_F(TextObjTest, TextBoxAttributesStoreOnlyWhatDiffers) {
  CTextObj obj(nullptr, CRect(0, 0, 200, 100));
  TextBoxAttrib& box = obj.EditTextBox();
  // Five is the stored default of these margins, so nothing differs and the list stays empty.
  box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = 5;
  CAttribList list;
  box.ToList(list);
  EXPECT_TRUE(list.empty());

  box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = 15;
  box.m_strFieldName = "Name";
  box.ToList(list);
  std::vector<int> ids;
  for (const auto& entry : list) ids.push_back(entry->GetID());
  // Four values differ from their defaults, three margins and the field name, which gives four
  // entries. The untouched bottom margin adds none, and the order of the ids is part of the check.
  EXPECT_EQ(ids, (std::vector<int>{28, 18, 17, 16}));

  // Absent ids read back as the defaults, so margins of 5 survive a round trip.
  TextBoxAttrib loaded;
  // The odd value shows that loading an empty list resets the field instead of leaving it as it
  // was.
  loaded.m_nLeftMargin = 99;
  loaded.FromList(CAttribList());
  EXPECT_EQ(loaded, TextBoxAttrib::Defaults());
  loaded.FromList(list);
  EXPECT_EQ(loaded, box);
}

TEST_F(TextObjTest, MarginsOfFiveLoadBackAsFive) {
  CTextObj obj(nullptr, CRect(0, 0, 200, 100));
  obj.SetInnerMargins(&m_view, 5, 5, 5, 0);
  CArchive out(CArchive::store);
  out.WriteObject(&obj);
  const std::vector<uint8_t> bytes = out.TakeBytes();
  CArchive in(bytes);
  std::unique_ptr<CTextObj> loaded = in.ReadOwned<CTextObj>();
  ASSERT_TRUE(loaded);
  CAttribList stored;
  loaded->TextBox().ToList(stored);
  // The margins 5, 5, 5 and 0 are written as no entries at all. The loaded object can show them
  // only if the reader fills absent ids with the defaults.
  EXPECT_TRUE(stored.empty());
  EXPECT_EQ(loaded->GetInnerMargins(), CRect(5, 5, 5, 0));
}

TEST_F(TextObjTest, RowArray) {
  auto box = MakeBox(2 * kCell);
  box->SetRect(0, 0, 20, 100);
  // The width is held at 2 instead of going to zero or below.
  EXPECT_EQ(box->GetTextWidth(), 2);  // narrower than its margins
  auto other = MakeBox(10 * kCell);
  Fill(*other, C("一二"));
  // A row owned by another object is refused with a negative result and stays where it is.
  EXPECT_LT(box->RemoveRow(other->GetRow(0), true), 0);
  EXPECT_EQ(other->GetRowCount(), 1);

  // Rows pushed in arrive last first; the first goes to y 0.
  std::vector<std::unique_ptr<CTextRow>> rows;
  // Index 0 is the lower row at y 200, index 1 the upper one at y 100. The raw pointers are taken
  // before the vector gives up ownership, to identify the rows later.
  rows.push_back(std::make_unique<CTextRow>(&m_view, CRect(0, 200, 10, 263)));
  rows.push_back(std::make_unique<CTextRow>(&m_view, CRect(0, 100, 10, 163)));
  CTextRow* lastRow = rows[0].get();
  CTextRow* firstRow = rows[1].get();
  other->AddRows(std::move(rows));
  ASSERT_EQ(other->GetRowCount(), 3);
  // The added rows go in front of the existing one, which moves to index 2. The upper row shifts
  // from 100..163 to 0..63 and keeps its height of 63.
  EXPECT_EQ(other->GetRow(0), firstRow);
  EXPECT_EQ(other->GetRow(1), lastRow);
  EXPECT_EQ(firstRow->GetRect(), CRect(0, 0, 10, 63));
  EXPECT_EQ(firstRow->GetParent(), other.get());
  EXPECT_EQ(other->GetNextRow(firstRow), lastRow);
  EXPECT_EQ(other->GetPrevRow(firstRow), nullptr);

  auto appended = std::make_unique<CTextRow>(&m_view, CRect(15, 0, 30, 40));
  CTextRow* a = appended.get();
  other->AppendRow(std::move(appended));
  // The appended row came with top 0 and is moved down to the bottom of the last row, its height
  // of 40 unchanged.
  EXPECT_EQ(a->GetTop(), other->GetRow(2)->GetBottom());
  EXPECT_EQ(a->GetRect().Height(), 40);
}

TEST_F(TextObjTest, CloneOfAColumnIsFreeText) {
  CTextObj column(nullptr, CRect(200, 200, 1017, 2770));
  column.SetChainId(3);
  Fill(column, C("一二三"));
  std::unique_ptr<CBasicObj> clone = column.Clone();
  auto* copy = DynamicDowncast<CTextObj>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The copy leaves the chain, with -1 marking free text, and gets rows of its own, so editing it
  // cannot touch the column.
  EXPECT_EQ(copy->GetChainId(), -1);
  EXPECT_EQ(copy->GetCellText(), column.GetCellText());
  EXPECT_EQ(copy->GetInnerMargins(), column.GetInnerMargins());
  EXPECT_NE(copy->GetRow(0), column.GetRow(0));
}

TEST_F(TextObjTest, FieldNamePlaceholderAndRuledLines) {
  CTextObj obj(nullptr, CRect(0, 0, 400, 300));
  obj.SetFieldName("Patient");
  m_view.SetShowFieldNames(true);
  CRecordingDC dc(254);
  obj.Draw(&m_view, &dc);
  auto texts = CallsNamed(dc, "TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Patient");
  const auto colours = CallsNamed(dc, "SetTextColor");
  ASSERT_FALSE(colours.empty());
  EXPECT_EQ(COLORREF(colours[0]->args[0]), COLORREF(0xC0C0C0));

  // Printing shows no placeholder; ruled lines fill the empty box.
  m_view.SetShowFieldNames(false);
  obj.SetRuledLines(1, 0x0000FF);
  CRecordingDC lines(254);
  obj.Draw(&m_view, &lines);
  EXPECT_TRUE(CallsNamed(lines, "TextOut").empty());
  // Every (370 + 5) / 10 + 20 = 57 below the top margin 15 while within 300.
  EXPECT_EQ(CallsNamed(lines, "LineTo").size(), size_t((300 - 15) / 57));

  // With text the placeholder gives way to the rows.
  m_view.SetShowFieldNames(true);
  Fill(obj, C("ab"));
  CRecordingDC withText(254);
  obj.Draw(&m_view, &withText);
  // The placeholder is drawn with TextOut and the rows with ExtTextOut, so the call names tell
  // them apart.
  EXPECT_TRUE(CallsNamed(withText, "TextOut").empty());
  EXPECT_FALSE(CallsNamed(withText, "ExtTextOut").empty());
}

TEST_F(TextObjTest, ContextMenuOnlyWhileActive) {
  CTextObj obj(nullptr, CRect(0, 0, 400, 300));
  CMenuData menu;
  obj.AddMenuItems(menu);
  EXPECT_TRUE(menu.empty());
  obj.SetActive(&m_view, 1);
  obj.AddMenuItems(menu);
  // The entries are added behind what the menu already holds, so they open with a separator. The
  // assertion guards the indexes used below.
  ASSERT_EQ(menu.size(), 6u);
  EXPECT_TRUE(menu[0].IsSeparator());
  EXPECT_EQ(menu[1].id, 57696u);
  EXPECT_EQ(menu[2].id, 2995u);
  EXPECT_EQ(menu[3].id, 33059u);
  EXPECT_NE(menu[1].text.find("(&F)..."), std::string::npos);
  // The "修饰" popup: the styles, the alignments and the text effects.
  EXPECT_EQ(menu[5].text, Gb("修饰(&S)"));
  ASSERT_EQ(menu[5].flags, MF_POPUP);
  const CMenuData& styles = menu[5].submenu;
  ASSERT_EQ(styles.size(), 12u);
  EXPECT_EQ(styles[0].id, 181u);
  EXPECT_EQ(styles[0].text, Gb("加粗(&B)"));
  EXPECT_TRUE(styles[4].IsSeparator());
  EXPECT_EQ(styles[9].id, 2952u);
  // The text effects are a popup inside the popup, standing last of its 12 entries.
  ASSERT_EQ(styles[11].submenu.size(), 7u);
  EXPECT_EQ(styles[11].submenu.back().id, 33304u);
  EXPECT_EQ(styles[11].submenu.back().text, Gb("阴文2(&G)"));
}

TEST_F(TextObjTest, ReflowKeepsTheCaretOfAnActiveFreeObject) {
  auto box = MakeBox(4 * kCell);
  box->SetActive(&m_view, 1);
  Fill(*box, C("一二三四五六"));
  box->SetCaret(TextPos{1, 0, 2});  // after 五
  // The caret is kept as row, run and byte, which a reflow makes stale; the index survives it.
  // Four characters in row 0 and one in row 1 give 8 + 2 = 10.
  const int index = box->PosToIndex(box->GetCaret());
  EXPECT_EQ(index, 10);
  // The extra 30 covers the side margins, so all six characters fit one row and index 10 becomes
  // byte 10 of row 0.
  box->SetRect(0, 0, 6 * kCell + 30, 1000);
  box->Reflow(&m_view, 0, false);
  EXPECT_EQ(box->GetRowCount(), 1);
  EXPECT_EQ(box->GetCaret(), (TextPos{0, 0, 10}));
  EXPECT_TRUE(IsLayoutComplete());
}

}  // namespace
