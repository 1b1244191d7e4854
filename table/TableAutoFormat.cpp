/*
 * Restyles a whole table from a numbered recipe. Apply takes an undo snapshot, stores the style
 * number, clears the lines, border sides and fills, and then runs the recipe's steps in order, so
 * a later step paints over an earlier one wherever both touch the same cell or line. The steps are
 * plain data, an operation with two values whose meaning depends on that operation, and one runner
 * object turns them into calls on the table and its cells. Diagonal lines are the only objects
 * created on the way, and the runner lists them so that the undo record can be told of them before
 * it is filed.
 */
#include "table/TableAutoFormat.h"

#include <algorithm>

#include "graphics/Line.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "table/TableUndoTableActions.h"

namespace {
// Recipes style only the right and bottom line of a cell, so the line between two neighbours is
// set on the left or upper one, and the table's left and top edges come from its border sides.
constexpr int kRightLine = 0;
constexpr int kBottomLine = 1;
// A COLORREF keeps red in the low byte and blue in the high one (0xBBGGRR), so 0x800000 in the
// recipes is dark blue and 0x80FFFF is light yellow.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr int kFirstPainterStyle = 102;
constexpr COLORREF kBodyRowFill = 0xE1E100;

// The building blocks of the recipes.
enum class Op {
  FillAll,             // every cell and the table: white is no fill
  Border,              // all four sides, style and colour
  TopBottomBorder,     // top and bottom visible, colour
  LeftRightBorder,     // left and right visible, colour
  AllLines,            // right and bottom line of every cell
  AllBottomLines,
  AllRightLines,
  FirstRowBottomLines,
  FirstColRightLines,
  FillFirstRow,
  FillFirstCol,
  FillEvenRows,
  FillOddRows,
  FillEvenCols,
  FillOddCols,
  Diagonal,            // a line across the top-left cell
  FillBodyRows,        // rows 1 to (rows - 1) / 2
  BandedBottomLines,   // odd rows white, even rows grey
  BandedRightLines,    // odd columns white, even columns grey
};

// Where the colour sits depends on the operation: {FillFirstRow, 0x800000} has it in a, while
// {Border, 100, 0x408000} has style 100 in a and the colour in b. A colour put in b for a
// one-argument block is ignored. Values left out are 0, which reads as black for a colour.
struct SStep {
  Op op;
  int a = 0;           // a style, or the colour of the one-argument blocks
  COLORREF b = 0;      // the colour of the two-argument blocks
};

// By style number, the blocks after the reset.
const std::vector<SStep> kRecipes[CTableAutoFormat::kCount] = {
    /* 0 */ {},
    /* 1 */ {{Op::FillAll, kWhite}, {Op::TopBottomBorder, 0}, {Op::FirstRowBottomLines, 0, 0}},
    /* 2 */ {{Op::FillAll, kWhite}, {Op::FirstRowBottomLines, 100, 0}, {Op::FirstColRightLines, 100, 0}},
    /* 3 */ {{Op::FillAll, kWhite}, {Op::Border, 100, 0}, {Op::FillFirstRow, 0}},
    /* 4 */ {{Op::FillAll, kWhite}, {Op::TopBottomBorder, 0}, {Op::FirstRowBottomLines, 0, 0},
             {Op::FirstColRightLines, 0, 0}},
    /* 5 */ {{Op::FillAll, kWhite}, {Op::TopBottomBorder, 0}, {Op::FirstRowBottomLines, 0, 0},
             {Op::FillFirstCol, 0xC0C0C0}, {Op::FillFirstRow, 0x800080}},
    /* 6 */ {{Op::FillAll, kWhite}, {Op::Border, 100, 0}, {Op::FirstRowBottomLines, 0, 0}, {Op::FillAll, 0xC0C0C0},
             {Op::FillFirstRow, 0x800000}},
    /* 7 */ {{Op::FillAll, 0x808040}, {Op::Border, 100, 0x808040}, {Op::FillFirstRow, 0},
             {Op::AllBottomLines, 0, 0xFFFF00}, {Op::FillFirstCol, 0x800000}},
    /* 8 */ {{Op::FillAll, 0x80FFFF}, {Op::TopBottomBorder, 0}, {Op::FillFirstRow, 0x000080}},
    /* 9 */ {{Op::FillAll, 0xA6FFFF}, {Op::Border, 100, 0}, {Op::FillEvenCols, 0xC0C0C0},
             {Op::FirstRowBottomLines, 0, 0}},
    /* 10 */ {{Op::FillEvenCols, 0x888888}, {Op::FillOddCols, 0x80FF80}, {Op::FillFirstRow, 0x800000}},
    /* 11 */ {{Op::Border, 0, 0x800000}, {Op::FillEvenCols, 0x888888}, {Op::FillOddCols, 0xC8C8C8},
              {Op::FillFirstRow, 0x800000}},
    /* 12 */ {{Op::FillEvenCols, 0xC4C488}, {Op::FillOddCols, 0xC8C8C8}, {Op::FillFirstRow, 0}},
    /* 13 */ {{Op::Border, 0, 0x808080}, {Op::FirstRowBottomLines, 0, 0x808080}, {Op::FillEvenCols, 0xC8C8C8},
              {Op::FillOddCols, 0xFFFFFF}},
    /* 14 */ {{Op::FillAll, kWhite}, {Op::Border, 0, 0}, {Op::AllLines, 0, 0}, {Op::Diagonal}},
    /* 15 */ {{Op::FillAll, kWhite}, {Op::AllLines, 0, 0}},
    /* 16 */ {{Op::FillAll, kWhite}, {Op::FirstRowBottomLines, 0, 0}, {Op::AllRightLines, 0, 0},
              {Op::TopBottomBorder, 0}, {Op::LeftRightBorder, 0}},
    /* 17 */ {{Op::FillAll, kWhite}, {Op::AllLines, 0, 0}, {Op::LeftRightBorder, 0}, {Op::FillFirstRow, 0x80FFFF}},
    /* 18 */ {{Op::FillAll, kWhite}, {Op::AllLines, 0, 0}, {Op::Border, 100, 0}, {Op::FirstRowBottomLines, 100, 0},
              {Op::Diagonal}},
    /* 19 */ {{Op::FillAll, kWhite}, {Op::AllRightLines, 0, 0}, {Op::Border, 100, 0},
              {Op::FirstRowBottomLines, 0, 0}, {Op::Diagonal}},
    /* 20 */ {{Op::FillAll, kWhite}, {Op::AllLines, 0, 0x800000}, {Op::Border, 0, 0x800000},
              {Op::FillFirstRow, 0x800000}},
    /* 21 */ {{Op::FillAll, kWhite}, {Op::Border, 100, 0x808000}, {Op::FillFirstRow, 0xB4B4B4},
              {Op::FillOddRows, 0xB4B4B4}, {Op::FirstRowBottomLines, 0, 0}},
    /* 22 */ {{Op::FillAll, kWhite}, {Op::TopBottomBorder, 0x808080}, {Op::FirstRowBottomLines, 0, 0x800000},
              {Op::FillFirstRow, 0x808040}, {Op::FillBodyRows, int(kBodyRowFill)}},
    /* 23 */ {{Op::FillAll, kWhite}, {Op::TopBottomBorder, 0}, {Op::AllBottomLines, 0, 0},
              {Op::FirstRowBottomLines, 100, 0}},
    /* 24 */ {{Op::FillAll, kWhite}, {Op::Border, 100, 0}, {Op::AllBottomLines, 0, 0},
              {Op::FirstRowBottomLines, 100, 0}, {Op::FillFirstRow, 0x808080}},
    /* 25 */ {{Op::FillAll, kWhite}, {Op::Border, 0, 0}, {Op::AllBottomLines, 0, 0}, {Op::FirstRowBottomLines, 100, 0}},
    /* 26 */ {{Op::FillAll, 0xC0C0C0}, {Op::Border, 0, 0}, {Op::AllBottomLines, 0, 0},
              {Op::FirstRowBottomLines, 100, 0}, {Op::FirstColRightLines, 100, 0}, {Op::FillOddRows, 0x808080},
              {Op::Diagonal}},
    /* 27 */ {{Op::FillAll, 0xC0C0C0}, {Op::Border, 100, 0x408000}, {Op::AllBottomLines, 0, 0},
              {Op::FirstRowBottomLines, 100, 0x408000}},
    /* 28 */ {{Op::FillAll, 0xC8FFFF}, {Op::Border, 0, 0}, {Op::FirstRowBottomLines, 0, 0},
              {Op::FillEvenRows, 0x8080FF}, {Op::FillFirstRow, 0x00FFFF}, {Op::AllRightLines, 0, 0}, {Op::Diagonal}},
    /* 29 */ {{Op::FillAll, 0xC0C0C0}, {Op::BandedBottomLines}},
    /* 30 */ {{Op::FillAll, 0xC0C0C0}, {Op::BandedRightLines}},
    /* 31 */ {{Op::FillAll, 0xE6E6E6}, {Op::FillEvenRows, 0xC0C0C0}, {Op::AllRightLines, 100, kWhite},
              {Op::AllBottomLines, 100, kWhite}},
    /* 32 */ {{Op::FillAll, kWhite}, {Op::FillEvenRows, 0xC0C0C0}, {Op::AllRightLines, 0, kWhite}},
    /* 33 */ {{Op::FillAll, kWhite}, {Op::FillEvenCols, 0xC0C0C0}, {Op::AllBottomLines, 0, kWhite}},
    /* 34 */ {{Op::FillAll, kWhite}, {Op::Border, kFirstPainterStyle, 0}, {Op::AllRightLines, 0, 0},
              {Op::AllBottomLines, 0, 0}},
    /* 35 */ {{Op::FillAll, kWhite}, {Op::Border, 0, 0}, {Op::AllRightLines, 0, 0}, {Op::AllBottomLines, 0, 0},
              {Op::FillFirstRow, 0}},
};

// Applies one recipe; the diagonal lines it adds are appended to `added`.
class CRecipeRunner {
 public:
  // Keeps references to the table and the list, so both must outlive the runner. The view may be
  // null.
  CRecipeRunner(CViewServices* view, CTableFrame& table, std::vector<CBasicObj*>& added)
      : m_view(view), m_table(table), m_added(added) {}

