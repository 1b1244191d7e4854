/*
 * Checks editing of text objects: typing, overwriting, splitting and joining paragraphs, deleting
 * ranges, replacing, copy and paste, and the snapshots taken for undo. Tests start from an active
 * box, put the caret or a selection in place, run one or more edits and compare the cell text, the
 * caret index or the rows. Two clipboard forms matter: plain text, which is converted on paste,
 * and format text, a serialised array of rows that keeps paragraph and character formats. Offsets
 * and indexes count bytes, two to a cell.
 */
#include <gtest/gtest.h>

#include <span>

#include "base/ClipboardText.h"
#include "model/ObjectClipboard.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/Clipboard.h"
#include "model/UndoActionBuilder.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "tests/support/ScopedUpperServices.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextCaretFixture.h"
#include "text/FormatTextClipboard.h"

namespace {

void PutOnClipboard(unsigned format, const std::string& bytes) {
  // A fatal assertion leaves only this helper, not the test that called it, so after a failed open
  // the test is marked failed but runs on.
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(format, bytes);
  CloseClipboard();
}

// Bytes from hex digits, spaces ignored.
std::string Hex(const std::string& digits) {
  std::string bytes;
  // Digits are gathered two at a time, so "D007" gives the bytes D0 and 07. An odd last digit
  // would be dropped.
  std::string pair;
  for (char c : digits) {
    if (c == ' ') continue;
    pair += c;
    if (pair.size() == 2) {
      bytes += char(std::stoi(pair, nullptr, 16));
      pair.clear();
    }
  }
  return bytes;
}

// Serialises the rows of a box, so that comparing two results compares their formats as well as
// their text.
std::string RowsRecord(const CTextObj& box) {
  std::vector<std::unique_ptr<CTextRow>> rows;
  box.CopyAllRuns(nullptr, rows);
  return WriteFormatText(rows);
}

// Reports itself as a table cell, because typing into an empty cell must give no first-line
// indent, unlike typing into a free box.
class CCellBox : public CTextObj {
 public:
  using CTextObj::CTextObj;
  bool IsTableCell() const override { return true; }
};

using TextEditingTest = TextCaretTest;

TEST_F(TextEditingTest, PastedPlainTextFollowsTheLineRules) {
  struct Case {
    const char* plain;
    const char* cells;
  };
  // CR LF and a lone LF both become one paragraph mark, a leading line break is dropped, a tab
  // becomes four spaces and other control characters vanish. The last input is two literals
  // because "\x01b" would be read as a single escape.
  const Case cases[] = {
      {"a\r\nb", "a\rb"},
      {"a\nb", "a\rb"},
      {"\nab", "ab"},
      {"a\tb", "a    b"},
      {"a\x01" "b", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    PutOnClipboard(CF_TEXT, c.plain);
    auto box = ActiveBox(10, "");
    box->Paste(&m_view, 0);
    EXPECT_EQ(box->GetCellText(), C(c.cells));
    EXPECT_EQ(box->PosToIndex(box->GetCaret()), int(C(c.cells).size()));
    for (int r = 0; r < box->GetRowCount(); ++r) {
      // Only rows that open with a paragraph mark are checked for the indent; the first row of
      // "a\rb" has none.
      if (box->GetRow(r)->GetSentence(0)->IsParagraphMark()) {
        EXPECT_EQ(box->GetRow(r)->GetFirstIndent(), 2);
      }
    }
  }
}

TEST_F(TextEditingTest, EnterSplitsAParagraphAndBackspaceJoinsIt) {
  auto box = ActiveBox(10, C("一二三四"));
  ASSERT_EQ(box->SetCaretPosition(TextPos{0, 0, 4}), 1);
  // The mark is a cell of two bytes put in at index 4, so the caret moves to 6. Only the new
  // paragraph gets the indent of 2; the first keeps its 0.
  box->BreakParagraph(&m_view);
  EXPECT_EQ(box->GetCellText(), C("一二\r三四"));
  ASSERT_EQ(box->GetRowCount(), 2);
  EXPECT_EQ(box->GetRow(1)->GetFirstIndent(), 2);
  EXPECT_EQ(box->GetRow(0)->GetFirstIndent(), 0);
  EXPECT_EQ(box->PosToIndex(box->GetCaret()), 6);

  // The caret stands just after the mark, so Backspace removes the mark and joins the two rows,
  // back at index 4.
  box->DeletePrevChar(&m_view);
  EXPECT_EQ(box->GetCellText(), C("一二三四"));
  EXPECT_EQ(box->GetRowCount(), 1);
  EXPECT_EQ(box->PosToIndex(box->GetCaret()), 4);

  box->DeleteNextChar(&m_view);
  EXPECT_EQ(box->GetCellText(), C("一二四"));
  box->MoveToBegin(&m_view);
  // At the start of the text there is nothing before the caret, so Backspace changes nothing.
  box->DeletePrevChar(&m_view);
  EXPECT_EQ(box->GetCellText(), C("一二四"));
}

TEST_F(TextEditingTest, TypingIntoAnEmptyObjectStartsAParagraph) {
  auto box = ActiveBox(10, "");
  box->InsertText(&m_view, C("一"));
  ASSERT_EQ(box->GetRowCount(), 1);
  EXPECT_EQ(box->GetRow(0)->GetFirstIndent(), 2);
  EXPECT_EQ(box->GetCellText(), C("一"));

  CCellBox cell(nullptr, CRect(0, 0, 400, 200));
  cell.SetActive(&m_view, 1);
  cell.InsertText(&m_view, C("一"));
  ASSERT_EQ(cell.GetRowCount(), 1);
  EXPECT_EQ(cell.GetRow(0)->GetFirstIndent(), 0);
}

TEST_F(TextEditingTest, OverwriteReplacesWhatIsTypedButNeverPassesTheEnd) {
  // The switch is read through the view's tool, so the edits here must go through m_toolView;
  // m_view has no such tool.
  m_toolView.m_overwrite = true;
  auto box = ActiveBox(10, C("一二三四"));
  ASSERT_EQ(box->SetCaretPosition(TextPos{0, 0, 2}), 1);
  box->InsertText(&m_toolView, C("AB"));
  // As many bytes as were typed: two single-byte cells take one Chinese cell's room each.
  EXPECT_EQ(box->GetCellText(), C("一AB四"));
  // Eight bytes are typed but only the two of the last character remain to be replaced. The other
  // six extend the text.
  box->InsertText(&m_toolView, C("CDEF"));
  EXPECT_EQ(box->GetCellText(), C("一ABCDEF"));
  m_toolView.m_overwrite = false;
  box->MoveToBegin(&m_toolView);
  box->InsertText(&m_toolView, C("G"));
  EXPECT_EQ(box->GetCellText(), C("G一ABCDEF"));
}

TEST_F(TextEditingTest, CopyOfAWholeObjectPastesItsFormatsByteForByte) {
  RowAttrib para;
  para.m_nAlignment = 1;
  para.m_nLineSpace = 40;
  SenAttrib format;
  format.m_crTextColor = 0x0000FF;
  format.m_strFaceName = Gb("黑体");
  auto source = ActiveBox(10, "");
  Fill(*source, C("一二三四\r五六"), para, format);
  // The weight covers bytes 2 to 6 of the first row and splits it into three runs, so the bold run
  // is sentence 1, as checked at the end.
  ASSERT_EQ(source->ApplyAttributeToRange(&m_view, kAttribWeight, 700, TextPos{0, 0, 2}, TextPos{0, 0, 6}), 1);
  source->Reflow(&m_view, 0, false);
  source->SetActive(&m_view, 0);

  // Leftover data in another format shows whether Copy empties the clipboard first. Without that,
  // a later paste could find an old object beside the new text.
  PutOnClipboard(VexelObjectClipboardFormat(), "stale");
  source->Copy(&m_view);
  // The copy emptied the clipboard before it placed its formats.
  EXPECT_FALSE(IsClipboardFormatAvailable(VexelObjectClipboardFormat()));
  std::string plain;
  ASSERT_EQ(GetClipboardText(plain), 1);
  EXPECT_EQ(plain, Gb("一二三四\r五六"));

  auto target = ActiveBox(10, "");
  target->Paste(&m_view, 0);
  EXPECT_EQ(target->GetCellText(), source->GetCellText());
  EXPECT_EQ(RowsRecord(*target), RowsRecord(*source));
  EXPECT_EQ(target->GetRow(0)->GetSentence(1)->GetFontWeight(), 700);
}

TEST_F(TextEditingTest, FormatTextIsAnArrayOfTextRows) {
  auto box = ActiveBox(10, C("A"));
  std::vector<std::unique_ptr<CTextRow>> rows;
  box->CopyAllRuns(&m_view, rows);
  const std::string bytes = WriteFormatText(rows);
  // Count 1, a new class "CTextRow" of schema 2000.
  const std::string head = Hex("0100 FFFF D007 0800") + "CTextRow";
  // The words in head are stored low byte first: 0100 is the count 1, FFFF announces a new class,
  // D007 is 2000 and 0800 is the length of the class name.
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  const auto read = ReadFormatText(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &m_view);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front()->GetCellText(), C("A"));
}

TEST_F(TextEditingTest, FormatTextOfAPartialRowMatchesItsFixture) {
  auto box = ActiveBox(10, C("\rHi!"));
  std::vector<std::unique_ptr<CTextRow>> rows;
  // Bytes 0 to 6 are three cells, the paragraph mark, "H" and "i", so the "!" stays out of the
  // copy.
  box->CopyRangeRuns(&m_view, TextPos{0, 0, 0}, TextPos{0, 0, 6}, rows);
  const std::vector<uint8_t> fixture = LoadHexFixture("text/formattext-one-row.hex");
  const std::string bytes = WriteFormatText(rows);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), fixture);
  const auto read = ReadFormatText(fixture, &m_view);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front()->GetCellText(), C("\rHi"));
}

