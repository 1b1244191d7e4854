#include "dialogs/PageSetupDlg.h"

#include <string>

#include "dialogs/PaperTable.h"
#include "dialogs/controls/ColourPicker.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Gdi.h"
#include "platform/StringTable.h"

namespace {
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
constexpr COLORREF kColumnLineColor = 0xC0C0C0;
constexpr int IDS_MARGINS_TOO_LARGE = 42008;  // 页边距过大，页面上留不下正文！
// The preview's insets inside its group box, in pixels.
constexpr CRect kPreviewInsets(15, 20, 15, 15);
const CRect kPreviewGroupRect = DlgRect(196, 8, 120, 150);
}  // namespace

SDialogTemplate CPageSetupDlg::Template() {
  std::vector<std::string> papers;
  for (const SPaperEntry& paper : kPaperTable) papers.emplace_back(paper.textUtf8);
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "页面设置";
  t.size = CSize(326, 230);
  t.controls = {
      DlgStatic("&R.纸张规格:", DlgRect(10, 10, 50, 8)),
      DlgList(DlgControlKind::kDropList, kPaperList, DlgRect(62, 8, 126, 120), papers),
      DlgStatic("宽度(毫米):", DlgRect(10, 28, 50, 8)),
      DlgEdit(kWidthEdit, DlgRect(62, 26, 36, 13)),
      DlgStatic("高度(毫米):", DlgRect(104, 28, 44, 8)),
      DlgEdit(kHeightEdit, DlgRect(150, 26, 36, 13)),
      DlgRadioButton(kPortraitRadio, "&V.纵向", DlgRect(10, 46, 50, 10), true),
      DlgRadioButton(kLandscapeRadio, "&H.横向", DlgRect(62, 46, 50, 10)),
      DlgRadioButton(kColorRadio, "&Y.颜色", DlgRect(10, 64, 44, 10), true),
      DlgCustom(kBackgroundColorButton, "vexel_CColourPicker", "", DlgRect(56, 62, 40, 14)),
      DlgRadioButton(kPictureRadio, "&P.图片", DlgRect(104, 64, 44, 10)),
      DlgStatic("上边距:", DlgRect(10, 86, 34, 8)),
      DlgEdit(kTopMarginEdit, DlgRect(46, 84, 30, 13)),
      DlgStatic("下边距:", DlgRect(96, 86, 34, 8)),
      DlgEdit(kBottomMarginEdit, DlgRect(132, 84, 30, 13)),
      DlgStatic("左边距:", DlgRect(10, 104, 34, 8)),
      DlgEdit(kLeftMarginEdit, DlgRect(46, 102, 30, 13)),
      DlgStatic("右边距:", DlgRect(96, 104, 34, 8)),
      DlgEdit(kRightMarginEdit, DlgRect(132, 102, 30, 13)),
      DlgStatic("页眉:", DlgRect(10, 122, 34, 8)),
      DlgEdit(kHeaderEdit, DlgRect(46, 120, 30, 13)),
      DlgStatic("页脚:", DlgRect(96, 122, 34, 8)),
      DlgEdit(kFooterEdit, DlgRect(132, 120, 30, 13)),
      DlgStatic("栏数:", DlgRect(10, 140, 34, 8)),
      DlgEdit(kColumnCountEdit, DlgRect(46, 138, 30, 13)),
      DlgStatic("栏间距:", DlgRect(96, 140, 34, 8)),
      DlgEdit(kColumnSpacingEdit, DlgRect(132, 138, 30, 13)),
      DlgCheckBox(kRuledLinesCheck, "绘制行线", DlgRect(10, 158, 60, 10)),
      DlgCustom(kLineColorButton, "vexel_CColourPicker", "", DlgRect(72, 156, 40, 14)),
      DlgGroupBox(" 预览", kPreviewGroupRect, kPreviewGroup),
      DlgDefButton(IDOK, "确定", DlgRect(196, 208, 56, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(260, 208, 56, 14)),
  };
  return t;
}

CPageSetupDlg::CPageSetupDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kPaperList, &CPageSetupDlg::OnPaperChosen, CBN_SELCHANGE);
  // Typing a size stands for stepping its spin.
  MapCommand(kWidthEdit, &CPageSetupDlg::OnSizeTyped, EN_CHANGE);
  MapCommand(kHeightEdit, &CPageSetupDlg::OnSizeTyped, EN_CHANGE);
  MapCommand(kPortraitRadio, &CPageSetupDlg::OnOrientation);
  MapCommand(kLandscapeRadio, &CPageSetupDlg::OnOrientation);
  MapCommand(kColorRadio, [this] {
    m_bColorChosen = 1;
    RedrawItem(kPreviewGroup);
  });
  MapCommand(kPictureRadio, [this] {
    m_bColorChosen = 0;
    RedrawItem(kPreviewGroup);
  });
  MapCommand(kColumnCountEdit, &CPageSetupDlg::OnColumnsTyped, EN_CHANGE);
}

