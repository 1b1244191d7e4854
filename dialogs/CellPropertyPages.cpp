/*
 * Holds the cell sheet's fill, alignment and remaining settings pages, and the function that makes
 * a cell page from its id. Each page copies values from the object into members, exchanges them
 * with its controls, and writes them back. The fill and alignment pages write through the general
 * object setters, while the last page goes through the table's selected cells itself. Reading
 * takes the current cell as the model for fill and the other settings, but asks the object itself
 * for the alignment.
 */
#include "dialogs/CellPropertyPages.h"

#include "dialogs/CellFontPage.h"
#include "dialogs/CellValuePage.h"
#include "dialogs/FillValues.h"
#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/FloatEdit.h"
#include "dialogs/controls/StyleLists.h"
#include "model/ViewServices.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

// Null for an object that is no table, which the callers check. The two overloads keep a const
// object const.
const CTableFrame* AsTable(const CBasicObj& obj) { return dynamic_cast<const CTableFrame*>(&obj); }
CTableFrame* AsTable(CBasicObj& obj) { return dynamic_cast<CTableFrame*>(&obj); }

}  // namespace

// ---- fill ----

// No fill is the fill colour picker's "透明", as on the objects' pages; the
// mode list leaves it alone: applying a picture turns it off.
CCellFillPage::CCellFillPage() : CFillingPage(kHatchStyleList, 0xFFFFFF, {false, false}) {}
CCellFillPage::~CCellFillPage() = default;

std::vector<SDlgControl> CCellFillPage::Controls() const {
  return {
      DlgGroupBox(" 填充", DlgRect(7, 4, 212, 90)),
      DlgStatic("&Y.颜色:", DlgRect(14, 36, 36, 8)),
      DlgCustom(kFillColorEdit, "vexel_CColourPicker", "", DlgRect(52, 34, 60, 13)),
      DlgStatic("&D.图案:", DlgRect(14, 54, 36, 8)),
      DlgClassed(DlgList(DlgControlKind::kDropList, kHatchStyleList, DlgRect(52, 52, 30, 80)), "CHatchCombo"),
      DlgStatic("&B.图案颜色", DlgRect(90, 54, 44, 8)),
      DlgCustom(kHatchColorEdit, "vexel_CColourPicker", "", DlgRect(136, 52, 60, 13)),
      DlgStatic("&P.图片:", DlgRect(14, 72, 36, 8)),
      DlgList(DlgControlKind::kDropList, kPictureModeList, DlgRect(52, 70, 60, 60), {"无", "居中", "平铺", "拉伸"}),
  };
}

// The picture mode list takes no part in this exchange.
void CCellFillPage::DoDataExchange(CDataExchange& dx) {
  DDX_ColourPicker(dx, kFillColorEdit, m_nFillColor);
  DDX_HatchCombo(dx, kHatchStyleList, m_nHatchStyle);
  DDX_ColourPicker(dx, kHatchColorEdit, m_nHatchColor);
}

void CCellFillPage::ReadFrom(const CBasicObj& obj) {
  const CTableFrame* table = AsTable(obj);
  const CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  // Without a table or a current cell the page keeps the values it was built with.
  if (cell == nullptr) return;
  ReadFill(*cell, m_bNoFill, m_nFillColor, m_nHatchStyle, m_nHatchColor, m_pFillImage);
}

void CCellFillPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  // Noted before the move below, after which the pointer can no longer tell whether there was a
  // picture.
  const bool picture = m_pFillImage != nullptr;
  obj.SetFillColor(view, COLORREF(m_nFillColor));
  obj.SetFillImage(view, std::move(m_pFillImage));
  // A picture overrides the picker's transparent choice, so the cell counts as filled whatever
  // m_bNoFill holds.
  obj.SetNoFill(view, picture ? 0 : m_bNoFill);
  obj.SetHatchStyle(view, m_nHatchStyle);
  obj.SetHatchColor(view, COLORREF(m_nHatchColor));
}

// ---- alignment ----