TEST_F(TextEditingTest, MalformedFormatTextIsRefusedAndChangesNothing) {
  auto source = ActiveBox(10, C("AB"));
  std::vector<std::unique_ptr<CTextRow>> rows;
  source->CopyAllRuns(&m_view, rows);
  const std::string valid = WriteFormatText(rows);
  // In order: a record cut short by three bytes, a class that exists but is not a row, a count
  // with no rows behind it, and an unknown class name.
  const std::string cases[] = {
      valid.substr(0, valid.size() - 3),
      Hex("0100 FFFF D007 0900") + "CSentence",
      Hex("FFFF FFFFFF7F"),
      Hex("0100 FFFF D007 0800") + "CNoClass",
  };
  auto box = ActiveBox(10, C("XY"));
  box->SetCaretPosition(TextPos{0, 0, 0});
  // Selects the first cell. A paste replaces the selection, so the blob has to be refused before
  // anything is deleted.
  box->BeginShiftSelect();
  box->SetCaretPosition(TextPos{0, 0, 2});
  for (const std::string& blob : cases) {
    PutOnClipboard(FormatTextClipboardFormat(), blob);
    EXPECT_THROW(ReadFormatText(std::span(reinterpret_cast<const uint8_t*>(blob.data()), blob.size()), &m_view),
                 CArchiveException);
    // ReadFormatText throws, but Paste must not let the exception out: it leaves both the text and
    // the selection as they were.
    box->Paste(&m_view, 0);
    EXPECT_EQ(box->GetCellText(), C("XY"));
    EXPECT_TRUE(box->HasNonEmptySelection());
  }
}