bool CPageSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SelectPaperOfSize();
  CheckRadioButton(kPortraitRadio, kLandscapeRadio, m_nOrientation == kLandscape ? kLandscapeRadio : kPortraitRadio);
  // Without a picture there is nothing the picture choice could keep.
  if (!m_bHasPicture) m_bColorChosen = 1;
  EnableDlgItem(kPictureRadio, m_bHasPicture != 0);
  CheckRadioButton(kColorRadio, kPictureRadio, m_bColorChosen ? kColorRadio : kPictureRadio);
  return true;
}

void CPageSetupDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kWidthEdit, m_nWidthMm);
  DDV_MinMaxInt(dx, m_nWidthMm, kMinPaperMm, kMaxPaperMm);
  DDX_Text(dx, kHeightEdit, m_nHeightMm);
  DDV_MinMaxInt(dx, m_nHeightMm, kMinPaperMm, kMaxPaperMm);
  DDX_Text(dx, kTopMarginEdit, m_nTopMm);
  DDV_MinMaxInt(dx, m_nTopMm, 0, kMaxMarginMm);
  DDX_Text(dx, kBottomMarginEdit, m_nBottomMm);
  DDV_MinMaxInt(dx, m_nBottomMm, 0, kMaxMarginMm);
  DDX_Text(dx, kLeftMarginEdit, m_nLeftMm);
  DDV_MinMaxInt(dx, m_nLeftMm, 0, kMaxMarginMm);
  DDX_Text(dx, kRightMarginEdit, m_nRightMm);
  DDV_MinMaxInt(dx, m_nRightMm, 0, kMaxMarginMm);
  DDX_Text(dx, kHeaderEdit, m_nHeaderMm);
  DDV_MinMaxInt(dx, m_nHeaderMm, 0, kMaxBandDistanceMm);
  DDX_Text(dx, kFooterEdit, m_nFooterMm);
  DDV_MinMaxInt(dx, m_nFooterMm, 0, kMaxBandDistanceMm);
  DDX_Text(dx, kColumnCountEdit, m_nColumns);
  DDV_MinMaxInt(dx, m_nColumns, 1, kMaxColumns);
  // The page setup narrows a spacing that leaves no room; the bound only
  // keeps the spacing a length in 0.1 mm can hold.
  DDX_Text(dx, kColumnSpacingEdit, m_nColumnSpacingMm);
  DDV_MinMaxInt(dx, m_nColumnSpacingMm, 0, kMaxPaperMm);
  DDX_Check(dx, kRuledLinesCheck, m_bRuledLines);
  DDX_ColourPicker(dx, kBackgroundColorButton, m_crBackground);
  DDX_ColourPicker(dx, kLineColorButton, m_crLine);
  if (!dx.IsSaving()) return;
  m_nOrientation = IsDlgButtonChecked(kLandscapeRadio) ? kLandscape : kPortrait;
  // The sheet refuses a paper its margins leave no room on; say so while it
  // can be mended.
  if (!ChosenPageSetup().IsPossible()) dx.Fail(LoadStringRes(IDS_MARGINS_TOO_LARGE));
}

void CPageSetupDlg::ShowPageSetup(const SPageSetup& setup) {
  const bool landscape = setup.orientation == kLandscape;
  m_nOrientation = landscape ? kLandscape : kPortrait;
  m_nWidthMm = (landscape ? setup.height : setup.width) / 10;
  m_nHeightMm = (landscape ? setup.width : setup.height) / 10;
  m_nLeftMm = setup.margins.left / 10;
  m_nTopMm = setup.margins.top / 10;
  m_nRightMm = setup.margins.right / 10;
  m_nBottomMm = setup.margins.bottom / 10;
  m_nHeaderMm = setup.headerDistance / 10;
  m_nFooterMm = setup.footerDistance / 10;
}

SPageSetup CPageSetupDlg::ChosenPageSetup() const {
  const bool landscape = m_nOrientation == kLandscape;
  SPageSetup setup;
  setup.orientation = m_nOrientation;
  setup.width = (landscape ? m_nHeightMm : m_nWidthMm) * 10;
  setup.height = (landscape ? m_nWidthMm : m_nHeightMm) * 10;
  setup.margins = {m_nLeftMm * 10, m_nTopMm * 10, m_nRightMm * 10, m_nBottomMm * 10};
  setup.headerDistance = m_nHeaderMm * 10;
  setup.footerDistance = m_nFooterMm * 10;
  return setup;
}

