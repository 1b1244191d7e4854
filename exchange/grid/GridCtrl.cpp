/*
 * Holds a table of cells and runs it as a window that can be scrolled, selected and resized. The
 * cells lie row by row in m_rows, with heights and widths in lists beside them; RowTops turns
 * those into running edges, and hit tests, cell rectangles and scrolling read the edges together
 * with the positions in m_scroll. So code that changes a count or a size calls SizesChanged before
 * the edges are used again, then ResetScrollBars, which works only with a window and drawing
 * allowed. Selection is kept twice, as a state bit in the cell and in m_selected, and both must
 * change together. Notices and commands leave through SendToOwner or the dialog site.
 */
#include "exchange/grid/GridCtrl.h"

#include <algorithm>
#include <new>

#include "exchange/grid/GridDialogSite.h"
#include "exchange/grid/GridDropTarget.h"
#include "exchange/grid/GridInPlaceEdit.h"
#include "exchange/grid/GridTitleTip.h"
#include "platform/ImageDC.h"
#include "platform/MessageLoop.h"
#include "platform/ScrollBar.h"
#include "platform/SystemMetrics.h"
#include "platform/WindowServices.h"

namespace {

// Posted to itself after a click, so that the owner hears of it once the
// click's own handling is over.
constexpr UINT kForwardCommandMessage = WM_USER + 0x6D1;

// The font the system shows messages in, which the grid starts with.
LOGFONT MessageFont() {
  LOGFONT lf;
  lf.lfHeight = -12;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = "\xCB\xCE\xCC\xE5";  // 宋体
  return lf;
}

// Takes the font by value, so the cell's or grid's own font keeps its weight. Headings and fixed
// cells are measured with the result.
LOGFONT SemiBold(LOGFONT lf) {
  lf.lfWeight = FW_SEMIBOLD;
  return lf;
}

// One context serves every measurement, its 1 by 1 image being no limit on text sizes. Since it is
// shared, a caller puts the font it found back after measuring.
CImageDC& MeasureDC() {
  static CImageDC dc(1, 1);
  return dc;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVexelGridCtrl, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_TIMER()
  ON_WM_CAPTURECHANGED()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_MESSAGE(WM_SETFONT, &CVexelGridCtrl::OnSetFontMessage)
  ON_MESSAGE(WM_GETFONT, &CVexelGridCtrl::OnGetFontMessage)
  ON_MESSAGE(WM_SYSCOLORCHANGE, &CVexelGridCtrl::OnSysColorChange)
  ON_MESSAGE(WM_SETTINGCHANGE, &CVexelGridCtrl::OnSettingChange)
  ON_MESSAGE(WM_NOTIFY, &CVexelGridCtrl::OnNotifyMessage)
  ON_MESSAGE(kForwardCommandMessage, &CVexelGridCtrl::OnForwardCommand)
END_MESSAGE_MAP()

CVexelGridCtrl::CVexelGridCtrl(int rows, int cols, int fixedRows, int fixedCols)
    : m_crSysWindowText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crSysWindow(GetSysColor(COLOR_WINDOW)),
      m_crSysBtnFace(GetSysColor(COLOR_BTNFACE)),
      m_crSysBtnShadow(GetSysColor(COLOR_BTNSHADOW)) {
  // The starting colours are the system colours stored above. OnSysColorChange depends on that: a
  // colour still equal to the stored system one follows the system, a different one is taken as
  // set by the caller.
  m_crTextColour = m_crSysWindowText;
  m_crTextBkColour = m_crSysWindow;
  m_crBkColour = m_crSysBtnShadow;
  m_crFixedTextColour = m_crSysWindowText;
  m_crFixedBkColour = m_crSysBtnFace;
  ReadWheelLines();
  // The order matters from here: the default sizes are measured with this font, and SetRowCount
  // and SetColumnCount give new lines those sizes and new cells this font.
  m_logFont = MessageFont();
  SetDefaultSizesFromFont();
  SetRowCount(std::max(rows, 0));
  SetColumnCount(std::max(cols, 0));
  // Fixed counts come last because they can enlarge the grid: 2 rows with 3 fixed ones end as 3
  // rows.
  SetFixedRowCount(std::max(fixedRows, 0));
  SetFixedColumnCount(std::max(fixedCols, 0));
}

CVexelGridCtrl::~CVexelGridCtrl() {
  // When the window still exists, DestroyWindow leads to OnDestroy, which revokes the drop target
  // again, so Revoke has to bear a second call. The pointer is null if the window was never
  // created.
  if (m_pDropTarget) m_pDropTarget->Revoke();
  if (m_pSite != nullptr) m_pSite->ForgetGrid();
  if (IsWindow()) DestroyWindow();
}

bool CVexelGridCtrl::Create(const CRect& rect, CWnd* parent, UINT id, DWORD style) {
  // CS_DBLCLKS is what makes the system send double clicks to OnLButtonDblClk at all.
  if (!CWnd::Create(style, rect, parent, id, std::string(), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW)) return false;
  // Every line goes back to the default size, so heights and widths set before the window exists
  // are lost; set them after Create.
  for (int r = 0; r < GetRowCount(); ++r) m_rowHeights[size_t(r)] = m_nDefRowHeight;
  for (int c = 0; c < m_nCols; ++c) m_colWidths[size_t(c)] = m_nDefColWidth;
  SizesChanged();
  ResetScrollBars();
  return true;
}

int CVexelGridCtrl::OnCreate() {
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  // Runs while CWnd::Create is still under way, so a site has to be set before Create: it decides
  // here whether the grid gets bars of its own.
  if (m_pSite == nullptr) {
    // Bars of their own only where the grid has a native window to hold them.
    for (int bar : {SB_HORZ, SB_VERT}) {
      m_pBars[bar] = std::make_unique<CScrollBar>();
      // The bars start hidden and without size. PlaceScrollBars moves and shows them once Create
      // calls ResetScrollBars.
      m_pBars[bar]->Create(WS_CHILD | (bar == SB_VERT ? SBS_VERT : SBS_HORZ), CRect(0, 0, 0, 0), this, 0);
    }
  }
  m_pDropTarget = std::make_unique<CGridDropTarget>();
  m_pDropTarget->Register(this);
  // The setting is read just once, at creation. Without it m_pTitleTip stays null, which is why
  // its users test it first.
  if (m_bTitleTips) {
    m_pTitleTip = std::make_unique<CGridTitleTip>();
    m_pTitleTip->Create(this);
  }
  return 0;
}

void CVexelGridCtrl::OnDestroy() {
  KillTimer(kGridAutoScrollTimer);
  if (m_pDropTarget) m_pDropTarget->Revoke();
  if (m_pTitleTip && m_pTitleTip->IsWindow()) m_pTitleTip->DestroyWindow();
  CWnd::OnDestroy();
}

// ---- cells ----

CGridCell* CVexelGridCtrl::Cell(int row, int col) {
  // Null outside the grid. The setters turn that into false, and the getters into an empty text,
  // 0, -1 or null, so callers need no range check of their own.
  return IsValid(row, col) ? m_rows[size_t(row)][size_t(col)].get() : nullptr;
}

const CGridCell* CVexelGridCtrl::Cell(int row, int col) const {
  return IsValid(row, col) ? m_rows[size_t(row)][size_t(col)].get() : nullptr;
}

bool CVexelGridCtrl::IsValid(const CCellRange& range) const {
  return range.IsValid() && range.maxRow < GetRowCount() && range.maxCol < m_nCols;
}

// Builds a cell without placing it. InsertRow calls this before the new line goes in, so row - 1
// is the line that will stand above it: inserting at 5 in a grid of 5 rows copies formats from row
// 4. Row 0 and column 0 keep the cell's default format.
std::unique_ptr<CGridCell> CVexelGridCtrl::CreateCell(int row, int col) const {
  auto cell = std::make_unique<CGridCell>();
  cell->font = m_logFont;
  // A new cell keeps the look of the column it joins.
  if (row > 0 && col > 0 && row - 1 < GetRowCount() && col < m_nCols) {
    if (const CGridCell* above = Cell(row - 1, col)) cell->format = above->format;
  }
  return cell;
}

// Clears the text and leaves format, data, image and state. The methods that shrink the grid call
// it just before they drop the cell.
void CVexelGridCtrl::EmptyCell(CGridCell& cell, int row, int col) {
  (void)row;
  (void)col;
  cell.text.clear();
}

// Changes the number of rows at the end of the grid. Growing is all or nothing: when memory runs
// out the old rows remain and the answer is false. Success clears the selection, and the current
// cell too if its row is gone.
bool CVexelGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return false;
  if (rows == GetRowCount()) return true;
  const int old = GetRowCount();
  try {
    if (rows < old) {
      for (int r = rows; r < old; ++r)
        for (int c = 0; c < m_nCols; ++c) EmptyCell(*m_rows[size_t(r)][size_t(c)], r, c);
      m_rows.resize(size_t(rows));
      m_rowHeights.resize(size_t(rows));
    } else {
      // New rows are built aside and the room in both lists is reserved first, so that moving the
      // finished rows over at the end needs no memory and can't stop halfway.
      std::vector<std::vector<std::unique_ptr<CGridCell>>> added(size_t(rows - old));
      m_rows.reserve(size_t(rows));
      m_rowHeights.reserve(size_t(rows));
      for (int r = old; r < rows; ++r) {
        auto& line = added[size_t(r - old)];
        line.reserve(size_t(m_nCols));
        for (int c = 0; c < m_nCols; ++c) {
          auto cell = std::make_unique<CGridCell>();
          cell->font = m_logFont;
          // Row 0 of an earlier line gives its format down, as a new cell's does.
          if (r > 0 && c > 0) {
            // The line above is either in the grid already or in the batch being built. With 3 old
            // rows, row 3 reads row 2 of the grid and row 4 reads added[0].
            const CGridCell* above = r - 1 < old ? Cell(r - 1, c) : added[size_t(r - 1 - old)][size_t(c)].get();
            cell->format = above->format;
          }
          line.push_back(std::move(cell));
        }
      }
      for (auto& line : added) m_rows.push_back(std::move(line));
      m_rowHeights.resize(size_t(rows), m_nDefRowHeight);
    }
  } catch (const std::bad_alloc&) {
    // Brings the two lists back to one length, since everything else counts rows by m_rows and
    // indexes m_rowHeights with the same number.
    m_rows.resize(size_t(std::min(old, rows)));
    m_rowHeights.resize(m_rows.size(), m_nDefRowHeight);
    SizesChanged();
    return false;
  }
  if (m_nFixedRows > rows) m_nFixedRows = rows;
  if (m_idCurrentCell.row >= rows) m_idCurrentCell = CCellID();
  // m_selected may still name cells that went with their rows. ClearSelection passes over them
  // because Cell gives null for them.
  ClearSelection();
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

// Changes the number of columns at the right edge. Unlike SetRowCount it widens the rows in place,
// so a failure can leave them with different lengths and the handler has to even them out.
bool CVexelGridCtrl::SetColumnCount(int cols) {
  if (cols < 0) return false;
  if (cols == m_nCols) return true;
  const int old = m_nCols;
  try {
    if (cols < old) {
      for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = cols; c < old; ++c) EmptyCell(*m_rows[size_t(r)][size_t(c)], r, c);
        m_rows[size_t(r)].resize(size_t(cols));
      }
    } else {
      for (auto& line : m_rows) line.reserve(size_t(cols));
      m_colWidths.reserve(size_t(cols));
      for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = old; c < cols; ++c) {
          auto cell = std::make_unique<CGridCell>();
          cell->font = m_logFont;
          // m_nCols still has the old count here, so the cell above is read from m_rows itself.
          // Row r - 1 was widened in the previous turn and already has column c.
          if (r > 0 && c > 0) cell->format = m_rows[size_t(r - 1)][size_t(c)]->format;
          m_rows[size_t(r)].push_back(std::move(cell));
        }
      }
    }
    m_colWidths.resize(size_t(cols), m_nDefColWidth);
  } catch (const std::bad_alloc&) {
    // Rows reached before the failure are longer than the rest. All are cut to the smaller count,
    // and m_nCols is set to match, so every row again has m_nCols cells.
    for (auto& line : m_rows) line.resize(size_t(std::min(old, cols)));
    m_colWidths.resize(size_t(std::min(old, cols)), m_nDefColWidth);
    m_nCols = std::min(old, cols);
    SizesChanged();
    return false;
  }
  m_nCols = cols;
  if (m_nFixedCols > cols) m_nFixedCols = cols;
  if (m_idCurrentCell.col >= cols) m_idCurrentCell = CCellID();
  ClearSelection();
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

