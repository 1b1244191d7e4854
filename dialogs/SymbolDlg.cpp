/*
 * Paints a grid of symbols with four tabs and turns mouse positions into a chosen symbol.
 * CSymbolGrid does the geometry and the painting but keeps no state; the current set, its symbols
 * and the hovered cell live in CSymbolDlg, reached through Owner(). Mouse messages call HoverAt,
 * ChooseSet and ChooseSymbol, which change that state and invalidate what it affects, and painting
 * reads it back. Symbols are UTF-8 in the table but two-byte code page 936 text in the dialog, so
 * the symbol at index i starts at byte 2i.
 */
#include "dialogs/SymbolDlg.h"

#include <array>

#include "platform/DC.h"
#include "platform/Edges.h"
#include "platform/Gb2312.h"
#include "platform/LogFont.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemMetrics.h"

namespace {
constexpr int IDS_MARKS_TAB = 41616;     // 符号
constexpr int IDS_NUMERALS_TAB = 41617;  // 数字
constexpr int IDS_GREEK_TAB = 41618;     // 希腊字符
constexpr int IDS_OTHER_TAB = 41652;     // 其它
constexpr int IDS_NO_CHARACTER_MAP = 42170;

// One tab and its symbols. Each symbol must convert to exactly two bytes, or those after it would
// be cut in the wrong place. The grid has 9 * 10 = 90 cells, which the marks fill completely, so a
// further mark would have no cell.
struct SSet {
  int set;
  int tabTextId;
  const char* symbols;  // UTF-8
};
// In the tabs' order: two rows of two.
constexpr std::array<SSet, 4> kSets = {{
    {CSymbolDlg::kMarksSet, IDS_MARKS_TAB,
     "、。·ˉˇ¨〃々—～‖…‘’“”《》「」『』〖〗【】±×÷∶∧∨∑∏∪∩∈∷√⊥∥∠⌒⊙∮∫≡≌≈∽∝≠≮≯≤≥∞∵∴♂♀°′″℃＄¤￠￡‰§№☆★○●◎◇◆□■△▲※→←↑↓￥〓"},
    {CSymbolDlg::kNumeralsSet, IDS_NUMERALS_TAB,
     "零壹贰叁肆伍陆柒捌玖拾佰仟万廿卅⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇①②③④⑤⑥⑦⑧⑨⑩㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ"},
    {CSymbolDlg::kGreekSet, IDS_GREEK_TAB,
     "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψω︵︶︹︺︿﹀︽︾﹁﹂﹃﹄︻︼︷︸︱︳"},
    {CSymbolDlg::kOtherSet, IDS_OTHER_TAB, ""},
}};

const SSet* FindSet(int set) {
  for (const SSet& s : kSets)
    if (s.set == set) return &s;
  return nullptr;
}

// Each cell counts with the gap after it: 9 * 20 = 180 pixels across and 10 * 20 = 200 down.
constexpr int kGridPx = CSymbolGrid::kColumns * (CSymbolGrid::kCellPx + CSymbolGrid::kGapPx);
constexpr int kGridHeightPx = CSymbolGrid::kRows * (CSymbolGrid::kCellPx + CSymbolGrid::kGapPx);
// The white well round the grid, its sunken edge outside the cells.
constexpr CRect kWell(CSymbolGrid::kMarginPx - 3, CSymbolGrid::kMarginPx - 3,
                      CSymbolGrid::kMarginPx + kGridPx + 2, CSymbolGrid::kMarginPx + kGridHeightPx + 2);
constexpr COLORREF kHoverBlue = RGB(0, 0, 128);

LOGFONT SymbolFont() {
  LOGFONT lf;
  // A negative height asks for a character height of 12 pixels, without the internal leading.
  lf.lfHeight = -12;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = Utf8ToGb2312("宋体");
  return lf;
}

void DrawCentred(CDC& dc, const CRect& r, const std::string& text, COLORREF colour) {
  const CSize extent = dc.GetTextExtent(text);
  dc.SetTextColor(colour);
  // Half of the spare room goes before the text: 12 pixels of text in a 19-pixel cell start 3
  // pixels in.
  dc.TextOut(r.left + (r.Width() - extent.cx) / 2, r.top + (r.Height() - extent.cy) / 2, text);
}
}  // namespace

