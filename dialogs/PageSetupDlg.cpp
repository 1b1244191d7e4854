/*
 * Edits a sheet's paper, orientation, margins, band distances, columns and colours, with a live
 * preview. ShowPageSetup loads a setup into the members and ChosenPageSetup builds one from them;
 * between the two, width and height are kept as for portrait, whatever the orientation. The
 * handlers update members while the user works and redraw the preview, which is painted from the
 * members and not from the controls. The saving pass of DoDataExchange reads the fields again and
 * checks the result as a whole.
 */
#include "dialogs/PageSetupDlg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "dialogs/PaperTable.h"
#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/FloatEdit.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Gdi.h"
#include "platform/StringTable.h"

namespace {
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
constexpr COLORREF kColumnLineColor = 0xC0C0C0;
constexpr int IDS_MARGINS_TOO_LARGE = 42008;  // 页边距过大，页面上留不下正文！
constexpr int IDS_NUMBER_RANGE = 42009;       // 请输入一个介于 %d 和 %d 之间的数。
// The preview's insets inside its group box, in pixels.
constexpr CRect kPreviewInsets(15, 20, 15, 15);
const CRect kPreviewGroupRect = DlgRect(196, 8, 120, 150);
}  // namespace

SDialogTemplate CPageSetupDlg::Template() {
  std::vector<std::string> papers;
  // The list takes the papers in table order, so a list index is also an index into kPaperTable.
  // OnPaperChosen and SelectPaperOfSize depend on this.
  for (const SPaperEntry& paper : kPaperTable) papers.emplace_back(paper.textUtf8);
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "页面设置";
  t.size = CSize(326, 230);
  auto append = [&t](std::vector<SDlgControl> controls) {
    for (SDlgControl& c : controls) t.controls.push_back(std::move(c));
  };
  auto length = [&](int edit, int spin, CRect rect) { append(DlgFloatEditWithSpin(edit, spin, rect)); };
  // This assignment replaces the whole list, so it must come before the first call of append or
  // length.
  t.controls = {
      DlgStatic("&R.纸张规格:", DlgRect(10, 10, 50, 8)),
      DlgList(DlgControlKind::kDropList, kPaperList, DlgRect(62, 8, 126, 120), papers),
      DlgStatic("宽度(毫米):", DlgRect(10, 28, 50, 8)),
  };
  length(kWidthEdit, kWidthSpin, DlgRect(62, 26, 30, 13));
  t.controls.push_back(DlgStatic("高度(毫米):", DlgRect(106, 28, 48, 8)));
  length(kHeightEdit, kHeightSpin, DlgRect(154, 26, 28, 13));
  // The flag true starts a new radio group, at portrait and again at colour. The picture button
  // has no flag and so belongs with colour, although the picker stands between them.
  append({
      DlgRadioButton(kPortraitRadio, "&V.纵向", DlgRect(10, 46, 50, 10), true),
      DlgRadioButton(kLandscapeRadio, "&H.横向", DlgRect(62, 46, 50, 10)),
      DlgRadioButton(kColorRadio, "&Y.颜色", DlgRect(10, 64, 44, 10), true),
      DlgCustom(kBackgroundColorButton, "vexel_CColourPicker", "", DlgRect(56, 62, 40, 14)),
      DlgRadioButton(kPictureRadio, "&P.图片", DlgRect(104, 64, 44, 10)),
  });
  struct SLength {
    const char* label;
    int edit, spin;
    CPoint at;
  };
  static constexpr SLength kLengths[] = {
      {"上边距:", kTopMarginEdit, kTopMarginSpin, {10, 84}},  {"下边距:", kBottomMarginEdit, kBottomMarginSpin, {96, 84}},
      {"左边距:", kLeftMarginEdit, kLeftMarginSpin, {10, 102}}, {"右边距:", kRightMarginEdit, kRightMarginSpin, {96, 102}},
      {"页眉:", kHeaderEdit, kHeaderSpin, {10, 120}},           {"页脚:", kFooterEdit, kFooterSpin, {96, 120}},
  };
  // Each entry gives the edit row's left end: the label sits 2 units lower and the edit 36 units
  // to the right. For {96, 84} the label is at (96, 86) and the edit at (132, 84).
  for (const SLength& l : kLengths) {
    t.controls.push_back(DlgStatic(l.label, DlgRect(l.at.x, l.at.y + 2, 34, 8)));
    length(l.edit, l.spin, DlgRect(l.at.x + 36, l.at.y, 34, 13));
  }
  append({
      DlgStatic("栏数:", DlgRect(10, 140, 34, 8)),
      DlgEdit(kColumnCountEdit, DlgRect(46, 138, 34, 13)),
      DlgSpin(kColumnCountSpin, DlgRect(80, 138, 10, 13), true),
      DlgStatic("栏间距:", DlgRect(96, 140, 34, 8)),
      DlgEdit(kColumnSpacingEdit, DlgRect(132, 138, 34, 13)),
      DlgSpin(kColumnSpacingSpin, DlgRect(166, 138, 10, 13), true),
      DlgCheckBox(kRuledLinesCheck, "绘制行线", DlgRect(10, 158, 60, 10)),
      DlgCustom(kLineColorButton, "vexel_CColourPicker", "", DlgRect(72, 156, 40, 14)),
      DlgGroupBox(" 预览", kPreviewGroupRect, kPreviewGroup),
      DlgDefButton(IDOK, "确定", DlgRect(196, 208, 56, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(260, 208, 56, 14)),
  });
  return t;
}

CPageSetupDlg::CPageSetupDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kPaperList, &CPageSetupDlg::OnPaperChosen, CBN_SELCHANGE);
  // Typing a size stands for stepping its spin.
  for (int id : {kWidthEdit, kHeightEdit}) MapCommand(id, &CPageSetupDlg::OnSizeTyped, EN_CHANGE);
  for (int id : {kWidthSpin, kHeightSpin}) MapCommand(id, &CPageSetupDlg::OnSizeTyped, UDN_DELTAPOS);
  MapCommand(kPortraitRadio, &CPageSetupDlg::OnOrientation);
  MapCommand(kLandscapeRadio, &CPageSetupDlg::OnOrientation);
  // Switching between colour and picture leaves m_crBackground alone, so the colour is still there
  // when the user returns to it.
  MapCommand(kColorRadio, [this] {
    m_bColorChosen = 1;
    RedrawItem(kPreviewGroup);
  });
  MapCommand(kPictureRadio, [this] {
    m_bColorChosen = 0;
    RedrawItem(kPreviewGroup);
  });
  MapCommand(kColumnCountEdit, &CPageSetupDlg::OnColumnsTyped, EN_CHANGE);
  MapCommand(kColumnCountSpin, &CPageSetupDlg::OnColumnsTyped, UDN_DELTAPOS);
}