// Makes the first rows fixed, adding rows when there are too few. False means a negative count or
// no memory for the added rows.
bool CVexelGridCtrl::SetFixedRowCount(int fixedRows) {
  if (fixedRows < 0) return false;
  if (fixedRows > GetRowCount() && !SetRowCount(fixedRows)) return false;
  // A fixed row can't keep the current cell: with the current cell in row 2, fixing 3 rows clears
  // it. This comes before the count changes, so the notice and the redraw still see the old
  // layout.
  if (m_idCurrentCell.row < fixedRows) SetFocusCell(-1, -1);
  m_nFixedRows = fixedRows;
  // No height has changed, but the shared row height that RowTops keeps is taken from the rows
  // after the fixed ones, so it has to be found anew.
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

bool CVexelGridCtrl::SetFixedColumnCount(int fixedCols) {
  if (fixedCols < 0) return false;
  if (fixedCols > m_nCols && !SetColumnCount(fixedCols)) return false;
  // As with rows, the current cell is given up if its column becomes fixed; SetFocusCell returns
  // at once when there was none.
  if (m_idCurrentCell.col < fixedCols) SetFocusCell(-1, -1);
  m_nFixedCols = fixedCols;
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

// Puts a column before the given one, or at the end for a negative number, and answers its index,
// or -1 past the end or without memory. The heading goes into row 0, so an empty grid first gets
// one row.
int CVexelGridCtrl::InsertColumn(const std::string& heading, UINT format, int column) {
  // Cleared before the cells move: m_selected stores positions, which would name the neighbouring
  // cells after the insertion.
  ClearSelection();
  if (GetRowCount() < 1 && !SetRowCount(1)) return -1;
  if (column > m_nCols) return -1;
  const int at = column < 0 ? m_nCols : column;
  try {
    for (int r = 0; r < GetRowCount(); ++r) {
      auto cell = std::make_unique<CGridCell>();
      cell->font = m_logFont;
      cell->format = format;
      m_rows[size_t(r)].insert(m_rows[size_t(r)].begin() + at, std::move(cell));
    }
  } catch (const std::bad_alloc&) {
    // m_nCols isn't raised yet, so a row longer than it is one that already got its new cell. Only
    // those rows lose the cell at this place again.
    for (auto& line : m_rows)
      if (int(line.size()) > m_nCols) line.erase(line.begin() + at);
    return -1;
  }
  ++m_nCols;
  // Measured with the semi-bold font plus a margin on either side; an empty heading gives the
  // default width.
  m_colWidths.insert(m_colWidths.begin() + at, HeadingExtent(heading).cx);
  m_rows[0][size_t(at)]->text = heading;
  // The current cell stays on the same content: with column 2 current, an insertion at 1 makes it
  // column 3. No notice is sent, as the cell itself is the same.
  if (m_idCurrentCell.col >= at && m_idCurrentCell.IsValid()) ++m_idCurrentCell.col;
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return at;
}

// Puts a row before the given one, or after the last for a negative number, and answers its index
// or -1. The heading goes into column 0, so a grid without columns first gets one.
int CVexelGridCtrl::InsertRow(const std::string& heading, int row) {
  ClearSelection();
  if (m_nCols < 1 && !SetColumnCount(1)) return -1;
  if (row > GetRowCount()) return -1;
  const int at = row < 0 ? GetRowCount() : row;
  try {
    std::vector<std::unique_ptr<CGridCell>> line;
    line.reserve(size_t(m_nCols));
    // The whole line is made before m_rows is touched, so running out of memory in this loop
    // leaves the grid as it was.
    for (int c = 0; c < m_nCols; ++c) line.push_back(CreateCell(at, c));
    m_rows.insert(m_rows.begin() + at, std::move(line));
    m_rowHeights.insert(m_rowHeights.begin() + at, HeadingExtent(heading).cy);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  m_rows[size_t(at)][0]->text = heading;
  if (m_idCurrentCell.row >= at && m_idCurrentCell.IsValid()) ++m_idCurrentCell.row;
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return at;
}

// Removes one column from every row. The selection is cleared first, while its positions still
// match the cells.
bool CVexelGridCtrl::DeleteColumn(int column) {
  if (column < 0 || column >= m_nCols) return false;
  ClearSelection();
  for (int r = 0; r < GetRowCount(); ++r) {
    EmptyCell(*m_rows[size_t(r)][size_t(column)], r, column);
    m_rows[size_t(r)].erase(m_rows[size_t(r)].begin() + column);
  }
  m_colWidths.erase(m_colWidths.begin() + column);
  --m_nCols;
  // Removing a fixed column leaves one fixed column fewer, so no scrolling column slides into the
  // fixed part: with 2 fixed columns, deleting column 0 leaves 1.
  if (column < m_nFixedCols) --m_nFixedCols;
  // A current cell in the deleted column becomes none, without a notice to the owner; one further
  // right moves left with its content.
  if (m_idCurrentCell.col == column) m_idCurrentCell = CCellID();
  else if (m_idCurrentCell.col > column) --m_idCurrentCell.col;
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

// Works as DeleteColumn does, for one row. Every index after the deleted row drops by one, so a
// caller deleting several rows goes from the last to the first.
bool CVexelGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return false;
  ClearSelection();
  for (int c = 0; c < m_nCols; ++c) EmptyCell(*m_rows[size_t(row)][size_t(c)], row, c);
  m_rows.erase(m_rows.begin() + row);
  m_rowHeights.erase(m_rowHeights.begin() + row);
  if (row < m_nFixedRows) --m_nFixedRows;
  if (m_idCurrentCell.row == row) m_idCurrentCell = CCellID();
  else if (m_idCurrentCell.row > row) --m_idCurrentCell.row;
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

bool CVexelGridCtrl::DeleteNonFixedRows() {
  const bool redraw = m_bAllowDraw;
  // With drawing off, the ResetScrollBars in each DeleteRow returns at once and nothing is
  // invalidated. Bars and window are then brought up to date once, after the loop.
  m_bAllowDraw = false;
  for (int r = GetRowCount() - 1; r >= m_nFixedRows; --r) DeleteRow(r);
  m_bAllowDraw = redraw;
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

bool CVexelGridCtrl::DeleteAllItems() {
  ClearSelection();
  m_rows.clear();
  m_rowHeights.clear();
  m_colWidths.clear();
  m_nCols = m_nFixedRows = m_nFixedCols = 0;
  m_idCurrentCell = CCellID();
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
  return true;
}

// Writes the fields named in the mask and leaves the others alone. False means there is no such
// cell.
bool CVexelGridCtrl::SetItem(const GV_ITEM& item) {
  CGridCell* cell = Cell(item.row, item.col);
  if (cell == nullptr) return false;
  if (item.mask & GVIF_TEXT) cell->text = item.text;
  if (item.mask & GVIF_PARAM) cell->data = item.lParam;
  if (item.mask & GVIF_IMAGE) cell->image = item.image;
  // Goes through SetItemState, unlike the other fields, so that m_selected learns of a changed
  // selection bit.
  if (item.mask & GVIF_STATE) SetItemState(item.row, item.col, item.state);
  if (item.mask & GVIF_FORMAT) cell->format = item.format;
  if (item.mask & GVIF_BKCLR) cell->bkColour = item.bkColour;
  if (item.mask & GVIF_FGCLR) cell->fgColour = item.fgColour;
  if (item.mask & GVIF_FONT) cell->font = item.font;
  return true;
}

// The caller fills in row, col and mask first; they say which cell and which fields are read.
// Fields outside the mask keep what they held.
bool CVexelGridCtrl::GetItem(GV_ITEM* item) const {
  if (item == nullptr) return false;
  const CGridCell* cell = Cell(item->row, item->col);
  if (cell == nullptr) return false;
  if (item->mask & GVIF_TEXT) item->text = GetItemText(item->row, item->col);
  if (item->mask & GVIF_PARAM) item->lParam = cell->data;
  if (item->mask & GVIF_IMAGE) item->image = cell->image;
  if (item->mask & GVIF_STATE) item->state = cell->state;
  if (item->mask & GVIF_FORMAT) item->format = cell->format;
  if (item->mask & GVIF_BKCLR) item->bkColour = cell->bkColour;
  if (item->mask & GVIF_FGCLR) item->fgColour = cell->fgColour;
  if (item->mask & GVIF_FONT) item->font = cell->font;
  return true;
}

// Stores the text without a redraw, and the other single-field setters do the same. To show the
// change, call RedrawCell or invalidate the window afterwards.
bool CVexelGridCtrl::SetItemText(int row, int col, const std::string& text) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->text = text;
  return true;
}

std::string CVexelGridCtrl::GetItemText(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->text : std::string();
}

// Replaces all state bits at once, so a caller that means to change one passes the others along,
// as SelectCell does. m_selected is touched when the selected bit flips.
bool CVexelGridCtrl::SetItemState(int row, int col, UINT state) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  const bool was = (cell->state & GVIS_SELECTED) != 0;
  cell->state = state;
  const bool now = (state & GVIS_SELECTED) != 0;
  if (was != now) {
    if (now) m_selected.insert(CCellID(row, col));
    else m_selected.erase(CCellID(row, col));
  }
  return true;
}

UINT CVexelGridCtrl::GetItemState(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->state : 0;
}

bool CVexelGridCtrl::SetItemFormat(int row, int col, UINT format) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->format = format;
  return true;
}

UINT CVexelGridCtrl::GetItemFormat(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->format : 0;
}

bool CVexelGridCtrl::SetItemImage(int row, int col, int image) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->image = image;
  return true;
}

int CVexelGridCtrl::GetItemImage(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->image : -1;
}

bool CVexelGridCtrl::SetItemData(int row, int col, LPARAM data) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->data = data;
  return true;
}