  // Gives the recipes a common starting point, without which lines, border sides and fills of the
  // previous style would show through. Recipes 10 to 13 have no FillAll and rely on the no-fill
  // state left here; recipe 0 is empty, so this reset is its whole effect on the look.
  void Reset() {
    ForCells([&](CTableCell& cell, int, int) {
      cell.SetLineStyle(m_view, kLineNone, kRightLine);
      cell.SetLineStyle(m_view, kLineNone, kBottomLine);
    });
    m_table.SetBorderVisible(m_view, 0, 0, 0, 0);
    FillAll(kWhite);
  }

  // The same field a is prepared twice, as a style and as a colour, and each case picks the
  // reading that its operation defines.
  void Run(const SStep& step) {
    const int style = step.a;
    const COLORREF color = step.b;
    const COLORREF single = COLORREF(step.a);
    switch (step.op) {
      case Op::FillAll: FillAll(single); break;
      case Op::Border:
        m_table.SetBorderVisible(m_view, 1, 1, 1, 1);
        m_table.SetLineColor(m_view, color, 0);
        m_table.SetLineStyle(m_view, style, 0);
        break;
      case Op::TopBottomBorder:
        // The call sets all four sides at once, so the two sides this step must not touch are read
        // back and passed in again. Recipe 16 depends on it: top and bottom are switched on first,
        // and the left and right step then keeps them, which closes the frame.
        m_table.SetBorderVisible(m_view, m_table.IsBorderVisible(0), 1, m_table.IsBorderVisible(2), 1);
        m_table.SetLineColor(m_view, single, 0);
        break;
      case Op::LeftRightBorder:
        m_table.SetBorderVisible(m_view, 1, m_table.IsBorderVisible(1), 1, m_table.IsBorderVisible(3));
        m_table.SetLineColor(m_view, single, 0);
        break;
      case Op::AllLines: Lines(kRightLine, style, color, All); Lines(kBottomLine, style, color, All); break;
      case Op::AllBottomLines: Lines(kBottomLine, style, color, All); break;
      case Op::AllRightLines: Lines(kRightLine, style, color, All); break;
      // Rows and columns count from 0. Recipe 23 shows why order matters: all bottom lines get
      // style 0, then those of row 0 are set again to style 100; swapped, the heavier setting
      // would be lost.
      case Op::FirstRowBottomLines: Lines(kBottomLine, style, color, [](int r, int) { return r == 0; }); break;
      case Op::FirstColRightLines: Lines(kRightLine, style, color, [](int, int c) { return c == 0; }); break;
      case Op::FillFirstRow: Fill(single, [](int r, int) { return r == 0; }); break;
      case Op::FillFirstCol: Fill(single, [](int, int c) { return c == 0; }); break;
      // Row 0 counts as even, so this also colours the first row. Recipe 28 therefore fills the
      // first row after the even ones.
      case Op::FillEvenRows: Fill(single, [](int r, int) { return r % 2 == 0; }); break;
      case Op::FillOddRows: Fill(single, [](int r, int) { return r % 2 == 1; }); break;
      case Op::FillEvenCols: Fill(single, [](int, int c) { return c % 2 == 0; }); break;
      case Op::FillOddCols: Fill(single, [](int, int c) { return c % 2 == 1; }); break;
      case Op::FillBodyRows: {
        // Integer division: 7 rows give (7 - 1) / 2 = 3 and fill rows 1 to 3, 8 rows also give 3,
        // and with 2 rows the limit is 0, so no row qualifies.
        const int lastBody = (m_table.GetRowCount() - 1) / 2;
        Fill(single, [lastBody](int r, int) { return r >= 1 && r <= lastBody; });
        break;
      }
      // The banded blocks take no values from the step; the first line, at index 0, is grey.
      case Op::BandedBottomLines:
        ForCells([&](CTableCell& cell, int r, int) {
          cell.SetLineStyle(m_view, kLineSolid, kBottomLine);
          cell.SetLineColor(m_view, r % 2 == 1 ? kWhite : 0x808080, kBottomLine);
        });
        break;
      case Op::BandedRightLines:
        ForCells([&](CTableCell& cell, int, int c) {
          cell.SetLineStyle(m_view, kLineSolid, kRightLine);
          cell.SetLineColor(m_view, c % 2 == 1 ? kWhite : 0x808080, kRightLine);
        });
        break;
      case Op::Diagonal: AddDiagonal(); break;
    }
  }