bool CPageSetupDlg::OnInitDialog() {
  // The paper's spins start at 0 rather than at the least paper, so that a
  // width typed over the old one is not refused at its first digit; OK
  // refuses a paper below the least. A length of the sheet past its spin's
  // top still shows, so that OK keeps it rather than reading what is left.
  auto range = [this](int spin, int maxMm, int tenths) {
    // The limit is the greater of the usual top and the present value: a margin of 1205 tenths
    // against 100 mm gives 120.5, while one of 200 tenths leaves 100.
    SetFloatSpinRange(*this, spin, 0, std::max(float(maxMm), float(tenths) / 10.0f));
  };
  range(kWidthSpin, kMaxPaperMm, m_nWidth);
  range(kHeightSpin, kMaxPaperMm, m_nHeight);
  range(kTopMarginSpin, kMaxMarginSpinMm, m_nTop);
  range(kBottomMarginSpin, kMaxMarginSpinMm, m_nBottom);
  range(kLeftMarginSpin, kMaxMarginSpinMm, m_nLeft);
  range(kRightMarginSpin, kMaxMarginSpinMm, m_nRight);
  range(kHeaderSpin, kMaxBandDistanceMm, m_nHeaderDistance);
  range(kFooterSpin, kMaxBandDistanceMm, m_nFooterDistance);
  SetSpinRange(kColumnCountSpin, 1, kMaxColumns);
  // The spin stops at 50 mm, but the exchange accepts a typed spacing up to kMaxPaperMm.
  SetSpinRange(kColumnSpacingSpin, 0, kMaxColumnSpacingSpinMm);
  CDialog::OnInitDialog();
  // The paper list and the radio buttons have no line in DoDataExchange that shows them, so they
  // are set by hand here, from the members.
  SelectPaperOfSize();
  CheckRadioButton(kPortraitRadio, kLandscapeRadio, m_nOrientation == kLandscape ? kLandscapeRadio : kPortraitRadio);
  // Without a picture there is nothing the picture choice could keep.
  if (!m_bHasPicture) m_bColorChosen = 1;
  EnableDlgItem(kPictureRadio, m_bHasPicture != 0);
  // CheckRadioButton clears the buttons whose ids lie from 1085 to 1090, so no unrelated button of
  // this dialog may take an id in between.
  CheckRadioButton(kColorRadio, kPictureRadio, m_bColorChosen ? kColorRadio : kPictureRadio);
  return true;
}