LPARAM CVexelGridCtrl::GetItemData(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->data : 0;
}

bool CVexelGridCtrl::SetItemBkColour(int row, int col, COLORREF colour) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->bkColour = colour;
  return true;
}

COLORREF CVexelGridCtrl::GetItemBkColour(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->bkColour : 0;
}

bool CVexelGridCtrl::SetItemFgColour(int row, int col, COLORREF colour) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->fgColour = colour;
  return true;
}

COLORREF CVexelGridCtrl::GetItemFgColour(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? cell->fgColour : 0;
}

bool CVexelGridCtrl::SetItemFont(int row, int col, const LOGFONT& font) {
  CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return false;
  cell->font = font;
  return true;
}

// Points into the cell itself. It shows later font changes and must not be used after the cell's
// row or column is deleted.
const LOGFONT* CVexelGridCtrl::GetItemFont(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  return cell != nullptr ? &cell->font : nullptr;
}

// Three conditions together: the grid allows editing, the cell exists, and it isn't marked
// read-only.
bool CVexelGridCtrl::IsCellEditable(int row, int col) const {
  return m_bEditable && IsValid(row, col) && (GetItemState(row, col) & GVIS_READONLY) == 0;
}

// ---- sizes ----

namespace {

// The one size every line after the fixed ones has, else 0: hit tests in
// such grids need no search.
int UniformSize(const std::vector<int>& sizes, int fixed) {
  // With nothing after the fixed lines there is no shared size to report.
  if (size_t(fixed) >= sizes.size()) return 0;
  const int size = sizes[size_t(fixed)];
  // LineAtPixel divides by this size, so a hidden line of size 0 must lead to the search instead.
  if (size <= 0) return 0;
  for (size_t i = size_t(fixed) + 1; i < sizes.size(); ++i)
    if (sizes[i] != size) return 0;
  return size;
}

// The line whose span holds the pixel, from the edges (one more than lines).
int LineAtPixel(const std::vector<int>& edges, int fixed, int uniform, int pixel) {
  // The pixel counts from the top or left of the whole table, with scrolling already added.
  // Out-of-range pixels answer the first or last line, so a caller that must tell them apart
  // checks the bounds itself; -1 means no lines.
  const int lines = int(edges.size()) - 1;
  if (lines <= 0) return -1;
  // With edges 0, 20, 50, 80, 110, one fixed line and a shared size of 30, pixel 85 gives 1 + (85
  // - 20) / 30 = 3, the line from 80 to 110.
  if (uniform > 0 && pixel >= edges[size_t(fixed)])
    return std::min(lines - 1, fixed + (pixel - edges[size_t(fixed)]) / uniform);
  const auto it = std::upper_bound(edges.begin(), edges.end() - 1, pixel);
  return std::clamp(int(it - edges.begin()) - 1, 0, lines - 1);
}

}  // namespace

// Works out the edges of both directions on first use after a change and keeps them until the next
// one. Heights 20, 30, 25 give 0, 20, 50, 75. Many size changes in a row thus cost one pass when
// the edges are next read.
const std::vector<int>& CVexelGridCtrl::RowTops() const {
  if (m_bEdgesStale) {
    // One entry more than there are lines, so entry r + 1 is the lower edge of line r. An empty
    // grid has the single entry 0, and back() and the fixed-size getters still work.
    m_rowTops.resize(m_rowHeights.size() + 1);
    m_colLefts.resize(m_colWidths.size() + 1);
    int sum = 0;
    for (size_t i = 0; i < m_rowHeights.size(); ++i) {
      m_rowTops[i] = sum;
      sum += m_rowHeights[i];
    }
    m_rowTops.back() = sum;
    sum = 0;
    for (size_t i = 0; i < m_colWidths.size(); ++i) {
      m_colLefts[i] = sum;
      sum += m_colWidths[i];
    }
    m_colLefts.back() = sum;
    m_nUniformRowHeight = UniformSize(m_rowHeights, m_nFixedRows);
    m_nUniformColWidth = UniformSize(m_colWidths, m_nFixedCols);
    m_bEdgesStale = false;
  }
  return m_rowTops;
}

const std::vector<int>& CVexelGridCtrl::ColLefts() const {
  // Called for its side effect: it refreshes m_colLefts too when the edges are stale.
  RowTops();
  return m_colLefts;
}