TEST_F(TextEditingTest, DeletingARangeHandsBackItsRowsInTextOrder) {
  auto box = ActiveBox(4, C("一二三四五六七八九十"));
  ASSERT_EQ(box->GetRowCount(), 3);
  std::vector<std::unique_ptr<CTextRow>> removed;
  // The ends are given in reverse and still work. The rows hold four, four and two characters, so
  // the range from index 6 to 18 takes one from the first row, the whole second and one from the
  // third.
  box->DeleteRange(&m_view, TextPos{2, 0, 2}, TextPos{0, 0, 6}, &removed);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[0]->GetCellText(), C("四"));
  EXPECT_EQ(removed[1]->GetCellText(), C("五六七八"));
  EXPECT_EQ(removed[2]->GetCellText(), C("九"));
  EXPECT_EQ(box->GetCellText(), C("一二三十"));
  box->Reflow(&m_view, 0, false);
  EXPECT_EQ(RowTexts(*box), (std::vector<std::string>{C("一二三十")}));
}

TEST_F(TextEditingTest, ReplaceAllStopsAtItsLimitAndSaysSo) {
  auto box = ActiveBox(40, C("xAbxab"));
  CTextFind::SReplaceResult result = box->ReplaceAllInObject(&m_view, "ab", "C", false);
  EXPECT_EQ(result.replaced, 2);
  EXPECT_FALSE(result.stoppedEarly);
  EXPECT_EQ(box->GetCellText(), C("xCxC"));
  // With the last argument true, case counts: "c" does not match the "C" cells just written. With
  // false, "ab" matched "Ab" above.
  EXPECT_EQ(box->ReplaceAllInObject(&m_view, "c", "D", true).replaced, 0);

  std::string many;
  for (int i = 0; i < 150; ++i) many += "ab";
  auto longer = ActiveBox(400, C(many));
  result = longer->ReplaceAllInObject(&m_view, "AB", "x", false);
  EXPECT_EQ(result.replaced, CTextFind::kMaxReplacements);
  EXPECT_TRUE(result.stoppedEarly);
  // Of the 150 pairs, 100 become one cell and 50 stay as two, which makes 200 cells or 400 bytes.
  EXPECT_EQ(longer->GetLength(), 2 * (100 + 2 * 50));

  // "中文" holds the bytes of "形" across its two characters.
  auto chinese = ActiveBox(10, C("中文"));
  // The characters are D6 D0 and CE C4, so D0 CE appears only across their border. A match has to
  // start on a cell boundary, or the replacement would break both characters.
  EXPECT_EQ(chinese->ReplaceAllInObject(&m_view, "\xD0\xCE", "X", true).replaced, 0);
  EXPECT_EQ(chinese->GetCellText(), C("中文"));
}

}  // namespace