void CPageSetupDlg::DoDataExchange(CDataExchange& dx) {
  constexpr int kTenths = 10;
  // Typing a size shows it in the preview at once, so the paper is checked
  // whether or not it differs from what the fields hold.
  for (int* paper : {&m_nWidth, &m_nHeight}) {
    // The pointer tells which of the two edits belongs to the length. Limits in millimetres are
    // multiplied by ten to match the members, so a paper must lie in 100 .. 99990 tenths.
    DDX_FloatTenths(dx, paper == &m_nWidth ? kWidthEdit : kHeightEdit, *paper);
    if (dx.IsSaving() && (*paper < kMinPaperMm * kTenths || *paper > kMaxPaperMm * kTenths))
      dx.Fail(FormatString(IDS_NUMBER_RANGE, {kMinPaperMm, kMaxPaperMm}));
  }
  // Margins are bounded by 50 mm, 500 in the members' unit, whereas their spins reach at least 100
  // mm.
  for (auto [edit, margin] : {std::pair{kTopMarginEdit, &m_nTop}, std::pair{kBottomMarginEdit, &m_nBottom},
                              std::pair{kLeftMarginEdit, &m_nLeft}, std::pair{kRightMarginEdit, &m_nRight}})
    DDX_RangedTenths(dx, edit, *margin, kMaxMarginMm * kTenths);
  DDX_RangedTenths(dx, kHeaderEdit, m_nHeaderDistance, kMaxBandDistanceMm * kTenths);
  DDX_RangedTenths(dx, kFooterEdit, m_nFooterDistance, kMaxBandDistanceMm * kTenths);
  DDX_Text(dx, kColumnCountEdit, m_nColumns);
  DDV_MinMaxInt(dx, m_nColumns, 1, kMaxColumns);
  // The page setup narrows a spacing that leaves no room; the bound only
  // keeps the spacing a length in 0.1 mm can hold.
  DDX_Text(dx, kColumnSpacingEdit, m_nColumnSpacingMm);
  DDV_MinMaxInt(dx, m_nColumnSpacingMm, 0, kMaxPaperMm);
  DDX_Check(dx, kRuledLinesCheck, m_bRuledLines);
  DDX_ColourPicker(dx, kBackgroundColorButton, m_crBackground);
  DDX_ColourPicker(dx, kLineColorButton, m_crLine);
  // What follows judges the user's input, so it has no place in a pass that only shows the
  // members.
  if (!dx.IsSaving()) return;
  // The orientation must be stored before the check below, because ChosenPageSetup uses it to
  // decide whether width and height change places. The lengths it needs have been read above.
  m_nOrientation = IsDlgButtonChecked(kLandscapeRadio) ? kLandscape : kPortrait;
  // The sheet refuses a paper its margins leave no room on; say so while it
  // can be mended.
  if (!ChosenPageSetup().IsPossible()) dx.Fail(LoadStringRes(IDS_MARGINS_TOO_LARGE));
}

// A landscape setup has its sides exchanged: 2970 by 2100 is held as width 2100 and height 2970.
// Margins keep their sides and are not turned. An orientation other than landscape is taken as
// portrait.
void CPageSetupDlg::ShowPageSetup(const SPageSetup& setup) {
  const bool landscape = setup.orientation == kLandscape;
  m_nOrientation = landscape ? kLandscape : kPortrait;
  m_nWidth = landscape ? setup.height : setup.width;
  m_nHeight = landscape ? setup.width : setup.height;
  m_nLeft = setup.margins.left;
  m_nTop = setup.margins.top;
  m_nRight = setup.margins.right;
  m_nBottom = setup.margins.bottom;
  m_nHeaderDistance = setup.headerDistance;
  m_nFooterDistance = setup.footerDistance;
}