// ---- the grid ----

IMPLEMENT_DIALOG_CONTROL(CSymbolGrid, CDialogControl)

CRect CSymbolGrid::CellRect(int index) {
  // Index 10 is column 1 of row 1, so its left and top are both 7 + 20 = 27 and its right and
  // bottom 46.
  const int column = index % kColumns;
  const int row = index / kColumns;
  const int left = kMarginPx + column * (kCellPx + kGapPx);
  const int top = kMarginPx + row * (kCellPx + kGapPx);
  return CRect(left, top, left + kCellPx, top + kCellPx);
}

CRect CSymbolGrid::TabRect(int set) {
  // The place comes from the order in kSets, not from the set's number. Set -5 is at position 3,
  // the right tab of the second row, with its left at 4 + 92 = 96 and its top at 213 + 18 = 231.
  int position = 0;
  while (position < int(kSets.size()) && kSets[size_t(position)].set != set) ++position;
  const int width = (kWell.Width()) / 2;
  const int left = kWell.left + (position % 2) * width;
  const int top = kWell.bottom + 4 + (position / 2) * kTabHeightPx;
  return CRect(left, top, left + width, top + kTabHeightPx);
}

CSize CSymbolGrid::Extent() {
  // The last tab in kSets must stay in the lowest row, since its bottom edge gives the height.
  const CRect lastTab = TabRect(kSets.back().set);
  return CSize(kWell.right + kMarginPx, lastTab.bottom + kMarginPx);
}

int CSymbolGrid::CellAt(CPoint point) {
  const int x = point.x - kMarginPx;
  const int y = point.y - kMarginPx;
  // Negative values are refused before dividing, because -5 / 20 is 0 and would hit the first
  // column.
  if (x < 0 || y < 0 || x >= kGridPx || y >= kGridHeightPx) return -1;
  // A gap belongs to the cell before it: x = 19 still gives column 0, and x = 20 gives column 1.
  return (y / (kCellPx + kGapPx)) * kColumns + x / (kCellPx + kGapPx);
}

int CSymbolGrid::TabAt(CPoint point) {
  for (const SSet& s : kSets)
    if (TabRect(s.set).PtInRect(point)) return s.set;
  // 0 can stand for no tab because no set in kSets has that number.
  return 0;
}

// The cast is unchecked, so this control may be placed only in a CSymbolDlg.
CSymbolDlg& CSymbolGrid::Owner() const { return *static_cast<CSymbolDlg*>(GetDialog()); }

void CSymbolGrid::OnCreate() {
  // The grid's geometry is in pixels, whatever the dialog's font.
  MoveWindow(CRect(CPoint(0, 0), Extent()));
}