namespace {

// Keeps the text each snapshot would restore; files no record.
class CSnapshotSpy : public CUndoActionBuilder {
 public:
  std::unique_ptr<CUndoAction> BuildTextObj(CUndoManager&, CBasicObj* textObj) override {
    // The text is read during the call, before the edit goes ahead, so it is the state that an
    // undo would bring back.
    texts.push_back(static_cast<CTextObj*>(textObj)->GetCellText());
    return nullptr;
  }
  std::vector<std::string> texts;
};

TEST_F(TextEditingTest, FreeTextSnapshotsItselfBeforeEveryEdit) {
  CSnapshotSpy spy;
  SUpperServices services = UpperServices();
  services.engines.textUndo = &spy;
  // The object is named so that it lasts to the end of the test; a temporary would be destroyed at
  // once. The spy is declared earlier and therefore outlives it.
  const CScopedUpperServices installed(services);
  auto box = ActiveBox(10, C("一二"));
  box->SetCaretPosition(TextPos{0, 0, 4});
  box->InsertText(&m_view, C("三"));
  box->BreakParagraph(&m_view);
  box->DeletePrevChar(&m_view);
  EXPECT_EQ(box->ReplaceAllInObject(&m_view, Gb("二"), "x", true).replaced, 1);
  // Four edits give four snapshots, each the text just before its edit. The third still has the
  // mark that Backspace then removes.
  EXPECT_EQ(spy.texts, (std::vector<std::string>{C("一二"), C("一二三"), C("一二三\r"), C("一二三")}));

  // The body text is recorded by index, by the text tool.
  spy.texts.clear();
  // Chain id 0 makes the box body text, which takes no snapshot of itself, so the list stays
  // empty.
  box->SetChainId(0);
  box->InsertText(&m_toolView, C("四"));
  EXPECT_TRUE(spy.texts.empty());
}

}  // namespace