// Takes a table position, not a window one: below the fixed rows the caller adds the vertical
// scroll position first.
int CVexelGridCtrl::RowAtPixel(int y) const {
  const std::vector<int>& tops = RowTops();
  return LineAtPixel(tops, m_nFixedRows, m_nUniformRowHeight, y);
}

int CVexelGridCtrl::ColAtPixel(int x) const {
  const std::vector<int>& lefts = ColLefts();
  return LineAtPixel(lefts, m_nFixedCols, m_nUniformColWidth, x);
}

int CVexelGridCtrl::GetRowHeight(int row) const {
  return row >= 0 && row < GetRowCount() ? m_rowHeights[size_t(row)] : -1;
}

int CVexelGridCtrl::GetColumnWidth(int col) const {
  return col >= 0 && col < m_nCols ? m_colWidths[size_t(col)] : -1;
}

// Neither ResetScrollBars nor Invalidate is called here, so several heights can be set in a row;
// the caller does both when done.
bool CVexelGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= GetRowCount() || height < 0) return false;
  m_rowHeights[size_t(row)] = height;
  SizesChanged();
  return true;
}

bool CVexelGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= m_nCols || width < 0) return false;
  m_colWidths[size_t(col)] = width;
  SizesChanged();
  return true;
}

// The upper edge of the first scrolling row is the height of all fixed rows. With every row fixed
// the index reaches the final edge, which is the whole height.
int CVexelGridCtrl::GetFixedRowHeight() const { return RowTops()[size_t(m_nFixedRows)]; }
int CVexelGridCtrl::GetFixedColumnWidth() const { return ColLefts()[size_t(m_nFixedCols)]; }
int CVexelGridCtrl::GetVirtualHeight() const { return RowTops().back(); }
int CVexelGridCtrl::GetVirtualWidth() const { return ColLefts().back(); }

CSize CVexelGridCtrl::GetTextExtent(const std::string& text, const LOGFONT& font) const {
  CImageDC& dc = MeasureDC();
  const CFont old = dc.SelectObject(CFont(font));
  CSize size = dc.GetTextExtent(text);
  // An empty text still counts as one line high, so AutoSize doesn't shrink a row of empty cells
  // down to its margins.
  if (text.empty()) {
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    size.cy = tm.tmHeight;
  }
  dc.SelectObject(old);
  return size;
}

// Size for a new line made by InsertColumn or InsertRow; both use one half of it, width or height.
CSize CVexelGridCtrl::HeadingExtent(const std::string& heading) const {
  if (heading.empty()) return CSize(m_nDefColWidth, m_nDefRowHeight);
  const CSize text = GetTextExtent(heading, SemiBold(m_logFont));
  return CSize(text.cx + 2 * m_nMargin, text.cy + 2 * m_nMargin);
}

CSize CVexelGridCtrl::GetCellExtent(int row, int col) const {
  const CGridCell* cell = Cell(row, col);
  if (cell == nullptr) return CSize(0, 0);
  const LOGFONT font = IsCellFixed(row, col) ? SemiBold(cell->font) : cell->font;
  const CSize text = GetTextExtent(cell->text, font);
  const CSize image = ImageSizeOf(*cell);
  // Text and image stand side by side in the width, while the taller one sets the height. With a
  // margin of 6, text of 40 by 12 and an image of 16 by 16 the result is 40 + 24 + 16 = 80 by 24.
  return CSize(text.cx + 4 * m_nMargin + image.cx, std::max(int(text.cy) + 2 * m_nMargin, int(image.cy)));
}

// Changes the defaults for lines made later; existing lines keep their sizes. With a space 6 wide,
// text height 14, no external leading and average width 6, rows get 0 + 12 + 14 = 26 and columns 2
// * (6 + 30) = 72.
void CVexelGridCtrl::SetDefaultSizesFromFont() {
  CImageDC& dc = MeasureDC();
  const CFont old = dc.SelectObject(CFont(m_logFont));
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  m_nMargin = dc.GetTextExtent(" ").cx;
  dc.SelectObject(old);
  m_nDefRowHeight = tm.tmExternalLeading + 2 * m_nMargin + tm.tmHeight;
  m_nDefColWidth = 2 * (m_nMargin + 5 * tm.tmAveCharWidth);
}

// Every cell takes the new font, replacing any that SetItemFont gave it. Line heights stay as they
// are until AutoSize or a setter changes them.
void CVexelGridCtrl::SetFont(const LOGFONT& font, bool redraw) {
  m_logFont = font;
  for (auto& line : m_rows)
    for (auto& cell : line) cell->font = font;
  SetDefaultSizesFromFont();
  ResetScrollBars();
  if (redraw && m_bAllowDraw && IsWindow()) Invalidate();
}

// Fits the column to its widest cell, which may make it narrower. Without rows the width becomes
// 0.
bool CVexelGridCtrl::AutoSizeColumn(int col) {
  if (col < 0 || col >= m_nCols) return false;
  int width = 0;
  for (int r = 0; r < GetRowCount(); ++r) width = std::max(width, GetCellExtent(r, col).cx);
  m_colWidths[size_t(col)] = width;
  SizesChanged();
  ResetScrollBars();
  return true;
}

bool CVexelGridCtrl::AutoSizeRow(int row) {
  if (row < 0 || row >= GetRowCount()) return false;
  int height = 0;
  for (int c = 0; c < m_nCols; ++c) height = std::max(height, GetCellExtent(row, c).cy);
  m_rowHeights[size_t(row)] = height;
  SizesChanged();
  ResetScrollBars();
  return true;
}

void CVexelGridCtrl::AutoSizeColumns() {
  for (int c = 0; c < m_nCols; ++c) AutoSizeColumn(c);
}

void CVexelGridCtrl::AutoSizeRows() {
  for (int r = 0; r < GetRowCount(); ++r) AutoSizeRow(r);
}

void CVexelGridCtrl::AutoSize() {
  // Starts from 0 so that lines can shrink as well as grow. One pass measures each cell once for
  // both directions, where AutoSizeRows after AutoSizeColumns would measure it twice.
  std::fill(m_rowHeights.begin(), m_rowHeights.end(), 0);
  std::fill(m_colWidths.begin(), m_colWidths.end(), 0);
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < m_nCols; ++c) {
      const CSize extent = GetCellExtent(r, c);
      m_rowHeights[size_t(r)] = std::max(m_rowHeights[size_t(r)], int(extent.cy));
      m_colWidths[size_t(c)] = std::max(m_colWidths[size_t(c)], int(extent.cx));
    }
  }
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
}

namespace {

// Spreads `extra` pixels evenly, the remainder one each to the first sizes.
void Spread(std::vector<int>& sizes, int extra) {
  // Too little room gives a negative amount, and the sizes then stay as they are. Otherwise 10
  // pixels over 4 lines add 3, 3, 2 and 2.
  if (sizes.empty() || extra <= 0) return;
  const int n = int(sizes.size());
  const int each = extra / n;
  const int rest = extra % n;
  for (int i = 0; i < n; ++i) sizes[size_t(i)] += each + (i < rest ? 1 : 0);
}

}  // namespace

void CVexelGridCtrl::ExpandColumnsToFit() {
  const CRect client = GetGridClientRect();
  // The room is measured without the bars, and fixed columns take their share like the others.
  Spread(m_colWidths, client.Width() - GetVirtualWidth());
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
}

void CVexelGridCtrl::ExpandRowsToFit() {
  const CRect client = GetGridClientRect();
  Spread(m_rowHeights, client.Height() - GetVirtualHeight());
  SizesChanged();
  ResetScrollBars();
  if (m_bAllowDraw && IsWindow()) Invalidate();
}

void CVexelGridCtrl::ExpandToFit() {
  ExpandColumnsToFit();
  ExpandRowsToFit();
  // The vertical bar takes width, so the columns get a second turn once the rows are settled. If
  // no width is left over, Spread changes nothing.
  ExpandColumnsToFit();
}

// ---- scrolling ----

void CVexelGridCtrl::ScrollBarsShown(bool* vertical, bool* horizontal) const {
  *vertical = *horizontal = false;
  // A grid in a dialog draws its bars into its control.
  if (m_pBars[SB_VERT] == nullptr && m_pSite == nullptr) return;
  // Starts from the full client area, because GetGridClientRect asks this method and would call it
  // without end.
  const CRect client = GetClientRect();
  const int scrollHeight = GetVirtualHeight() - GetFixedRowHeight();
  const int scrollWidth = GetVirtualWidth() - GetFixedColumnWidth();
  // A bar taking room may make the other one needed.
  for (int pass = 0; pass < 2; ++pass) {
    // Say a bar takes 17 and cells 90 high and 120 wide stand in an area of 100 by 100. The first
    // pass finds just the width too large; the second has 83 of height left and turns the vertical
    // bar on as well.
    const int height = client.Height() - (*horizontal ? kScrollBarSizePx : 0) - GetFixedRowHeight();
    const int width = client.Width() - (*vertical ? kScrollBarSizePx : 0) - GetFixedColumnWidth();
    *vertical = scrollHeight > height;
    *horizontal = scrollWidth > width;
  }
}

