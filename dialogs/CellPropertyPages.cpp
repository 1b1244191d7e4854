#include "dialogs/CellPropertyPages.h"

#include "dialogs/CellFontPage.h"
#include "dialogs/CellValuePage.h"
#include "dialogs/FillValues.h"
#include "dialogs/TenthsExchange.h"
#include "model/ViewServices.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
// A cell's own lines.
constexpr int kCellRightLine = 0;
constexpr int kCellBottomLine = 1;

const CTableFrame* AsTable(const CBasicObj& obj) { return dynamic_cast<const CTableFrame*>(&obj); }
CTableFrame* AsTable(CBasicObj& obj) { return dynamic_cast<CTableFrame*>(&obj); }

// The selection's top-left cell, else the current cell.
const CTableCell* TopLeftCell(const CTableFrame& table) {
  int row = 0;
  int col = 0;
  table.GetSelTopLeft(row, col);
  const CTableCell* cell = table.GetCell(row, col);
  return cell != nullptr ? cell : table.GetCurrentCell();
}

void DDX_RangedTenths(CDataExchange& dx, int id, int& value, int maxTenths) {
  DDX_FloatTenths(dx, id, value);
  if (dx.IsSaving() && (value < 0 || value > maxTenths)) {
    dx.Fail(FormatString(Utf8ToGb2312("请输入一个介于 %d 和 %d 之间的数。"), {0, maxTenths / 10}));
  }
}

constexpr int kEdgeIds[CCellOutLookPage::kEdgeCount] = {
    CCellOutLookPage::kLeftStyleEdit, CCellOutLookPage::kBottomStyleEdit, CCellOutLookPage::kRightStyleEdit,
    CCellOutLookPage::kTopStyleEdit, CCellOutLookPage::kInsideStyleEdit};
constexpr const char* kEdgeNames[CCellOutLookPage::kEdgeCount] = {"左边", "底边", "右边", "顶边", "内部"};
}  // namespace

// ---- lines ----

std::vector<SDlgControl> CCellOutLookPage::Controls() const {
  std::vector<SDlgControl> controls = {DlgGroupBox(" 边框", DlgRect(7, 4, 212, 110))};
  for (int edge = 0; edge < kEdgeCount; ++edge) {
    const int y = 20 + edge * 18;
    controls.push_back(DlgStatic(kEdgeNames[edge], DlgRect(14, y + 2, 30, 8)));
    SDlgControl style = DlgEdit(kEdgeIds[edge], DlgRect(50, y, 30, 13));
    SDlgControl color = DlgEdit(kEdgeIds[edge] + kColorOffset, DlgRect(90, y, 60, 13));
    // One cell has nothing inside.
    style.disabled = color.disabled = edge == kInside && m_bSingleCell != 0;
    controls.push_back(style);
    controls.push_back(color);
  }
  return controls;
}

void CCellOutLookPage::DoDataExchange(CDataExchange& dx) {
  for (int edge = 0; edge < kEdgeCount; ++edge) {
    DDX_Text(dx, kEdgeIds[edge], m_nStyle[edge]);
    DDX_Text(dx, kEdgeIds[edge] + kColorOffset, m_nColor[edge]);
  }
}

void CCellOutLookPage::ReadFrom(const CBasicObj& obj) {
  const CTableFrame* table = AsTable(obj);
  if (table == nullptr) return;
  m_bSingleCell = table->Selection().size() == 1 ? 1 : 0;
  COLORREF color = 0;
  table->GetSelRightLine(m_nStyle[kRight], color);
  m_nColor[kRight] = int(color);
  table->GetSelBottomLine(m_nStyle[kBottom], color);
  m_nColor[kBottom] = int(color);
  const CTableCell* topLeft = TopLeftCell(*table);
  if (topLeft == nullptr) return;
  std::vector<CTableCell*> near;
  table->GetCellsAboveCell(topLeft, near);
  if (!near.empty()) {
    m_nStyle[kTop] = near.front()->GetLineStyle(kCellBottomLine);
    m_nColor[kTop] = int(near.front()->GetLineColor(kCellBottomLine));
  }
  near.clear();
  table->GetCellsLeftOfCell(topLeft, near);
  if (!near.empty()) {
    m_nStyle[kLeft] = near.front()->GetLineStyle(kCellRightLine);
    m_nColor[kLeft] = int(near.front()->GetLineColor(kCellRightLine));
  }
}

void CCellOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  CTableFrame* table = AsTable(obj);
  if (table == nullptr) return;
  table->SetSelTopLines(view, m_nStyle[kTop], COLORREF(m_nColor[kTop]));
  table->SetSelRightLines(view, m_nStyle[kRight], COLORREF(m_nColor[kRight]));
  table->SetSelLeftLines(view, m_nStyle[kLeft], COLORREF(m_nColor[kLeft]));
  table->SetSelBottomLines(view, m_nStyle[kBottom], COLORREF(m_nColor[kBottom]));
  if (!table->Selection().empty()) table->SetSelInnerLines(view, m_nStyle[kInside], COLORREF(m_nColor[kInside]));
}

// ---- fill ----

CCellFillPage::CCellFillPage() = default;
CCellFillPage::~CCellFillPage() = default;

std::vector<SDlgControl> CCellFillPage::Controls() const {
  return {
      DlgGroupBox(" 填充", DlgRect(7, 4, 212, 90)),
      DlgCheckBox(kNoFillCheck, "透明", DlgRect(14, 18, 60, 10)),
      DlgStatic("&Y.颜色:", DlgRect(14, 36, 36, 8)),
      DlgEdit(kFillColorEdit, DlgRect(52, 34, 60, 13)),
      DlgStatic("&D.图案:", DlgRect(14, 54, 36, 8)),
      DlgEdit(kHatchStyleEdit, DlgRect(52, 52, 30, 13)),
      DlgStatic("&B.图案颜色", DlgRect(90, 54, 44, 8)),
      DlgEdit(kHatchColorEdit, DlgRect(136, 52, 60, 13)),
  };
}

void CCellFillPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kNoFillCheck, m_bNoFill);
  DDX_Text(dx, kFillColorEdit, m_nFillColor);
  DDX_Text(dx, kHatchStyleEdit, m_nHatchStyle);
  DDX_Text(dx, kHatchColorEdit, m_nHatchColor);
}

void CCellFillPage::ReadFrom(const CBasicObj& obj) {
  const CTableFrame* table = AsTable(obj);
  const CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  if (cell == nullptr) return;
  ReadFill(*cell, m_bNoFill, m_nFillColor, m_nHatchStyle, m_nHatchColor, m_pFillImage);
}

void CCellFillPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  const bool picture = m_pFillImage != nullptr;
  obj.SetFillColor(view, COLORREF(m_nFillColor));
  obj.SetFillImage(view, std::move(m_pFillImage));
  obj.SetNoFill(view, picture ? 0 : m_bNoFill);
  obj.SetHatchStyle(view, m_nHatchStyle);
  obj.SetHatchColor(view, COLORREF(m_nHatchColor));
}

// ---- alignment ----

std::vector<SDlgControl> CCellTxtStylePage::Controls() const {
  return {
      DlgGroupBox(" 水平对齐", DlgRect(7, 4, 100, 84)),
      DlgRadioButton(kLeftRadio, "&L.居左", DlgRect(14, 16, 60, 10), true),
      DlgRadioButton(kCentreRadio, "&H.居中", DlgRect(14, 30, 60, 10)),
      DlgRadioButton(kRightRadio, "&R.居右", DlgRect(14, 44, 60, 10)),
      DlgRadioButton(kJustifyRadio, "&J.匀齐", DlgRect(14, 58, 60, 10)),
      DlgRadioButton(kFullJustifyRadio, "&F.全匀齐", DlgRect(14, 72, 60, 10)),
      DlgGroupBox(" 垂直对齐", DlgRect(114, 4, 105, 56)),
      DlgRadioButton(kTopRadio, "&T.居上", DlgRect(121, 16, 60, 10), true),
      DlgRadioButton(kMiddleRadio, "&V.居中", DlgRect(121, 30, 60, 10)),
      DlgRadioButton(kBottomRadio, "&B.居下", DlgRect(121, 44, 60, 10)),
      DlgStatic("&G.行间距:", DlgRect(7, 98, 40, 8)),
      DlgEdit(kLineSpaceEdit, DlgRect(50, 96, 40, 13)),
      DlgStatic("毫米", DlgRect(94, 98, 20, 8)),
      DlgGroupBox(" 内间距(单位:毫米)", DlgRect(7, 116, 212, 50)),
      DlgStatic("&Z.左边", DlgRect(14, 132, 26, 8)),
      DlgEdit(kLeftMarginEdit, DlgRect(42, 130, 40, 13)),
      DlgStatic("&S.上边", DlgRect(114, 132, 26, 8)),
      DlgEdit(kTopMarginEdit, DlgRect(142, 130, 40, 13)),
      DlgStatic("&Y.右边", DlgRect(14, 150, 26, 8)),
      DlgEdit(kRightMarginEdit, DlgRect(42, 148, 40, 13)),
      DlgStatic("&X.下边", DlgRect(114, 150, 26, 8)),
      DlgEdit(kBottomMarginEdit, DlgRect(142, 148, 40, 13)),
  };
}