 private:
  static bool All(int, int) { return true; }

  // Every cell with its (row, column), rows in order.
  template <class Visit>
  void ForCells(Visit visit) {
    // The row passed on is the loop's own, while the column comes from the table's lookup. If that
    // lookup leaves col at -1, no column condition of the fills holds, because -1 % 2 is -1 in
    // C++, neither 0 nor 1.
    for (int r = 0; r < m_table.GetRowCount(); ++r) {
      for (CTableCell* cell : m_table.GetRow(r)->Cells()) {
        int row = -1, col = -1;
        m_table.GetCellRowCol(cell, true, row, col);
        visit(*cell, r, col);
      }
    }
  }
  template <class Where>
  void Lines(int which, int style, COLORREF color, Where where) {
    // Style and colour are replaced together, so a later step leaves neither from an earlier one
    // on the same line.
    ForCells([&](CTableCell& cell, int r, int c) {
      if (!where(r, c)) return;
      cell.SetLineStyle(m_view, style, which);
      cell.SetLineColor(m_view, color, which);
    });
  }
  // Only the whole-table fill takes white for no fill.
  template <class Where>
  void Fill(COLORREF color, Where where) {
    ForCells([&](CTableCell& cell, int r, int c) {
      if (!where(r, c)) return;
      // Reset and a white FillAll leave the cells marked as no fill, so the mark has to be cleared
      // along with setting the colour. White counts as a real fill here: the odd columns of recipe
      // 13 are painted 0xFFFFFF.
      cell.SetNoFill(m_view, 0);
      cell.SetFillColor(m_view, color);
    });
  }
  void FillAll(COLORREF color) {
    const int noFill = color == kWhite ? 1 : 0;
    ForCells([&](CTableCell& cell, int, int) {
      cell.SetNoFill(m_view, noFill);
      cell.SetFillColor(m_view, color);
    });
    // The qualified names call the base class versions directly, bypassing any override in the
    // table class. The cells have already been handled one by one above.
    m_table.CFilledObj::SetNoFill(m_view, noFill);
    m_table.CFilledObj::SetFillColor(m_view, color);
  }
  // A second application finds its line already there.
  void AddDiagonal() {
    CTableCell* cell = m_table.GetCell(0, 0);
    if (cell == nullptr) return;
    // Child rectangles are relative to the cell, so the line starts at 0, 0 wherever the cell
    // lies: a cell 80 wide and 30 high gives (0, 0, 80, 30). The search below needs an exact
    // match, so a line with any other extent does not count as the diagonal.
    const CRect across(0, 0, cell->CellRect().Width(), cell->CellRect().Height());
    for (const auto& child : cell->Children())
      if (dynamic_cast<const CLine*>(child.get()) != nullptr && child->GetRect() == across) return;
    auto line = std::make_unique<CLine>(m_view != nullptr ? m_view->GetDocData() : nullptr, across, cell);
    // The plain pointer is taken before ownership moves into the cell, since line is empty
    // afterwards.
    CBasicObj* added = line.get();
    cell->AddChild(std::move(line));
    added->SetRectDirect(across.left, across.top, across.right, across.bottom);
    m_added.push_back(added);
    if (m_view != nullptr) m_view->SetModified();
  }