bool CVexelGridCtrl::IsScrollBarShown(int bar) const {
  bool vertical = false;
  bool horizontal = false;
  ScrollBarsShown(&vertical, &horizontal);
  return bar == SB_VERT ? vertical : horizontal;
}

void CVexelGridCtrl::ScrollTo(int bar, int pos) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  // The tip belongs to a cell at its old place, so it goes before the cells move.
  if (m_pTitleTip) m_pTitleTip->Hide();
  ScrollBy(bar, pos);
}

namespace {

// Where the thumb is being dragged to: the bar keeps all 32 bits of it, the
// message only 16.
int ThumbPosition(UINT pos, CScrollBar* bar) {
  SCROLLINFO info;
  // A message sent by code, such as the wheel's, carries no bar; the position in the message is
  // used then.
  if (bar != nullptr && bar->GetScrollInfo(&info, SIF_TRACKPOS)) return info.nTrackPos;
  return int(pos);
}

}  // namespace

// The part of the window left for cells, fixed ones included. The limits keep the rectangle from
// turning inside out in a window smaller than a bar.
CRect CVexelGridCtrl::GetGridClientRect() const {
  CRect client = GetClientRect();
  bool vertical = false;
  bool horizontal = false;
  ScrollBarsShown(&vertical, &horizontal);
  if (vertical) client.right = std::max(client.left, client.right - kScrollBarSizePx);
  if (horizontal) client.bottom = std::max(client.top, client.bottom - kScrollBarSizePx);
  return client;
}

void CVexelGridCtrl::PlaceScrollBars() {
  // OnCreate makes both bars or neither, so testing one is enough. A grid in a dialog site has
  // none.
  if (m_pBars[SB_VERT] == nullptr) return;
  bool vertical = false;
  bool horizontal = false;
  ScrollBarsShown(&vertical, &horizontal);
  const CRect cells = GetGridClientRect();
  m_pBars[SB_VERT]->MoveWindow(CRect(cells.right, 0, cells.right + kScrollBarSizePx, cells.bottom));
  m_pBars[SB_HORZ]->MoveWindow(CRect(0, cells.bottom, cells.right, cells.bottom + kScrollBarSizePx));
  m_pBars[SB_VERT]->ShowWindow(vertical ? SW_SHOW : SW_HIDE);
  m_pBars[SB_HORZ]->ShowWindow(horizontal ? SW_SHOW : SW_HIDE);
  for (int bar : {SB_HORZ, SB_VERT}) {
    // m_scroll holds the real positions and the bars just show them, so the values go from here to
    // the bars and not back.
    SCROLLINFO info = m_scroll[bar];
    info.fMask = SIF_ALL;
    m_pBars[bar]->SetScrollInfo(info);
  }
}

// Recomputes ranges and positions after a change of size or count. It does nothing while drawing
// is off, so SetRedraw or the caller has to run it again afterwards.
void CVexelGridCtrl::ResetScrollBars() {
  if (!m_bAllowDraw || !IsWindow()) return;
  const CRect client = GetGridClientRect();
  const int fixedHeight = GetFixedRowHeight();
  const int fixedWidth = GetFixedColumnWidth();
  // The fixed cells fill the window and nothing is left to scroll; both positions go back to 0.
  if (client.Height() <= fixedHeight || client.Width() <= fixedWidth) {
    m_scroll[SB_VERT] = SCROLLINFO();
    m_scroll[SB_HORZ] = SCROLLINFO();
    PlaceScrollBars();
    return;
  }
  const struct {
    int bar;
    int page;
    int total;
  } axes[] = {{SB_VERT, client.Height() - fixedHeight, GetVirtualHeight() - fixedHeight},
              {SB_HORZ, client.Width() - fixedWidth, GetVirtualWidth() - fixedWidth}};
  for (const auto& axis : axes) {
    SCROLLINFO& info = m_scroll[axis.bar];
    info.nMin = 0;
    info.nPage = UINT(axis.page);
    // Ranges count pixels after the fixed part. A total of 500 with a page of 200 gives nMax 499
    // and a furthest position of 499 - 200 + 1 = 300, so an old position of 450 is pulled back to
    // 300. An nMax of 0 means no scrolling.
    info.nMax = axis.total > axis.page ? axis.total - 1 : 0;
    const int limit = info.nMax > 0 ? info.nMax - axis.page + 1 : 0;
    info.nPos = std::clamp(info.nPos, 0, std::max(0, limit));
  }
  PlaceScrollBars();
}

