// A cell's text written while nobody edits the cell is laid out only when
// something reads its rows; what it then shows and stores is what laying it
// out at once gave, whatever happened to the cell in between.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableCellAttrib.h"
#include "table/TableFrame.h"
#include "text/TextRow.h"
#include "tests/support/AllocationPeak.h"
#include "tests/support/ArchiveRoundTrip.h"

namespace {

// Numbers, Latin, Chinese and both, a text that wraps in its cell and one
// longer than the cell is high.
const std::vector<std::string> kTexts = {
    "228", "-3.5", "Total", "\xBA\xCF\xBC\xC6", "A\xBA\xCF" "1\xBC\xC6",
    "a line of words that wraps",
    "a text of many words that fills more rows than the narrow cell can hold at all"};

constexpr int kColumns = 3;

// Two tables of one shape with the same texts: in `waiting` the texts are
// written as a recalculation writes them, in `laid` every cell holds editing
// state first, which lays each text out as it is written.
struct STwins {
  STwins()
      : waiting(nullptr, CRect(0, 0, 120 * kColumns, 60 * int(kTexts.size())), int(kTexts.size()), kColumns),
        laid(nullptr, CRect(0, 0, 120 * kColumns, 60 * int(kTexts.size())), int(kTexts.size()), kColumns) {
    ForEachPair([](CTableCell& w, CTableCell& l, int row, int column) {
      // Each column its own vertical alignment.
      w.Record().m_nVertAlign = column;
      l.Record().m_nVertAlign = column;
      l.SetWordSelecting(false);
      w.SetText(nullptr, kTexts[size_t(row)]);
      l.SetText(nullptr, kTexts[size_t(row)]);
    });
  }
  void ForEachPair(const std::function<void(CTableCell&, CTableCell&, int, int)>& visit) {
    for (int r = 0; r < int(kTexts.size()); ++r)
      for (int c = 0; c < kColumns; ++c) visit(*waiting.GetCell(r, c), *laid.GetCell(r, c), r, c);
  }
  CTableFrame waiting;
  CTableFrame laid;
};

TEST(CellTextLayout, AWaitingTextReadsAndStoresAsALaidOutOne) {
  STwins twins;
  twins.ForEachPair([](CTableCell& w, CTableCell& l, int, int) {
    ASSERT_TRUE(w.IsTextDeferred());
    ASSERT_FALSE(l.IsTextDeferred());
    const uint64_t stamp = w.GetTextStamp();
    EXPECT_EQ(w.GetText(), l.GetText());
    EXPECT_EQ(w.GetCellText(), l.GetCellText());
    EXPECT_EQ(w.GetLength(), l.GetLength());
    EXPECT_EQ(w.GetCharCount(), l.GetCharCount());
    EXPECT_TRUE(w.IsTextDeferred()) << "reading the text lays nothing out";
    EXPECT_EQ(w.GetRowCount(), l.GetRowCount());
    EXPECT_FALSE(w.IsTextDeferred());
    EXPECT_EQ(w.GetTextStamp(), stamp) << "the text did not change";
    EXPECT_EQ(w.GetCaret(), l.GetCaret());
  });
  EXPECT_EQ(StoreObject(&twins.waiting), StoreObject(&twins.laid));
}

// A reader that keeps the text in memory of its own copies GetText's bytes
// from the runs, or from the waiting text without laying it out, into room
// of the cells' length; paragraph marks before the first character go.
TEST(CellTextLayout, TheTextCopiedOutIsGetTextsFromEitherForm) {
  const auto copied = [](const CTableCell& cell) {
    std::vector<char> room(size_t(cell.GetLength()));
    return std::string(room.data(), cell.CopyText(room.data(), room.size()));
  };
  STwins twins;
  twins.ForEachPair([&](CTableCell& w, CTableCell& l, int row, int column) {
    // Less room takes the text's first characters, never a byte more.
    for (const CTableCell* cell : {&w, &l}) {
      std::vector<char> three(3);
      const size_t written = cell->CopyText(three.data(), three.size());
      EXPECT_EQ(std::string(three.data(), written), l.GetText().substr(0, written)) << row << "," << column;
      EXPECT_GE(written, std::min<size_t>(1, l.GetText().size()));
    }
    EXPECT_EQ(copied(w), l.GetText()) << row << "," << column;
    EXPECT_TRUE(w.IsTextDeferred());
    EXPECT_EQ(copied(l), l.GetText()) << row << "," << column;
  });
  for (const char* text : {"", "\r\r", "\r\rfirst\rsecond", "\xBA\xCF\r\r\xBC\xC6 12\r"}) {
    CTableCell waiting(nullptr, CRect(0, 0, 300, 100), nullptr);
    waiting.SetText(nullptr, text);
    CTableCell laid(nullptr, CRect(0, 0, 300, 100), nullptr);
    laid.SetWordSelecting(false);
    laid.SetText(nullptr, text);
    EXPECT_EQ(copied(waiting), laid.GetText()) << text;
    EXPECT_EQ(waiting.GetText(), laid.GetText()) << text;
    EXPECT_EQ(copied(laid), laid.GetText()) << text;
  }
}

TEST(CellTextLayout, StoringLaysTheTextOutOnce) {
  STwins twins;
  EXPECT_EQ(StoreObject(&twins.waiting), StoreObject(&twins.laid));
  twins.ForEachPair([](CTableCell& w, CTableCell&, int, int) { EXPECT_FALSE(w.IsTextDeferred()); });
  EXPECT_EQ(StoreObject(&twins.waiting), StoreObject(&twins.laid)) << "stored again";
}

TEST(CellTextLayout, ACopyOfAWaitingTextWaitsAndStoresAsACopyOfALaidOutOne) {
  STwins twins;
  const std::unique_ptr<CBasicObj> waiting = twins.waiting.Clone();
  const std::unique_ptr<CBasicObj> laid = twins.laid.Clone();
  EXPECT_TRUE(dynamic_cast<CTableFrame&>(*waiting).GetCell(0, 0)->IsTextDeferred());
  EXPECT_EQ(StoreObject(waiting.get()), StoreObject(laid.get()));
  // Copied into cells of another size, each text keeps the rows it was written in.
  twins.ForEachPair([&](CTableCell& w, CTableCell& l, int row, int column) {
    CTableCell intoWaiting(nullptr, CRect(0, 0, 300, 100), nullptr);
    CTableCell intoLaid(nullptr, CRect(0, 0, 300, 100), nullptr);
    intoWaiting.SetCaret(TextPos{0, 0, 1});
    intoLaid.SetCaret(TextPos{0, 0, 1});
    intoWaiting.CopyFrom(w);
    intoLaid.CopyFrom(l);
    EXPECT_EQ(StoreObject(&intoWaiting), StoreObject(&intoLaid)) << row << "," << column;
    EXPECT_EQ(intoWaiting.GetCaret(), intoLaid.GetCaret()) << row << "," << column;
  });
}

// What may happen to a cell between the writing and the reading of its text,
// with or without a new layout.
TEST(CellTextLayout, ChangesBeforeTheReadingComeOutAsOnALaidOutText) {
  struct Case {
    const char* change;
    std::function<void(CViewServices&, CTableCell&)> apply;
  };
  const Case cases[] = {
      {"the cell grows, rows left as they were",
       [](CViewServices&, CTableCell& cell) {
         const CRect r = cell.GetRect();
         cell.SetRectDirect(r.left, r.top, r.right + 200, r.bottom + 40);
       }},
      {"the cell narrows and lays its text out again",
       [](CViewServices& view, CTableCell& cell) {
         const CRect before = cell.GetRect();
         cell.SetRectDirect(before.left, before.top, before.left + 50, before.bottom);
         cell.OnSizeChanged(&view, before);
       }},
      {"the alignment changes in the record alone",
       [](CViewServices&, CTableCell& cell) { cell.Record().m_nVertAlign = kCellAlignBottom; }},
      {"the alignment is set", [](CViewServices& view, CTableCell& cell) { cell.SetVertAlign(&view, kCellAlignTop); }},
      {"the margins are set", [](CViewServices& view, CTableCell& cell) { cell.SetInnerMargins(&view, 20, 12, 30, 0); }},
      {"the margins change in the record alone", [](CViewServices&, CTableCell& cell) { cell.EditTextBox().m_nLeftMargin = 40; }},
      {"the text is written again", [](CViewServices&, CTableCell& cell) { cell.SetText(nullptr, "77"); }},
      {"the text is cleared", [](CViewServices& view, CTableCell& cell) { cell.ClearContent(&view); }},
      {"the typing format becomes bold", [](CViewServices& view, CTableCell& cell) {
         SenAttrib bold = cell.GetTypingFormat();
         bold.m_nWeight = 700;
         cell.SetTypingFormat(bold);
         cell.SetText(&view, "5");
       }},
  };
  for (const Case& c : cases) {
    STwins twins;
    CViewServices view;
    twins.ForEachPair([&](CTableCell& w, CTableCell& l, int, int) {
      // Measured first: a length kept from before the change must not outlive it.
      EXPECT_EQ(w.GetLength(), l.GetLength());
      c.apply(view, w);
      c.apply(view, l);
    });
    twins.ForEachPair([&](CTableCell& w, CTableCell& l, int row, int column) {
      EXPECT_EQ(w.GetLength(), l.GetLength()) << c.change << " at " << row << "," << column;
    });
    EXPECT_EQ(StoreObject(&twins.waiting), StoreObject(&twins.laid)) << c.change;
    twins.ForEachPair([&](CTableCell& w, CTableCell& l, int row, int column) {
      EXPECT_EQ(w.GetText(), l.GetText()) << c.change << " at " << row << "," << column;
      ASSERT_EQ(w.GetRowCount(), l.GetRowCount()) << c.change << " at " << row << "," << column;
      for (int i = 0; i < w.GetRowCount(); ++i)
        EXPECT_EQ(w.GetRow(i)->GetRect(), l.GetRow(i)->GetRect()) << c.change << " at " << row << "," << column;
    });
  }
}

// The rows lie within their cell, wherever it has gone since the writing.
TEST(CellTextLayout, ACellMovedAndResizedBeforeTheReadingShowsItsRowsAsALaidOutOne) {
  for (const std::string& text : kTexts) {
    CTableCell waiting(nullptr, CRect(0, 0, 120, 60), nullptr);
    CTableCell laid(nullptr, CRect(0, 0, 120, 60), nullptr);
    laid.SetWordSelecting(false);
    waiting.SetText(nullptr, text);
    laid.SetText(nullptr, text);
    for (CTableCell* cell : {&waiting, &laid}) cell->SetRectDirect(-40, 700, 300, 790);
    ASSERT_TRUE(waiting.IsTextDeferred());
    EXPECT_EQ(StoreObject(&waiting), StoreObject(&laid)) << text;
    ASSERT_EQ(waiting.GetRowCount(), laid.GetRowCount()) << text;
    for (int i = 0; i < waiting.GetRowCount(); ++i) EXPECT_EQ(waiting.GetRow(i)->GetRect(), laid.GetRow(i)->GetRect()) << text;
  }
}

TEST(CellTextLayout, AWaitingNumberCostsLittleMemory) {
  if (!CAllocationPeak::IsAvailable()) GTEST_SKIP() << "needs the address sanitizer";
  constexpr int kRows = 200;
  CTableFrame table(nullptr, CRect(0, 0, 120 * kColumns, 20 * kRows), kRows, kColumns);
  size_t peak = 0;
  {
    CAllocationPeak measuring;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) table.GetCell(r, c)->SetText(nullptr, std::to_string(r * 37 + c));
    peak = measuring.Peak();
  }
  // The characters with the geometry they wait in; laid out, a row with its
  // run and their lists takes over a kilobyte.
  EXPECT_LT(peak / (kRows * kColumns), 128u);
}

}  // namespace