// The inverse of ShowPageSetup: with landscape chosen, the members 2100 and 2970 give a setup 2970
// wide and 2100 high. It reads members only, so text still in the edits counts only once a handler
// or the exchange has stored it.
SPageSetup CPageSetupDlg::ChosenPageSetup() const {
  const bool landscape = m_nOrientation == kLandscape;
  SPageSetup setup;
  setup.orientation = m_nOrientation;
  setup.width = landscape ? m_nHeight : m_nWidth;
  setup.height = landscape ? m_nWidth : m_nHeight;
  setup.margins = {m_nLeft, m_nTop, m_nRight, m_nBottom};
  setup.headerDistance = m_nHeaderDistance;
  setup.footerDistance = m_nFooterDistance;
  return setup;
}

// Finds the paper by its exact size in tenths: 210 by 297 mm matches 2100 and 2970, while a width
// of 2101 falls back to the custom entry. The first match wins if two papers share a size. As the
// members are in portrait terms, the orientation has no part in it.
void CPageSetupDlg::SelectPaperOfSize() {
  int index = kCustomPaperIndex;
  for (int i = 0; i < kCustomPaperIndex; ++i) {
    const SPaperEntry& paper = kPaperTable[size_t(i)];
    if (paper.widthMm * 10 == m_nWidth && paper.heightMm * 10 == m_nHeight) {
      index = i;
      break;
    }
  }
  SetCurSel(kPaperList, index);
}

void CPageSetupDlg::ShowLength(int editId, int tenths) {
  // Tenths become millimetres, so 2105 shows as 210.5. If the id does not lead to a CFloatEdit,
  // nothing happens.
  if (auto* edit = GetDlgControlAs<CFloatEdit>(editId)) edit->SetValue(float(tenths) / 10.0f);
}

void CPageSetupDlg::OnPaperChosen() {
  const int index = GetCurSel(kPaperList);
  // A list without a selection gives a negative index, which must not reach the table.
  if (index < 0 || index >= int(kPaperTable.size())) return;
  m_nWidth = kPaperTable[size_t(index)].widthMm * 10;
  m_nHeight = kPaperTable[size_t(index)].heightMm * 10;
  ShowLength(kWidthEdit, m_nWidth);
  ShowLength(kHeightEdit, m_nHeight);
  // Setting the fields is no stepping: the paper chosen stays chosen.
  SetCurSel(kPaperList, index);
  RedrawItem(kPreviewGroup);
}

void CPageSetupDlg::OnColumnsTyped() {
  bool ok = false;
  const int columns = GetDlgItemInt(kColumnCountEdit, &ok);
  // An empty, unreadable or out-of-range count keeps the last good one, so the preview has at
  // least one column to divide by while the user is still typing. OK checks the field itself.
  if (ok && columns >= 1 && columns <= kMaxColumns) m_nColumns = columns;
  RedrawItem(kPreviewGroup);
}

// Serves both size fields and their spins, and reads both lengths whichever of them changed. The
// paper limits are not applied yet, as a half-typed number is often below them; DrawPreview copes
// with a zero size.
void CPageSetupDlg::OnSizeTyped() {
  for (auto [editId, length] : {std::pair{kWidthEdit, &m_nWidth}, std::pair{kHeightEdit, &m_nHeight}}) {
    const auto* edit = GetDlgControlAs<CFloatEdit>(editId);
    float millimetres = 0;
    // A field that does not hold a number leaves its length unchanged. Rounding is needed because
    // a float product just under a whole tenth would lose that tenth if it were cut off; 210.5
    // gives 2105.
    if (edit != nullptr && edit->ReadNumber(millimetres)) *length = int(std::lround(millimetres * 10.0f));
  }
  // A typed size selects the custom entry even if it equals a listed paper; the match by size is
  // made when the dialog opens.
  SetCurSel(kPaperList, kCustomPaperIndex);
  RedrawItem(kPreviewGroup);
}

void CPageSetupDlg::OnOrientation() {
  // The width and height members are not exchanged here. Their users, DrawPreview and
  // ChosenPageSetup, swap them when they read them.
  m_nOrientation = IsDlgButtonChecked(kLandscapeRadio) ? kLandscape : kPortrait;
  RedrawItem(kPreviewGroup);
}