bool CVexelGridCtrl::GetScrollInfo(int bar, SCROLLINFO* info) const {
  if (info == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return false;
  *info = m_scroll[bar];
  info->fMask = SIF_ALL;
  return true;
}

// Despite its name it takes the new position, not a distance, and brings it into range, so callers
// may pass too much or a negative value. The bar must be SB_HORZ or SB_VERT, as it indexes
// m_scroll unchecked.
void CVexelGridCtrl::ScrollBy(int bar, int newPos) {
  SCROLLINFO& info = m_scroll[bar];
  const int limit = info.nMax > 0 ? std::max(0, info.nMax - int(info.nPage) + 1) : 0;
  newPos = std::clamp(newPos, 0, limit);
  const int delta = info.nPos - newPos;
  if (delta == 0) return;
  // Stored before the pixels move, so the cell geometry already answers for the new position when
  // the uncovered strip is painted.
  info.nPos = newPos;
  if (m_pBars[bar]) m_pBars[bar]->SetScrollPos(newPos);
  if (!IsWindow() || !m_bAllowDraw) return;
  const CRect client = GetGridClientRect();
  // The fixed strip across the scrolling direction moves along; the corner stays.
  if (bar == SB_VERT) {
    // The delta is old minus new: going from 40 to 100 gives -60 and moves the picture up by 60.
    // The rectangle starts below the fixed rows, which stay put.
    const CRect moving(client.left, GetFixedRowHeight(), client.right, client.bottom);
    ScrollWindow(0, delta, &moving, &moving);
  } else {
    const CRect moving(GetFixedColumnWidth(), client.top, client.right, client.bottom);
    ScrollWindow(delta, 0, &moving, &moving);
  }
}

void CVexelGridCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  // Scrolling takes the focus when the grid has a window of its own; a grid in a dialog site
  // leaves it where it is.
  if (GetFocus() != this && m_pSite == nullptr && IsWindow()) SetFocus();
  if (m_pTitleTip) m_pTitleTip->Hide();
  const int current = m_scroll[SB_VERT].nPos;
  const int fixedRows = m_nFixedRows;
  const std::vector<int>& tops = RowTops();
  const int scrollTop = tops[size_t(fixedRows)];
  const CCellID topLeft = GetTopLeftNonFixedCell();
  const int page = int(m_scroll[SB_VERT].nPage);
  switch (int(code)) {
    // Line steps stop at row edges. With edges 0, 20, 50, 80 and one fixed row, position 0 has row
    // 1 on top, and a step down goes to 50 - 20 = 30.
    case SB_LINEDOWN:
      if (topLeft.row >= 0 && topLeft.row + 1 <= GetRowCount())
        ScrollBy(SB_VERT, tops[size_t(topLeft.row) + 1] - scrollTop);
      break;
    case SB_LINEUP:
      if (topLeft.row >= fixedRows) {
        // A half-hidden top row is first brought fully into view, and the next step moves on to
        // the row before it. With the same edges, position 40 goes to 30, and 30 goes to 0.
        const int at = tops[size_t(topLeft.row)] - scrollTop;
        if (at < current) ScrollBy(SB_VERT, at);
        else if (topLeft.row > fixedRows) ScrollBy(SB_VERT, tops[size_t(topLeft.row) - 1] - scrollTop);
      }
      break;
    case SB_PAGEDOWN: ScrollBy(SB_VERT, current + page); break;
    case SB_PAGEUP: ScrollBy(SB_VERT, current - page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollBy(SB_VERT, ThumbPosition(pos, bar)); break;
    case SB_TOP: ScrollBy(SB_VERT, 0); break;
    // nMax lies beyond the furthest position; ScrollBy cuts it down to the end.
    case SB_BOTTOM: ScrollBy(SB_VERT, m_scroll[SB_VERT].nMax); break;
    default: break;
  }
}

// The column counterpart of OnVScroll, with the same stops at cell edges and the same limits. Keep
// the two alike when changing either.
void CVexelGridCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (GetFocus() != this && m_pSite == nullptr && IsWindow()) SetFocus();
  if (m_pTitleTip) m_pTitleTip->Hide();
  const int current = m_scroll[SB_HORZ].nPos;
  const int fixedCols = m_nFixedCols;
  const std::vector<int>& lefts = ColLefts();
  const int scrollLeft = lefts[size_t(fixedCols)];
  const CCellID topLeft = GetTopLeftNonFixedCell();
  const int page = int(m_scroll[SB_HORZ].nPage);
  switch (int(code)) {
    case SB_LINERIGHT:
      if (topLeft.col >= 0 && topLeft.col + 1 <= m_nCols)
        ScrollBy(SB_HORZ, lefts[size_t(topLeft.col) + 1] - scrollLeft);
      break;
    case SB_LINELEFT:
      if (topLeft.col >= fixedCols) {
        const int at = lefts[size_t(topLeft.col)] - scrollLeft;
        if (at < current) ScrollBy(SB_HORZ, at);
        else if (topLeft.col > fixedCols) ScrollBy(SB_HORZ, lefts[size_t(topLeft.col) - 1] - scrollLeft);
      }
      break;
    case SB_PAGERIGHT: ScrollBy(SB_HORZ, current + page); break;
    case SB_PAGELEFT: ScrollBy(SB_HORZ, current - page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollBy(SB_HORZ, ThumbPosition(pos, bar)); break;
    case SB_LEFT: ScrollBy(SB_HORZ, 0); break;
    case SB_RIGHT: ScrollBy(SB_HORZ, m_scroll[SB_HORZ].nMax); break;
    default: break;
  }
}

// Turns wheel movement into vertical scroll messages, so OnVScroll does the limiting and the
// drawing. Negative steps go down: -2 steps at three lines each send six line-down messages. A
// negative m_nWheelLines would scroll by pages instead.
bool CVexelGridCtrl::OnMouseWheel(UINT flags, short delta, CPoint point) {
  (void)flags;
  (void)point;
  const int steps = m_wheel.Add(delta);
  for (int i = 0; i < std::abs(steps); ++i) {
    const bool down = steps < 0;
    if (m_nWheelLines < 0) {
      SendMessage(WM_VSCROLL, MAKEWPARAM(down ? SB_PAGEDOWN : SB_PAGEUP, 0), 0);
    } else {
      for (int line = 0; line < m_nWheelLines; ++line)
        SendMessage(WM_VSCROLL, MAKEWPARAM(down ? SB_LINEDOWN : SB_LINEUP, 0), 0);
    }
  }
  return true;
}

void CVexelGridCtrl::ReadWheelLines() {
  // The platform keeps no per-user wheel setting: three lines a step, as the
  // system's default.
  m_nWheelLines = 3;
}

void CVexelGridCtrl::OnSize(UINT type, int cx, int cy) {
  (void)type;
  (void)cx;
  (void)cy;
  // An open cell editor loses the focus to the grid before the bars are laid out and the cells may
  // shift beneath it.
  if (m_pInPlaceEdit != nullptr) SetFocus();
  ResetScrollBars();
}

// ---- geometry ----

bool CVexelGridCtrl::GetCellOrigin(int row, int col, CPoint* point) const {
  // Gives the cell's corner in window pixels. False, with the point untouched, for a cell outside
  // the grid or wholly hidden behind the fixed part; a cell past the right or bottom edge still
  // gets its point.
  if (point == nullptr || !IsValid(row, col)) return false;
  const std::vector<int>& tops = RowTops();
  const std::vector<int>& lefts = ColLefts();
  int x = lefts[size_t(col)];
  int y = tops[size_t(row)];
  if (col >= m_nFixedCols) {
    x -= m_scroll[SB_HORZ].nPos;
    // With fixed columns 50 wide, a column at 80 of width 60 scrolled by 100 starts at -20 and
    // ends at 40, behind the fixed part. Scrolled by 80 it ends at 60 and still counts as showing.
    if (x + m_colWidths[size_t(col)] <= lefts[size_t(m_nFixedCols)]) return false;
  }
  if (row >= m_nFixedRows) {
    y -= m_scroll[SB_VERT].nPos;
    if (y + m_rowHeights[size_t(row)] <= tops[size_t(m_nFixedRows)]) return false;
  }
  *point = CPoint(x, y);
  return true;
}

bool CVexelGridCtrl::GetCellRect(int row, int col, CRect* rect) const {
  CPoint origin;
  if (rect == nullptr || !GetCellOrigin(row, col, &origin)) return false;
  *rect = CRect(origin.x, origin.y, origin.x + m_colWidths[size_t(col)], origin.y + m_rowHeights[size_t(row)]);
  return true;
}

bool CVexelGridCtrl::GetCellRangeRect(const CCellRange& range, CRect* rect) const {
  if (rect == nullptr || !IsValid(range)) return false;
  CPoint origin;
  // Fails if the first cell is hidden, even with the rest in view, which is why
  // InvalidateCellRange clips its range beforehand. The rectangle isn't cut at the window's edge.
  if (!GetCellOrigin(range.minRow, range.minCol, &origin)) return false;
  const std::vector<int>& tops = RowTops();
  const std::vector<int>& lefts = ColLefts();
  *rect = CRect(origin.x, origin.y, origin.x + lefts[size_t(range.maxCol) + 1] - lefts[size_t(range.minCol)],
                origin.y + tops[size_t(range.maxRow) + 1] - tops[size_t(range.minRow)]);
  return true;
}

CCellID CVexelGridCtrl::GetTopLeftNonFixedCell() const {
  // Row and column are found independently: a grid whose columns are all fixed still answers a
  // row, so callers that need both test IsValid. A partly hidden line counts as the top one.
  CCellID cell;
  if (GetRowCount() > m_nFixedRows) {
    const int y = GetFixedRowHeight() + m_scroll[SB_VERT].nPos;
    cell.row = std::max(m_nFixedRows, RowAtPixel(y));
  }
  if (m_nCols > m_nFixedCols) {
    const int x = GetFixedColumnWidth() + m_scroll[SB_HORZ].nPos;
    cell.col = std::max(m_nFixedCols, ColAtPixel(x));
  }
  return cell;
}

CCellRange CVexelGridCtrl::GetVisibleNonFixedCellRange(CRect* rect) const {
  const CRect client = GetGridClientRect();
  const CCellID topLeft = GetTopLeftNonFixedCell();
  if (!topLeft.IsValid()) {
    if (rect != nullptr) rect->SetRectEmpty();
    return CCellRange();
  }
  // Looks up the last visible pixel; beyond the last row RowAtPixel answers that row. Cells cut by
  // the edge are included. The maximum below keeps the range in order when the fixed part covers
  // the window.
  const int bottomRow = RowAtPixel(std::max(client.bottom - 1, 0) + m_scroll[SB_VERT].nPos);
  const int rightCol = ColAtPixel(std::max(client.right - 1, 0) + m_scroll[SB_HORZ].nPos);
  const CCellRange range(topLeft.row, topLeft.col, std::max(bottomRow, topLeft.row), std::max(rightCol, topLeft.col));
  if (rect != nullptr) {
    const std::vector<int>& tops = RowTops();
    const std::vector<int>& lefts = ColLefts();
    *rect = CRect(GetFixedColumnWidth(), GetFixedRowHeight(),
                  lefts[size_t(range.maxCol) + 1] - m_scroll[SB_HORZ].nPos,
                  tops[size_t(range.maxRow) + 1] - m_scroll[SB_VERT].nPos);
  }
  return range;
}

CCellRange CVexelGridCtrl::GetUnobstructedNonFixedCellRange() const {
  CCellRange range = GetVisibleNonFixedCellRange();
  if (!range.IsValid()) return range;
  const CRect client = GetGridClientRect();
  const std::vector<int>& tops = RowTops();
  const std::vector<int>& lefts = ColLefts();
  // Drops the last rows and columns while they are cut off by the window, but keeps at least one
  // of each. The top and left edges aren't tested.
  while (range.maxRow > range.minRow && tops[size_t(range.maxRow) + 1] - m_scroll[SB_VERT].nPos > client.bottom)
    --range.maxRow;
  while (range.maxCol > range.minCol && lefts[size_t(range.maxCol) + 1] - m_scroll[SB_HORZ].nPos > client.right)
    --range.maxCol;
  return range;
}

CCellRange CVexelGridCtrl::GetCellRange() const {
  if (GetRowCount() == 0 || m_nCols == 0) return CCellRange();
  return CCellRange(0, 0, GetRowCount() - 1, m_nCols - 1);
}

// The smallest rectangle around all selected cells, which may also hold unselected ones: (1,4) and
// (3,2) give rows 1 to 3 and columns 2 to 4.
CCellRange CVexelGridCtrl::GetSelectedCellRange() const {
  if (m_selected.empty()) return CCellRange();
  CCellRange range(GetRowCount(), m_nCols, -1, -1);
  for (const CCellID& cell : m_selected) {
    range.minRow = std::min(range.minRow, cell.row);
    range.minCol = std::min(range.minCol, cell.col);
    range.maxRow = std::max(range.maxRow, cell.row);
    range.maxCol = std::max(range.maxCol, cell.col);
  }
  return range;
}

CCellID CVexelGridCtrl::GetCellFromPt(CPoint point, bool allowFixed) const {
  // Each direction is set separately, so a point below the last row gives a column without a row.
  // Check the result with IsValid before using it as a cell.
  CCellID cell;
  const int fixedHeight = GetFixedRowHeight();
  const int fixedWidth = GetFixedColumnWidth();
  if (point.x < 0 || point.y < 0) return cell;
  if (point.x < fixedWidth) {
    if (allowFixed) cell.col = ColAtPixel(point.x);
  } else {
    const int x = point.x + m_scroll[SB_HORZ].nPos;
    // The bound is tested here because ColAtPixel would answer the last column for any point to
    // its right.
    if (x < GetVirtualWidth() && m_nCols > m_nFixedCols) cell.col = std::max(m_nFixedCols, ColAtPixel(x));
  }
  if (point.y < fixedHeight) {
    if (allowFixed) cell.row = RowAtPixel(point.y);
  } else {
    const int y = point.y + m_scroll[SB_VERT].nPos;
    if (y < GetVirtualHeight() && GetRowCount() > m_nFixedRows) cell.row = std::max(m_nFixedRows, RowAtPixel(y));
  }
  return cell;
}

bool CVexelGridCtrl::IsCellVisible(int row, int col) const {
  CRect rect;
  if (!GetCellRect(row, col, &rect)) return false;
  const CRect client = GetGridClientRect();
  // GetCellRect has already refused cells hidden at the left and top, so just the other two edges
  // remain. A partly visible cell counts.
  return rect.left < client.right && rect.top < client.bottom;
}

// Scrolls as little as needed, each direction separately. A fixed row needs no vertical move but
// may still have its column brought into view.
void CVexelGridCtrl::EnsureVisible(int row, int col) {
  if (!IsValid(row, col) || !IsWindow()) return;
  const CRect client = GetGridClientRect();
  const std::vector<int>& tops = RowTops();
  const std::vector<int>& lefts = ColLefts();
  // Where stepping a line at a time would stop: whole rows and columns.
  if (row >= m_nFixedRows) {
    const int base = tops[size_t(m_nFixedRows)];
    const int page = client.Height() - base;
    const int top = tops[size_t(row)] - base;
    const int bottom = tops[size_t(row) + 1] - base;
    int pos = m_scroll[SB_VERT].nPos;
    if (top < pos) {
      pos = top;
    } else if (bottom > pos + page) {
      // Picks the first row edge from which the cell's bottom fits. With a base of 20, rows of 30,
      // a page of 100 and a bottom of 150, the search is for 70, finds edge 80 and gives position
      // 60, which shows 60 to 160.
      const auto it = std::lower_bound(tops.begin() + m_nFixedRows, tops.begin() + row + 1, base + bottom - page);
      pos = *it - base;
    }
    ScrollBy(SB_VERT, pos);
  }
  if (col >= m_nFixedCols) {
    const int base = lefts[size_t(m_nFixedCols)];
    const int page = client.Width() - base;
    const int left = lefts[size_t(col)] - base;
    const int right = lefts[size_t(col) + 1] - base;
    int pos = m_scroll[SB_HORZ].nPos;
    if (left < pos) {
      pos = left;
    } else if (right > pos + page) {
      const auto it = std::lower_bound(lefts.begin() + m_nFixedCols, lefts.begin() + col + 1, base + right - page);
      pos = *it - base;
    }
    ScrollBy(SB_HORZ, pos);
  }
}

// ---- redrawing ----

void CVexelGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
  // Changes made while drawing was off were not invalidated, so the whole window is painted anew
  // on switching it on.
  if (allow && !m_bAllowDraw) {
    m_bAllowDraw = true;
    if (IsWindow()) Invalidate();
  }
  // Must precede ResetScrollBars, which does nothing while m_bAllowDraw is false; for the same
  // reason, switching drawing off leaves the bars alone.
  m_bAllowDraw = allow;
  if (resetScrollBars) ResetScrollBars();
}

