// Edits of the body text, each followed by the reflow its editing command
// runs, against a fresh layout of the same text: the chain's rows, their
// rectangles and the page count must not depend on the history of edits.

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Gb2312.h"
#include "tests/text/ChainFixture.h"

namespace {

// A snapshot line readable in a failure message: single-byte cells lose
// their zero byte, the paragraph mark shows as "|P|", GB2312 becomes UTF-8.
std::string Utf8(const std::string& line) {
  std::string gb;
  for (size_t i = 0; i < line.size(); ++i) {
    if (IsLeadByte(uint8_t(line[i])) && i + 1 < line.size()) {
      gb += line.substr(i++, 2);
    } else if (line[i] == '\r') {
      gb += "|P|";
    } else if (line[i] != '\0') {
      gb += line[i];
    }
  }
  iconv_t cd = iconv_open("UTF-8", "CP936");
  std::string out(gb.size() * 2 + 4, '\0');
  char* in = gb.data();
  size_t inLeft = gb.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// Two columns to a page, each nine full-width cells wide and five rows high;
// a row needs 63 below the last one, so nothing is placed below the fifth.
class ChainEditTest : public ChainTest {
 protected:
  static constexpr CPageSetup kSetup{2 * 200 + 2 * 370 + 65, 2 * 200 + 330, 2};

  void SetUp() override {
    ChainTest::SetUp();
    m_form = MakeForm(kSetup);
  }

  struct CChainPos {
    int id;
    int index;  // in the column's own text
  };

  // As the text tool finds a linear index: an index at the end of a column
  // stays in that column.
  CChainPos Locate(int index) const {
    int remainder = index;
    int id = 0;
    for (; id < m_form->GetMaxColumnId(); ++id) {
      const int length = int(Column(id)->GetCellText().size());
      if (remainder - length <= 0) break;
      remainder -= length;
    }
    return {id, remainder};
  }

  // Runs of one text class each, a paragraph mark opening a new one.
  static std::vector<std::string> SplitRuns(const std::string& cells) {
    std::vector<std::string> runs;
    auto single = [&cells](size_t i) { return uint8_t(cells[i]) <= 127; };
    size_t begin = 0;
    for (size_t i = 2; i <= cells.size(); i += 2) {
      const bool end = i >= cells.size() || cells[i] == '\r' ||
                       (single(i) != single(i - 2) && !(i - 2 == begin && cells[begin] == '\r'));
      if (!end) continue;
      runs.push_back(cells.substr(begin, i - begin));
      begin = i;
    }
    return runs;
  }

  // After the edit's reflow the command lays out the dirty links and holds
  // no column any more (the caret goes back by its linear index), so the
  // pages the flow emptied go: a reflow keeps the page of the column it was
  // called on, which its caller still holds.
  void FinishEdit() {
    ReflowDirtyLinks();
    m_form->RemoveEmptyPages(&m_view);
  }

  // Typing: the cells go in at the index in the format given, then the
  // column reflows from the caret's row and the dirty links are laid out.
  void Insert(int index, const std::string& cells, const SenAttrib& format = SenAttrib()) {
    const CChainPos at = Locate(index);
    CTextObj* column = Column(at.id);
    const TextPos pos = column->IndexToPos(at.index);
    CTextRow* row = column->GetRow(pos.row);
    CSentence* run = row->GetSentence(pos.run);
    const std::string text = run->GetSenText();
    run->SetSenText(text.substr(0, size_t(pos.offset)));
    int slot = pos.run + 1;
    for (std::string& piece : SplitRuns(cells))
      row->InsertRunAt(slot++, std::make_unique<CSentence>(&m_view, row, CRect(), std::move(piece), format));
    row->InsertRunAt(slot, std::make_unique<CSentence>(&m_view, row, CRect(), text.substr(size_t(pos.offset)),
                                                       run->GetCharFormat()));
    column->Reflow(&m_view, pos.row, false);
    FinishEdit();
  }

  enum class DeleteKey { kSelection, kBackspace };

  // The text between two indices goes; the first end's column reflows from
  // its row, and after Backspace in a column's first row the column before
  // reflows from its last row. Columns that lost text without being reflowed
  // must be laid out before they are shown.
  void Delete(int from, int to, DeleteKey key) {
    const CChainPos first = Locate(from);
    const CChainPos last = Locate(to);
    const int startRow = Column(first.id)->IndexToPos(first.index).row;
    for (int id = first.id; id <= last.id; ++id) {
      CTextObj* column = Column(id);
      const int begin = id == first.id ? first.index : 0;
      const int end = id == last.id ? last.index : int(column->GetCellText().size());
      int offset = 0;
      for (int r = 0; r < column->GetRowCount();) {
        CTextRow* row = column->GetRow(r);
        for (int i = 0; i < row->GetRunCount();) {
          CSentence* run = row->GetSentence(i);
          const int length = run->GetSenLength();
          const int cutFrom = std::clamp(begin - offset, 0, length);
          const int cutTo = std::clamp(end - offset, 0, length);
          offset += length;
          std::string text = run->GetSenText();
          text.erase(size_t(cutFrom), size_t(cutTo - cutFrom));
          if (text.empty()) {
            row->RemoveRunAt(i, true);
            continue;
          }
          run->SetSenText(std::move(text));
          ++i;
        }
        if (row->GetRunCount() == 0) {
          column->RemoveRowAt(r, true);
          continue;
        }
        ++r;
      }
      if (id != first.id) column->SetDirty(true);
    }
    Column(first.id)->Reflow(&m_view, startRow, false);
    const CChainPos caret = Locate(from);
    if (key == DeleteKey::kBackspace && caret.id > 0 && Column(caret.id)->IndexToPos(caret.index).row == 0) {
      CTextObj* previous = Column(caret.id - 1);
      previous->Reflow(&m_view, previous->GetRowCount() - 1, false);
    }
    FinishEdit();
  }

  // The rows and the page count of the chain's text, with its formats,
  // laid out from scratch.
  std::vector<std::string> FreshLayout(int* pageCount) {
    std::unique_ptr<CWorkForm> fresh =
        MakeForm({m_form->GetPageSize().cx, m_form->GetPageSize().cy, m_form->GetColumnSetup().count});
    CTextObj* first = ColumnOf(*fresh, 0);
    auto row = std::make_unique<CTextRow>(&m_view, first, CRect(15, 15, 15, 52));
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      const CTextObj* column = Column(id);
      for (int r = 0; r < column->GetRowCount(); ++r) {
        for (const auto& run : column->GetRow(r)->Runs()) {
          row->AppendRun(
              std::make_unique<CSentence>(&m_view, row.get(), CRect(), run->GetSenText(), run->GetCharFormat()));
        }
      }
    }
    first->Rows().push_back(std::move(row));
    first->Rows().back()->SetParent(first);
    first->Reflow(&m_view, 0, false);
    ReflowDirtyLinks(*fresh);
    *pageCount = fresh->GetPageCount();
    return Snapshot(*fresh);
  }

  // The rows around the first one that differs, in both layouts.
  static std::string FirstDifference(const std::vector<std::string>& got, const std::vector<std::string>& fresh) {
    size_t first = 0;
    while (first < got.size() && first < fresh.size() && got[first] == fresh[first]) ++first;
    auto line = [](const std::vector<std::string>& lines, size_t at) {
      return at < lines.size() ? Utf8(lines[at]) : std::string("(none)");
    };
    std::string text = "\n  first difference at row " + std::to_string(first);
    for (size_t k = first > 2 ? first - 2 : 0; k < first + 3; ++k)
      text += "\n  edited " + line(got, k) + "\n  fresh  " + line(fresh, k);
    return text;
  }

  void ExpectFreshLayout() {
    int pages = 0;
    EXPECT_EQ(Snapshot(), FreshLayout(&pages));
    EXPECT_EQ(m_form->GetPageCount(), pages);
  }
};

// Once caught: column 0 kept a full last row, so column 1 began with the
// comma that the line-start rule keeps off a line start. Below the fifth row
// the column leaves room for a row's text (330) or too little for it (305).
TEST_F(ChainEditTest, LineBreakRulesHoldAcrossAColumnBoundary) {
  std::string zhong;
  for (int i = 0; i < 45; ++i) zhong += C("中");
  std::string er;
  for (int i = 0; i < 10; ++i) er += C("二");
  for (const int columnHeight : {330, 305}) {
    SCOPED_TRACE(columnHeight);
    m_form = MakeForm({kSetup.width, 2 * 200 + columnHeight, kSetup.columns});
    Fill(*Column(0), zhong + C("一，") + er);
    ReflowDirtyLinks();
    ASSERT_EQ(Column(0)->GetCellText(), zhong);
    ASSERT_EQ(Column(1)->GetRow(0)->GetCellText(), C("一，二二二二二二二"));

    Delete(int(zhong.size()), int(zhong.size()) + 2, DeleteKey::kSelection);
    EXPECT_EQ(Column(1)->GetRow(0)->GetCellText(), C("中，二二二二二二二"));
    ExpectFreshLayout();
  }
}

// Once caught: a row that came back into column 0 and went again kept the
// place it had there, so column 1 began far below its second row.
TEST_F(ChainEditTest, ReturnedRowsKeepTheirPlace) {
  // Column 0 ends with room for one cell; the cell after it stays off that
  // row because a comma follows it.
  std::string head;
  for (int i = 0; i < 44; ++i) head += C("中");
  Fill(*Column(0), head + C("甲，") + Chinese(20));
  ReflowDirtyLinks();
  ASSERT_EQ(Column(1)->GetRow(0)->GetCellText().substr(0, 4), C("甲，"));
  const std::vector<std::string> before = Snapshot();
  Column(0)->Reflow(&m_view, Column(0)->GetRowCount() - 1, false);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(Column(1)->IsDirty());

  // A later edit in column 1 keeps its rows where they belong.
  Delete(int(head.size()) + 6, int(head.size()) + 8, DeleteKey::kSelection);
  ExpectFreshLayout();
}

// Random text of Chinese and Latin words, spaces, punctuation that the
// line-break rules move and paragraph marks, in two sizes; random inserts
// and deletes of random length. The environment variables
// VEXEL_REFLOW_ORACLE_EDITS and VEXEL_REFLOW_ORACLE_SEED set the number of
// edits and the seed.
TEST_F(ChainEditTest, RandomEditsLayOutAsAFreshText) {
  const char* env = std::getenv("VEXEL_REFLOW_ORACLE_EDITS");
  const int edits = env != nullptr ? std::atoi(env) : 300;
  const char* seedText = std::getenv("VEXEL_REFLOW_ORACLE_SEED");
  const unsigned seed = seedText != nullptr ? unsigned(std::atoi(seedText)) : 20261226u;
  std::mt19937 random(seed);
  std::vector<std::string> pieces;
  for (const char* piece : {"中", "文", "字", "一", "二", "a", "b", "x", "W", "1", " ", ",", ".", "!", "(", ")",
                            "，", "。", "、", "（", "）", "《", "》", "“", "”", "\r"})
    pieces.push_back(C(piece));
  auto randomCells = [&](int count) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
      // Chinese characters and Latin letters most, so that rows fill.
      const size_t pick = random() % 4 == 0 ? random() % pieces.size() : random() % 9;
      cells += pieces[pick];
    }
    return cells;
  };
  SenAttrib largeFormat;
  largeFormat.m_nFontSize = -4;  // 小二号
  int passed = 0;
  // Half the edits where a column leaves room for a row's text below its
  // fifth row, half where it leaves too little.
  for (const int columnHeight : {330, 305}) {
    m_form = MakeForm({kSetup.width, 2 * 200 + columnHeight, kSetup.columns});
    Fill(*Column(0), randomCells(200));
    ReflowDirtyLinks();
    for (int edit = 0; edit < edits / 2; ++edit) {
      const int length = int(ChainText().size()) / 2;
      const int run = 1 + int(random() % 12);
      std::string what;
      if (length < 60 || (length < 600 && random() % 2 == 0)) {
        const int at = int(random() % unsigned(length + 1));
        const std::string cells = randomCells(run);
        // Now and then in a larger size, so that rows differ in height.
        const bool large = random() % 6 == 0;
        what = "insert " + std::to_string(run) + (large ? " large" : "") + " at " + std::to_string(at);
        Insert(2 * at, cells, large ? largeFormat : SenAttrib());
      } else {
        const int from = int(random() % unsigned(length - run));
        const DeleteKey key = run == 1 && random() % 2 == 0 ? DeleteKey::kBackspace : DeleteKey::kSelection;
        what = "delete " + std::to_string(run) + " at " + std::to_string(from);
        Delete(2 * from, 2 * (from + run), key);
      }
      int pages = 0;
      const std::vector<std::string> fresh = FreshLayout(&pages);
      if (Snapshot() != fresh || m_form->GetPageCount() != pages) {
        ADD_FAILURE() << "seed " << seed << ", column height " << columnHeight << ", edit " << edit << ": " << what
                      << FirstDifference(Snapshot(), fresh);
        EXPECT_EQ(m_form->GetPageCount(), pages);
        break;
      }
      ++passed;
    }
  }
  EXPECT_EQ(passed, edits / 2 * 2);
  RecordProperty("edits_passed", passed);
}

}  // namespace