void CSymbolGrid::DrawCell(CDC& dc, int index) const {
  const CRect cell = CellRect(index);
  const bool hover = index == Owner().GetHoverIndex();
  if (hover) {
    dc.SelectObject(CPen(PS_SOLID, 1, kHoverBlue));
    dc.SelectObject(CBrush(kHoverBlue));
    dc.Rectangle(cell);
  } else {
    dc.FillSolidRect(cell, RGB(255, 255, 255));
  }
  const std::string symbol = Owner().SymbolAt(index);
  if (!symbol.empty()) DrawCentred(dc, cell, symbol, hover ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

void CSymbolGrid::DrawTab(CDC& dc, int set) const {
  CRect tab = TabRect(set);
  const bool current = set == Owner().GetCurrentSet();
  dc.FillSolidRect(tab, GetSysColor(current ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  DrawEdge(dc, tab, current ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  DrawCentred(dc, tab, LoadStringRes(FindSet(set)->tabTextId), GetSysColor(COLOR_BTNTEXT));
}

void CSymbolGrid::OnPaint(CDC& dc) {
  // Painted from back to front: the face colour, the well, then cells and tabs, since a later fill
  // covers what lies under it.
  dc.FillSolidRect(GetClientRect(), GetSysColor(COLOR_BTNFACE));
  CRect well = kWell;
  dc.FillSolidRect(well, RGB(255, 255, 255));
  DrawEdge(dc, well, EDGE_SUNKEN, BF_RECT);
  dc.SelectObject(CFont(SymbolFont()));
  // Without transparent mode the text's background would paint over the blue of the hovered cell.
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  // A hover repaints two cells: the rest stays as it was shown.
  for (int index = 0; index < kColumns * kRows; ++index)
    if (dc.RectVisible(CellRect(index))) DrawCell(dc, index);
  for (const SSet& s : kSets)
    if (dc.RectVisible(TabRect(s.set))) DrawTab(dc, s.set);
  dc.SetBkMode(oldMode);
}

void CSymbolGrid::OnMouseMove(UINT flags, CPoint point) {
  (void)flags;
  // Off the grid CellAt gives -1, which removes the highlight.
  Owner().HoverAt(CellAt(point));
}

void CSymbolGrid::OnLButtonDown(UINT flags, CPoint point) {
  (void)flags;
  if (const int set = TabAt(point); set != 0) Owner().ChooseSet(set);
}

void CSymbolGrid::OnLButtonUp(UINT flags, CPoint point) {
  (void)flags;
  // Only the place of the release counts, wherever the button went down.
  if (const int cell = CellAt(point); cell >= 0) Owner().ChooseSymbol(cell);
}

// ---- the dialog ----

SDialogTemplate CSymbolDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_SYMBLE_DLG";
  t.caption = "符号";
  t.size = CSize(190, 172);
  t.controls = {
      DlgCustom(kGrid, "CSymbolGrid", "", DlgRect(0, 0, 132, 172)),
      DlgDefButton(IDOK, "确定", DlgRect(134, 7, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(134, 25, 50, 14)),
  };
  return t;
}

CSymbolDlg::CSymbolDlg(CWnd* parent) : CDialog(Template(), parent) {}

std::string CSymbolDlg::SymbolsOf(int set) {
  const SSet* s = FindSet(set);
  return s != nullptr ? Utf8ToGb2312(s->symbols) : std::string();
}

bool CSymbolDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nSet = kMarksSet;
  m_strSymbols = SymbolsOf(m_nSet);
  m_nHover = -1;
  m_strSymbol.clear();
  return true;
}

std::string CSymbolDlg::SymbolAt(int index) const {
  if (index < 0 || index >= GetSymbolCount()) return std::string();
  return m_strSymbols.substr(size_t(index) * 2, 2);
}

void CSymbolDlg::HoverAt(int index) {
  // Cells past the last symbol do not light up: with the 78 numerals, index 80 becomes -1.
  const int hover = index < GetSymbolCount() ? index : -1;
  // Moves within one cell end here and cause no repainting.
  if (hover == m_nHover) return;
  const int old = m_nHover;
  m_nHover = hover;
  CDialogControl* grid = GetDlgControl(kGrid);
  if (grid == nullptr) return;
  for (const int cell : {old, hover})
    if (cell >= 0) grid->InvalidateRect(CSymbolGrid::CellRect(cell));
}

void CSymbolDlg::ChooseSet(int set) {
  // The "其它" tab becomes current, but m_strSymbols is left alone, so the grid goes on showing the
  // previous set.
  m_nSet = set;
  if (set == kOtherSet) {
    // No program is started from here: the system's character map is the
    // user's own to open.
    AfxMessageBox(LoadStringRes(IDS_NO_CHARACTER_MAP), MB_OK | MB_TASKMODAL | MB_ICONERROR);
  } else {
    m_strSymbols = SymbolsOf(set);
    // An index from the old set may lie past the end of the new one, such as 85 when changing from
    // marks to numerals.
    m_nHover = -1;
  }
  if (CDialogControl* grid = GetDlgControl(kGrid)) grid->Invalidate();
}

void CSymbolDlg::ChooseSymbol(int index) {
  const std::string symbol = SymbolAt(index);
  // A release over an empty cell keeps the earlier choice.
  if (!symbol.empty()) m_strSymbol = symbol;
}