bool CVexelGridCtrl::InvalidateCellRect(const CCellID& cell) {
  if (!IsWindow() || !m_bAllowDraw || !IsValid(cell) || !IsCellVisible(cell.row, cell.col)) return false;
  CRect rect;
  if (!GetCellRect(cell, &rect)) return false;
  rect.right++;
  rect.bottom++;
  InvalidateRect(&rect, true);
  return true;
}

bool CVexelGridCtrl::InvalidateCellRange(const CCellRange& range) {
  if (!IsWindow() || !m_bAllowDraw || !IsValid(range)) return false;
  const CCellRange visible = GetVisibleNonFixedCellRange();
  // Cutting the range to the visible part gives GetCellRangeRect a first cell that is in view.
  // Fixed cells fall outside and aren't invalidated here.
  CCellRange clipped(std::max(range.minRow, visible.minRow), std::max(range.minCol, visible.minCol),
                     std::min(range.maxRow, visible.maxRow), std::min(range.maxCol, visible.maxCol));
  CRect rect;
  if (!GetCellRangeRect(clipped, &rect)) return false;
  rect.right++;
  rect.bottom++;
  InvalidateRect(&rect, true);
  return true;
}

bool CVexelGridCtrl::RedrawCell(int row, int col, CDC* dc) {
  if (!m_bAllowDraw || !IsWindow() || !IsCellVisible(row, col)) return false;
  CRect rect;
  if (!GetCellRect(row, col, &rect)) return false;
  // The retained image is only drawn while painting: the cell's area is
  // painted again on the next paint, which the loop runs at once.
  (void)dc;
  rect.right++;
  rect.bottom++;
  InvalidateRect(&rect, false);
  return true;
}

bool CVexelGridCtrl::RedrawRow(int row) {
  bool any = false;
  // The call stands before the || so that it runs for every cell; the other way round, the first
  // cell drawn would end the redrawing.
  for (int c = 0; c < m_nCols; ++c) any = RedrawCell(row, c) || any;
  return any;
}

bool CVexelGridCtrl::RedrawColumn(int col) {
  bool any = false;
  for (int r = 0; r < GetRowCount(); ++r) any = RedrawCell(r, col) || any;
  return any;
}

// ---- focus and selection ----

CCellID CVexelGridCtrl::SetFocusCell(int row, int col) {
  // Moves the current cell and answers the previous one; (-1, -1) leaves none. The owner hears
  // GVN_SELCHANGING before anything changes and GVN_SELCHANGED afterwards, the latter just for a
  // valid new cell. The answer to the first notice isn't used, so it can't stop the move.
  const CCellID cell(row, col);
  if (cell == m_idCurrentCell) return m_idCurrentCell;
  const CCellID old = m_idCurrentCell;
  if (IsValid(old)) {
    SendNotify(GVN_SELCHANGING, old);
    SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~GVIS_FOCUSED);
    RedrawCell(old.row, old.col);
    // The headings of the old column and row are redrawn too, but just in the direction that
    // changed: moving down a column leaves its heading alone.
    if (old.col != col)
      for (int r = 0; r < m_nFixedRows; ++r) RedrawCell(r, old.col);
    if (old.row != row)
      for (int c = 0; c < m_nFixedCols; ++c) RedrawCell(old.row, c);
  }
  m_idCurrentCell = cell;
  if (IsValid(cell)) {
    SetItemState(row, col, GetItemState(row, col) | GVIS_FOCUSED);
    RedrawCell(row, col);
    if (old.col != col)
      for (int r = 0; r < m_nFixedRows; ++r) RedrawCell(r, col);
    if (old.row != row)
      for (int c = 0; c < m_nFixedCols; ++c) RedrawCell(row, c);
    SendNotify(GVN_SELCHANGED, cell);
  }
  return old;
}

void CVexelGridCtrl::ClearSelection() {
  for (const CCellID& cell : m_selected) {
    // Changes the bit directly: SetItemState would erase the entry from m_selected while this loop
    // walks it. Nothing is redrawn, which is left to the caller.
    if (CGridCell* c = Cell(cell.row, cell.col)) c->state &= ~GVIS_SELECTED;
  }
  m_selected.clear();
  m_prevSelected.clear();
}

void CVexelGridCtrl::SelectCell(const CCellID& cell, bool selected) {
  const UINT state = GetItemState(cell.row, cell.col);
  SetItemState(cell.row, cell.col, selected ? state | GVIS_SELECTED : state & ~GVIS_SELECTED);
}

void CVexelGridCtrl::EnableSelection(bool on) {
  // The reset comes first because SetSelectedRange does nothing once selection is off, and the old
  // selection would then stay.
  ResetSelectedRange();
  m_bEnableSelection = on;
}