std::vector<SDlgControl> CCellTxtStylePage::Controls() const {
  // The true on the first button of each column starts a new radio group. DoDataExchange names
  // just that first button, so the buttons' order sets the stored value: left is 0, centre 1,
  // right 2.
  std::vector<SDlgControl> controls = {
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
      DlgStatic("毫米", DlgRect(94, 98, 20, 8)),
      DlgGroupBox(" 内间距(单位:毫米)", DlgRect(7, 116, 212, 50)),
      DlgStatic("&Z.左边", DlgRect(14, 132, 26, 8)),
      DlgStatic("&S.上边", DlgRect(114, 132, 26, 8)),
      DlgStatic("&Y.右边", DlgRect(14, 150, 26, 8)),
      DlgStatic("&X.下边", DlgRect(114, 150, 26, 8)),
  };
  // A margin's spin has the id after its edit, and OnInitPage relies on the same step; the line
  // space spin has an id of its own.
  const struct {
    int edit, spin;
    CRect rect;
  } lengths[] = {{kLineSpaceEdit, kLineSpaceSpin, DlgRect(50, 96, 30, 13)},
                 {kLeftMarginEdit, kLeftMarginEdit + 1, DlgRect(42, 130, 30, 13)},
                 {kTopMarginEdit, kTopMarginEdit + 1, DlgRect(142, 130, 30, 13)},
                 {kRightMarginEdit, kRightMarginEdit + 1, DlgRect(42, 148, 30, 13)},
                 {kBottomMarginEdit, kBottomMarginEdit + 1, DlgRect(142, 148, 30, 13)}};
  for (const auto& length : lengths)
    for (SDlgControl& control : DlgFloatEditWithSpin(length.edit, length.spin, length.rect)) controls.push_back(std::move(control));
  return controls;
}

void CCellTxtStylePage::OnInitPage() {
  // The members and limits are in tenths of a millimetre, the controls in millimetres. Dividing by
  // 10.0f keeps the fraction: a limit of 125 would give 12.5, where whole numbers would give 12.
  SetFloatSpinRange(*Dialog(), Item(kLineSpaceSpin), 0, kMaxLineSpace / 10.0f);
  for (int edit : {kLeftMarginEdit, kTopMarginEdit, kRightMarginEdit, kBottomMarginEdit})
    SetFloatSpinRange(*Dialog(), Item(edit + 1), 0, kMaxMargin / 10.0f);
}

void CCellTxtStylePage::DoDataExchange(CDataExchange& dx) {
  // The buttons stand in the order of the values; a value outside checks none
  // and stays.
  int alignment = m_nAlignment;
  // The exchange works on a copy. A stored alignment of 7 checks no button, reads back as a
  // negative number, and so m_nAlignment stays 7 instead of being lost on OK.
  DDX_Radio(dx, kLeftRadio, alignment);
  if (alignment >= 0) m_nAlignment = alignment;
  int vertical = m_nVertAlign;
  DDX_Radio(dx, kTopRadio, vertical);
  if (vertical >= 0) m_nVertAlign = vertical;
  DDX_RangedTenths(dx, kLineSpaceEdit, m_nLineSpace, kMaxLineSpace);
  // Left, top, right, bottom: the order of m_nMargins, which ReadFrom and WriteTo follow too.
  const int marginIds[4] = {kLeftMarginEdit, kTopMarginEdit, kRightMarginEdit, kBottomMarginEdit};
  for (int side = 0; side < 4; ++side) DDX_RangedTenths(dx, marginIds[side], m_nMargins[side], kMaxMargin);
}

void CCellTxtStylePage::ReadFrom(const CBasicObj& obj) {
  // No cast to a table here: these getters belong to the base class, so any object can answer.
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
  // Set before the check below, so the choice is shown even when there is no current cell.
  m_nShowEnterToNext = kShow;
  if (cell == nullptr) return;
  m_nLock = cell->GetLock();
  m_nNoPrint = cell->IsNoPrint();
  m_nEnterToNext = cell->GetEnterToNext();
  // The drop list belongs to one cell. With several selected, or none, its members and its show
  // flag are left alone.
  if (table->CellSelection().Cells().size() != 1) return;
  m_nShowDropList = kShow;
  m_strDropList = cell->GetDropString();
  m_nReplaceMode = cell->TextBox().m_nReplaceOnChoice;
}

void CCellOtherPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  CTableFrame* table = AsTable(obj);
  if (table == nullptr) return;
  // These three settings go to each selected cell, so values that differed between the cells
  // become the same.
  for (CTableCell* cell : table->CellSelection().Cells()) {
    cell->SetLock(m_nLock);
    cell->SetNoPrint(m_nNoPrint);
    cell->SetEnterToNext(m_nEnterToNext);
  }
  CTableCell* current = table->GetCurrentCell();
  // Mirrors the test in ReadFrom: the drop list was loaded for a selection of exactly one cell,
  // and writing it in other cases would spread values that were never read.
  if (table->CellSelection().Cells().size() != 1 || current == nullptr) return;
  current->SetDropString(m_strDropList);
  // Compared first, so that the text box is opened for editing only when the mode really changes.
  if (current->TextBox().m_nReplaceOnChoice != m_nReplaceMode) current->EditTextBox().m_nReplaceOnChoice = m_nReplaceMode;
  // The selected cell already has this from the loop; repeating it here covers a current cell that
  // is not the selected one.
  current->SetEnterToNext(m_nEnterToNext);
  // The view is optional; without one the values are still stored.
  if (view != nullptr) view->InvalidateObject(current, 0);
}

// The caller owns the new page. An id that is not a cell page gives null, so the result must be
// checked before use.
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