  CViewServices* m_view;
  CTableFrame& m_table;
  // Borrowed list of non-owning pointers; the cells own the lines.
  std::vector<CBasicObj*>& m_added;
};

// Whether the recipe leaves the first row filled black.
bool FillsFirstRowBlack(const std::vector<SStep>& recipe) {
  // Follows the steps in order, and the last first-row fill or whole fill decides. Recipe 12 ends
  // with a first-row fill of 0, so the answer is true. Even and odd fills are not considered,
  // which holds as long as no recipe places one after a black first row.
  bool black = false;
  for (const SStep& step : recipe) {
    if (step.op == Op::FillFirstRow) black = COLORREF(step.a) == kBlack;
    if (step.op == Op::FillAll) black = false;
  }
  return black;
}
}  // namespace

void CTableAutoFormat::Apply(CViewServices* view, int style) {
  // The recipes address cells by row and column, so the grid is rebuilt before anything reads it.
  m_table.RebuildRowsCols();
  CUndoManager* undo = TableUndoOf(view);
  std::unique_ptr<CUndoTableFormatAction> action;
  if (undo != nullptr) {
    // Init has to see the table before the style number or any cell changes. If it refuses, the
    // action is dropped and the formatting goes ahead without an undo record.
    action = std::make_unique<CUndoTableFormatAction>(*undo);
    if (!action->Init(&m_table)) action.reset();
  }
  m_table.SetAutoFormat(style);
  // Keeps the index inside kRecipes. A style of -1 or 36 is still stored, filed for undo and
  // marked as a modification, but no cell is touched.
  if (style >= 0 && style < kCount) {
    std::vector<CBasicObj*> added;
    CRecipeRunner runner(view, m_table, added);
    runner.Reset();
    for (const SStep& step : kRecipes[style]) runner.Run(step);
    // Black text on a black row would vanish from the printed report.
    if (FillsFirstRowBlack(kRecipes[style]) && m_table.GetRow(0) != nullptr)
      for (CTableCell* cell : m_table.GetRow(0)->Cells()) cell->SetTextColor(view, kWhite);
    // These lines did not exist when Init ran, so the record has to learn of them separately.
    if (action) action->SetAddedLines(added);
  }
  // An action exists only if there is an undo manager, so undo needs no second test.
  if (action) undo->File(UndoMode::NewEdit, std::move(action));
  m_table.Invalidate(view, 0);
  if (view != nullptr) view->SetModified();
}