void CPageSetupDlg::SelectPaperOfSize() {
  int index = kCustomPaperIndex;
  for (int i = 0; i < kCustomPaperIndex; ++i) {
    if (kPaperTable[size_t(i)].widthMm == m_nWidthMm && kPaperTable[size_t(i)].heightMm == m_nHeightMm) {
      index = i;
      break;
    }
  }
  SetCurSel(kPaperList, index);
}

void CPageSetupDlg::OnPaperChosen() {
  const int index = GetCurSel(kPaperList);
  if (index < 0 || index >= int(kPaperTable.size())) return;
  m_nWidthMm = kPaperTable[size_t(index)].widthMm;
  m_nHeightMm = kPaperTable[size_t(index)].heightMm;
  SetDlgItemInt(kWidthEdit, m_nWidthMm);
  SetDlgItemInt(kHeightEdit, m_nHeightMm);
  // Setting the fields is no stepping: the paper chosen stays chosen.
  SetCurSel(kPaperList, index);
  RedrawItem(kPreviewGroup);
}

void CPageSetupDlg::OnColumnsTyped() {
  bool ok = false;
  const int columns = GetDlgItemInt(kColumnCountEdit, &ok);
  if (ok && columns >= 1 && columns <= kMaxColumns) m_nColumns = columns;
  RedrawItem(kPreviewGroup);
}

void CPageSetupDlg::OnSizeTyped() {
  bool ok = false;
  const int width = GetDlgItemInt(kWidthEdit, &ok);
  if (ok) m_nWidthMm = width;
  const int height = GetDlgItemInt(kHeightEdit, &ok);
  if (ok) m_nHeightMm = height;
  SetCurSel(kPaperList, kCustomPaperIndex);
  RedrawItem(kPreviewGroup);
}

void CPageSetupDlg::OnOrientation() {
  m_nOrientation = IsDlgButtonChecked(kLandscapeRadio) ? kLandscape : kPortrait;
  RedrawItem(kPreviewGroup);
}

int64_t CPageSetupDlg::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != UINT(kColorPicked) || (lParam != kBackgroundColorButton && lParam != kLineColorButton)) return 0;
  PickColor(int(lParam), COLORREF(wParam));
  return 1;
}

void CPageSetupDlg::PickColor(int buttonId, COLORREF color) {
  if (buttonId == kLineColorButton) {
    m_crLine = color;
  } else {
    m_crBackground = color;
    m_bColorChosen = 1;
    CheckRadioButton(kColorRadio, kPictureRadio, kColorRadio);
  }
  RedrawItem(kPreviewGroup);
}

CRect CPageSetupDlg::OwnerDrawArea(int id, const CRect& controlPx) const {
  (void)id;
  return CRect(controlPx.left + kPreviewInsets.left, controlPx.top + kPreviewInsets.top,
               controlPx.right - kPreviewInsets.right, controlPx.bottom - kPreviewInsets.bottom);
}

void CPageSetupDlg::DrawItem(int id, CDC& dc, const CRect& areaPx) const {
  if (id == kPreviewGroup) DrawPreview(dc, areaPx);
}

void CPageSetupDlg::DrawPreview(CDC& dc, const CRect& area) const {
  int width = m_nOrientation == kLandscape ? m_nHeightMm : m_nWidthMm;
  int height = m_nOrientation == kLandscape ? m_nWidthMm : m_nHeightMm;
  if (width <= 0 || height <= 0 || area.IsRectEmpty()) return;
  CRect page = area;
  if (height >= width) {
    const int w = MulDiv(area.Width(), width, height);
    page.left = area.left + (area.Width() - w) / 2;
    page.right = page.left + w;
  } else {
    const int h = MulDiv(area.Height(), height, width);
    page.top = area.top + (area.Height() - h) / 2;
    page.bottom = page.top + h;
  }
  const COLORREF fill = m_bColorChosen && m_crBackground != kNoColor ? m_crBackground : RGB(255, 255, 255);
  const CBrush oldBrush = dc.SelectObject(CBrush(fill));
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  dc.Rectangle(page);
  if (m_nColumns > 1) {
    dc.SelectObject(CPen(PS_SOLID, 1, kColumnLineColor));
    for (int i = 1; i < m_nColumns; ++i) {
      const int x = page.left + MulDiv(page.Width(), i, m_nColumns);
      dc.MoveTo(x, page.top + 1);
      dc.LineTo(x, page.bottom - 1);
    }
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  // The shadow: the page moved one pixel right and down, outside the page.
  dc.FillSolidRect(CRect(page.right, page.top + 1, page.right + 1, page.bottom + 1), RGB(0, 0, 0));
  dc.FillSolidRect(CRect(page.left + 1, page.bottom, page.right, page.bottom + 1), RGB(0, 0, 0));
}