int64_t CPageSetupDlg::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // For the picker's notification, lParam carries the button's id and wParam the colour. Zero
  // reports other messages as not handled.
  if (message != UINT(kColorPicked) || (lParam != kBackgroundColorButton && lParam != kLineColorButton)) return 0;
  PickColor(int(lParam), COLORREF(wParam));
  return 1;
}

void CPageSetupDlg::PickColor(int buttonId, COLORREF color) {
  if (buttonId == kLineColorButton) {
    m_crLine = color;
  } else {
    m_crBackground = color;
    // Picking a background means that colour is wanted, so it takes over from a picture.
    // CheckRadioButton does not act as a click, so the member is set here as well as the button.
    m_bColorChosen = 1;
    CheckRadioButton(kColorRadio, kPictureRadio, kColorRadio);
  }
  RedrawItem(kPreviewGroup);
}

CRect CPageSetupDlg::OwnerDrawArea(int id, const CRect& controlPx) const {
  (void)id;
  // A control smaller than the insets gives an empty or inverted rectangle, which DrawPreview
  // refuses to paint.
  return CRect(controlPx.left + kPreviewInsets.left, controlPx.top + kPreviewInsets.top,
               controlPx.right - kPreviewInsets.right, controlPx.bottom - kPreviewInsets.bottom);
}

void CPageSetupDlg::DrawItem(int id, CDC& dc, const CRect& areaPx) const {
  if (id == kPreviewGroup) DrawPreview(dc, areaPx);
}

// Draws the page centred in the area, then the column lines, then the shadow. Pen and brush are
// put back before it ends, so the DC returns to the caller with the objects it came with.
void CPageSetupDlg::DrawPreview(CDC& dc, const CRect& area) const {
  // The stored portrait sides are turned here for landscape, in the same way as in
  // ChosenPageSetup.
  const int width = m_nOrientation == kLandscape ? m_nHeight : m_nWidth;
  const int height = m_nOrientation == kLandscape ? m_nWidth : m_nHeight;
  // Sizes still being typed can be zero, and the longer side is the divisor below.
  if (width <= 0 || height <= 0 || area.IsRectEmpty()) return;
  CRect page = area;
  if (height >= width) {
    // An upright page takes the area's full height and a share of its width. In an area 100 by
    // 100, a 2100 by 2970 paper gets 100 * 2100 / 2970, rounded to 71, and begins (100 - 71) / 2 =
    // 14 pixels in.
    const int w = MulDiv(area.Width(), width, height);
    page.left = area.left + (area.Width() - w) / 2;
    page.right = page.left + w;
  } else {
    // A wide page takes the full width instead and is centred vertically by the same reckoning.
    const int h = MulDiv(area.Height(), height, width);
    page.top = area.top + (area.Height() - h) / 2;
    page.bottom = page.top + h;
  }
  // White stands in both for a picture, which the preview does not draw, and for a background
  // without a colour.
  const COLORREF fill = m_bColorChosen && m_crBackground != kNoColor ? m_crBackground : RGB(255, 255, 255);
  const CBrush oldBrush = dc.SelectObject(CBrush(fill));
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  dc.Rectangle(page);
  if (m_nColumns > 1) {
    // The returned pen is dropped on purpose: oldPen already holds the one to restore.
    dc.SelectObject(CPen(PS_SOLID, 1, kColumnLineColor));
    for (int i = 1; i < m_nColumns; ++i) {
      // Each line is reckoned from the page's left edge, so rounding does not add up: a page 71
      // wide with 3 columns has lines at 24 and 47. The spacing between columns is not shown.
      const int x = page.left + MulDiv(page.Width(), i, m_nColumns);
      dc.MoveTo(x, page.top + 1);
      dc.LineTo(x, page.bottom - 1);
    }
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  // The shadow: the page moved one pixel right and down, outside the page.
  dc.FillSolidRect(CRect(page.right, page.top + 1, page.right + 1, page.bottom + 1), RGB(0, 0, 0));
  // This strip stops before page.right because the one above already covers the corner pixel.
  dc.FillSolidRect(CRect(page.left + 1, page.bottom, page.right, page.bottom + 1), RGB(0, 0, 0));
}