void CCellTxtStylePage::DoDataExchange(CDataExchange& dx) {
  // The buttons stand in the order of the values; a value outside checks none
  // and stays.
  int alignment = m_nAlignment;
  DDX_Radio(dx, kLeftRadio, alignment);
  if (alignment >= 0) m_nAlignment = alignment;
  int vertical = m_nVertAlign;
  DDX_Radio(dx, kTopRadio, vertical);
  if (vertical >= 0) m_nVertAlign = vertical;
  DDX_RangedTenths(dx, kLineSpaceEdit, m_nLineSpace, kMaxLineSpace);
  const int marginIds[4] = {kLeftMarginEdit, kTopMarginEdit, kRightMarginEdit, kBottomMarginEdit};
  for (int side = 0; side < 4; ++side) DDX_RangedTenths(dx, marginIds[side], m_nMargins[side], kMaxMargin);
}

void CCellTxtStylePage::ReadFrom(const CBasicObj& obj) {
  m_nAlignment = obj.GetAlignment();
  m_nVertAlign = obj.GetVertAlign();
  m_nLineSpace = obj.GetLineSpace();
  const CRect margins = obj.GetInnerMargins();
  m_nMargins[0] = margins.left;
  m_nMargins[1] = margins.top;
  m_nMargins[2] = margins.right;
  m_nMargins[3] = margins.bottom;
}

void CCellTxtStylePage::WriteTo(CBasicObj& obj, CViewServices* view) {
  obj.SetAlignment(view, m_nAlignment);
  obj.SetVertAlign(view, m_nVertAlign);
  obj.SetLineSpace(view, m_nLineSpace);
  obj.SetInnerMargins(view, m_nMargins[0], m_nMargins[1], m_nMargins[2], m_nMargins[3]);
}

// ---- other ----

void CCellOtherPage::ReadFrom(const CBasicObj& obj) {
  const CTableFrame* table = AsTable(obj);
  const CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  m_nShowEnterToNext = kShow;
  if (cell == nullptr) return;
  m_nLock = cell->GetLock();
  m_nNoPrint = cell->IsNoPrint();
  m_nEnterToNext = cell->GetEnterToNext();
  if (table->Selection().size() != 1) return;
  m_nShowDropList = kShow;
  m_strDropList = cell->GetDropString();
  m_nReplaceMode = cell->TextBox().m_nReplaceOnChoice;
}

void CCellOtherPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  CTableFrame* table = AsTable(obj);
  if (table == nullptr) return;
  for (CTableCell* cell : table->Selection()) {
    cell->SetLock(m_nLock);
    cell->SetNoPrint(m_nNoPrint);
    cell->SetEnterToNext(m_nEnterToNext);
  }
  CTableCell* current = table->GetCurrentCell();
  if (table->Selection().size() != 1 || current == nullptr) return;
  current->SetDropString(m_strDropList);
  current->TextBox().m_nReplaceOnChoice = m_nReplaceMode;
  current->SetEnterToNext(m_nEnterToNext);
  if (view != nullptr) view->InvalidateObject(current, 0);
}

std::unique_ptr<CObjAttribPage> MakeCellPage(ObjectPropertyPage id) {
  switch (id) {
    case ObjectPropertyPage::kCellValue: return std::make_unique<CCellValuePage>();
    case ObjectPropertyPage::kCellFont: return std::make_unique<CCellFontPage>();
    case ObjectPropertyPage::kCellOutlook: return std::make_unique<CCellOutLookPage>();
    case ObjectPropertyPage::kCellFill: return std::make_unique<CCellFillPage>();
    case ObjectPropertyPage::kCellAlign: return std::make_unique<CCellTxtStylePage>();
    case ObjectPropertyPage::kCellOther: return std::make_unique<CCellOtherPage>();
    default: return nullptr;
  }
}