// Makes the selection equal to the range plus the cells in m_prevSelected. An invalid range leaves
// just those. Cells that are already right are skipped: growing a block from 2 by 2 to 2 by 3
// redraws two cells if nothing else was selected.
void CVexelGridCtrl::SetSelectedRange(const CCellRange& range, bool forceRedraw) {
  if (!m_bEnableSelection) return;
  auto redraw = [&](const CCellID& cell) {
    if (forceRedraw) RedrawCell(cell.row, cell.col);
    else InvalidateCellRect(cell);
  };
  // A copy, since SelectCell removes entries from m_selected during the loop.
  const std::vector<CCellID> current(m_selected.begin(), m_selected.end());
  for (const CCellID& cell : current) {
    if (IsValid(range) && range.InRange(cell)) continue;
    SelectCell(cell, false);
    redraw(cell);
  }
  // Earlier cells outside the range were taken out by the loop above and are put back here.
  for (const CCellID& cell : m_prevSelected) {
    if (!IsValid(cell) || m_selected.contains(cell)) continue;
    SelectCell(cell, true);
    redraw(cell);
  }
  if (!IsValid(range)) return;
  for (int r = range.minRow; r <= range.maxRow; ++r) {
    for (int c = range.minCol; c <= range.maxCol; ++c) {
      const CCellID cell(r, c);
      if (m_selected.contains(cell)) continue;
      SelectCell(cell, true);
      redraw(cell);
    }
  }
}

void CVexelGridCtrl::SelectAllCells() {
  if (GetRowCount() <= m_nFixedRows || m_nCols <= m_nFixedCols) return;
  SetSelectedRange(m_nFixedRows, m_nFixedCols, GetRowCount() - 1, m_nCols - 1);
}

void CVexelGridCtrl::ResetSelectedRange() {
  // Must be emptied first, or SetSelectedRange would select those cells again.
  m_prevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1);
  SetFocusCell(-1, -1);
}

CCellID CVexelGridCtrl::GetNextItem(const CCellID& start, UINT flags) const {
  // The low four bits are the states a cell must have, all of them; with none given any cell
  // matches.
  const UINT filter = flags & 0x0F;
  auto matches = [&](int r, int c) { return (GetItemState(r, c) & filter) == filter; };
  const int rows = GetRowCount();
  if ((flags & GVNI_ALL) == GVNI_ALL) {
    // Reads on row by row from the cell after the start: (1, 2) continues at (1, 3) and then at
    // the beginning of row 2. Starting from (-1, -1) searches the whole grid, fixed cells
    // included.
    int r = start.row;
    int c = start.col + 1;
    if (r < 0) r = 0;
    for (; r < rows; ++r, c = 0) {
      for (; c < m_nCols; ++c)
        if (matches(r, c)) return CCellID(r, c);
    }
    return CCellID();
  }
  if (!IsValid(start)) return CCellID();
  // Several directions may be given. They are tried as above, below, left, right, and the first
  // match ends the search, even if another direction has a nearer one.
  if (flags & GVNI_ABOVE) {
    for (int r = start.row - 1; r >= 0; --r)
      if (matches(r, start.col)) return CCellID(r, start.col);
  }
  if (flags & GVNI_BELOW) {
    for (int r = start.row + 1; r < rows; ++r)
      if (matches(r, start.col)) return CCellID(r, start.col);
  }
  if (flags & GVNI_TOLEFT) {
    for (int c = start.col - 1; c >= 0; --c)
      if (matches(start.row, c)) return CCellID(start.row, c);
  }
  if (flags & GVNI_TORIGHT) {
    for (int c = start.col + 1; c < m_nCols; ++c)
      if (matches(start.row, c)) return CCellID(start.row, c);
  }
  return CCellID();
}

// ---- owner ----

LRESULT CVexelGridCtrl::SendToOwner(UINT message, WPARAM wParam, LPARAM lParam) {
  // The first of owner, parent and dialog site that exists gets the message; with none of them the
  // answer is 0.
  if (m_pOwner != nullptr) return m_pOwner->SendMessage(message, wParam, lParam);
  if (GetParent() != nullptr) return GetParent()->SendMessage(message, wParam, lParam);
  if (m_pSite != nullptr) return m_pSite->SendToDialog(message, wParam, lParam);
  return 0;
}

void CVexelGridCtrl::SendNotify(int code, const CCellID& cell) {
  if (!IsWindow()) return;
  // The notice lives on this stack frame. It is sent, not posted, so the pointer holds during the
  // call, and a receiver must not keep it.
  NM_GRIDVIEW nm;
  nm.hdr.hwndFrom = this;
  nm.hdr.idFrom = GetDlgCtrlID();
  nm.hdr.code = code;
  nm.row = cell.row;
  nm.col = cell.col;
  SendToOwner(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&nm));
}

void CVexelGridCtrl::PostCommandToOwner() { PostMessage(kForwardCommandMessage); }

LRESULT CVexelGridCtrl::OnForwardCommand(WPARAM, LPARAM) {
  // With neither owner nor parent window the site delivers the click itself, as the dialog doesn't
  // get a WM_COMMAND from here.
  if (m_pOwner == nullptr && GetParent() == nullptr && m_pSite != nullptr) {
    m_pSite->CommandToDialog();
    return 0;
  }
  SendToOwner(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(this));
  return 0;
}

// ---- messages ----

LRESULT CVexelGridCtrl::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  // The parameter points to a CFont object rather than holding a native font handle. Null leaves
  // the font as it is.
  const auto* font = reinterpret_cast<const CFont*>(wParam);
  if (font != nullptr) SetFont(font->GetLogFont(), lParam != 0);
  return 0;
}

LRESULT CVexelGridCtrl::OnGetFontMessage(WPARAM, LPARAM) {
  // Static so that the answered pointer outlives the call. Each thread has one, shared by its
  // grids, so the next WM_GETFONT overwrites it; copy the font if it is needed longer.
  static thread_local CFont font;
  font = CFont(m_logFont);
  return reinterpret_cast<LRESULT>(&font);
}

LRESULT CVexelGridCtrl::OnSysColorChange(WPARAM, LPARAM) {
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF btnFace = GetSysColor(COLOR_BTNFACE);
  const COLORREF btnShadow = GetSysColor(COLOR_BTNSHADOW);
  // A colour moves along if it still equals the old system colour. One that the caller set
  // differently stays.
  auto follow = [](COLORREF& colour, COLORREF was, COLORREF now) {
    if (colour == was) colour = now;
  };
  follow(m_crTextColour, m_crSysWindowText, windowText);
  follow(m_crTextBkColour, m_crSysWindow, window);
  follow(m_crFixedTextColour, m_crSysWindowText, windowText);
  follow(m_crFixedBkColour, m_crSysBtnFace, btnFace);
  follow(m_crBkColour, m_crSysBtnShadow, btnShadow);
  // Replaced after the comparisons above, which need the old values.
  m_crSysWindowText = windowText;
  m_crSysWindow = window;
  m_crSysBtnFace = btnFace;
  m_crSysBtnShadow = btnShadow;
  if (IsWindow()) Invalidate();
  return 0;
}

LRESULT CVexelGridCtrl::OnSettingChange(WPARAM wParam, LPARAM lParam) {
  OnSysColorChange(wParam, lParam);
  ReadWheelLines();
  return 0;
}

UINT CVexelGridCtrl::OnGetDlgCode() {
  UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // A negative key state means the key is down, so Ctrl+Tab isn't claimed and can still leave the
  // grid when it handles Tab itself.
  if (m_bHandleTabKey && GetKeyState(VK_CONTROL) >= 0) code |= DLGC_WANTTAB;
  return code;
}

bool CVexelGridCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest != HTCLIENT) return CWnd::OnSetCursor(wnd, hitTest, message);
  switch (m_mouseMode) {
    case EMouseMode::kOverRowDivide: SetCursor(CCursorId::System(IDC_SIZENS)); break;
    case EMouseMode::kOverColDivide: SetCursor(CCursorId::System(IDC_SIZEWE)); break;
    // The cursor already shown during a drag is left alone.
    case EMouseMode::kDragging: break;
    default: SetCursor(CCursorId::System(IDC_ARROW)); break;
  }
  return true;
}

bool CVexelGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The edit commands act when the grid, or the site that stands for it, has the focus. Otherwise
  // they go to the base class like any other command.
  if (GetFocus() == this || (m_pSite != nullptr && m_pSite->HasFocus())) {
    switch (LOWORD(wParam)) {
      case kGridCmdCopy: OnEditCopy(); return true;
      case kGridCmdCut: OnEditCut(); return true;
      case kGridCmdPaste: OnEditPaste(); return true;
      case kGridCmdSelectAll: OnEditSelectAll(); return true;
      default: break;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CVexelGridCtrl::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  // The current cell is painted again on gaining and on losing the focus; its position and the
  // selection stay as they are.
  if (IsValid(m_idCurrentCell)) RedrawCell(m_idCurrentCell);
}

void CVexelGridCtrl::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (IsValid(m_idCurrentCell)) RedrawCell(m_idCurrentCell);
}
