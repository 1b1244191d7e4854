/*
 * Carries a table's position, look, print mode and lock between the object and the property pages.
 * ReadFrom copies the object's values into a page's members, DoDataExchange moves them between
 * members and controls, and WriteTo puts them on the object. The pages affect each other through
 * the lock: the position page skips a locked object, so its result depends on whether the page
 * that sets the lock has written before it.
 */
#include "dialogs/TablePropertyPages.h"

#include "dialogs/FillValues.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/StyleLists.h"
#include "model/ViewServices.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "table/TableFrame.h"

namespace {
// Sides are numbered left, top, right, bottom; the check boxes, IsBorderVisible and
// SetBorderVisible have to agree on that order.
constexpr int kSideCount = 4;
}  // namespace

void CTblPositionPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  // A locked object keeps its alias as well as its place.
  if (obj.GetLock() != 0) return;
  const CRect old = obj.GetRect();
  // Invalidated before the move and again after it, so that both the old and the new area are
  // repainted.
  if (view != nullptr) view->InvalidateObject(&obj, 0);
  // Only the corner moves and the size stays: a rectangle (10, 20, 110, 70) sent to left 30 and
  // top 40 becomes (30, 40, 130, 90).
  obj.SetRect(m_nLeft, m_nTop, m_nLeft + old.Width(), m_nTop + old.Height());
  obj.SetFieldName(m_strFieldName);
  if (view != nullptr) view->InvalidateObject(&obj, 0);
}

CTblOutLookPage::CTblOutLookPage() = default;
CTblOutLookPage::~CTblOutLookPage() = default;

std::vector<SDlgControl> CTblOutLookPage::Controls() const {
  SDlgControl width = DlgEdit(kBorderWidthEdit, DlgRect(150, 22, 30, 13));
  // The width is for display only: ReadFrom fetches it, but WriteTo does not set it.
  width.disabled = true;
  return {
      DlgGroupBox(" 边线", DlgRect(7, 4, 212, 60)),
      DlgStatic("&C.颜色:", DlgRect(14, 24, 36, 8)),
      DlgCustom(kBorderColorEdit, "vexel_CColourPicker", "", DlgRect(52, 22, 60, 13)),
      DlgStatic("&W.线宽:", DlgRect(118, 24, 30, 8)),
      width,
      DlgStatic("&S.线型:", DlgRect(14, 42, 36, 8)),
      DlgClassed(DlgList(DlgControlKind::kDropList, kBorderStyleList, DlgRect(52, 40, 60, 100)), "CLineStyleCombo"),
      DlgCheckBox(kLeftSideCheck, "左边", DlgRect(14, 70, 40, 10)),
      DlgCheckBox(kTopSideCheck, "顶边", DlgRect(60, 70, 40, 10)),
      DlgCheckBox(kRightSideCheck, "右边", DlgRect(106, 70, 40, 10)),
      DlgCheckBox(kBottomSideCheck, "底边", DlgRect(152, 70, 40, 10)),
      DlgGroupBox("填充", DlgRect(7, 88, 212, 80)),
      DlgCheckBox(kNoFillCheck, "不填充", DlgRect(14, 102, 60, 10)),
      DlgStatic("&Y.颜色:", DlgRect(14, 120, 36, 8)),
      DlgCustom(kFillColorEdit, "vexel_CColourPicker", "", DlgRect(52, 118, 60, 13)),
      DlgStatic("&D.图案:", DlgRect(14, 138, 36, 8)),
      DlgClassed(DlgList(DlgControlKind::kDropList, kHatchStyleList, DlgRect(52, 136, 30, 80)), "CHatchCombo"),
      DlgStatic("&B.图案颜色", DlgRect(90, 138, 44, 8)),
      DlgCustom(kHatchColorEdit, "vexel_CColourPicker", "", DlgRect(136, 136, 60, 13)),
  };
}

void CTblOutLookPage::OnInitPage() {
  CDialog& d = *Dialog();
  if (auto* fill = d.GetDlgControlAs<vexel_CColourPicker>(Item(kFillColorEdit))) fill->SetTransparentOption(true);
  if (auto* styles = d.GetDlgControlAs<CLineStyleCombo>(Item(kBorderStyleList))) {
    // The list has to be filled, double lines included, before SelectStyle can find the table's
    // style in it.
    styles->FillStyles();
    styles->AddDoubleLineStyles();
    styles->SelectStyle(m_nBorderStyle);
    styles->SetPenColour(COLORREF(m_nBorderColor));
  }
  if (auto* hatches = d.GetDlgControlAs<CHatchCombo>(Item(kHatchStyleList))) {
    hatches->FillHatches();
    hatches->SelectHatch(m_nHatchStyle);
    hatches->SetPatternColour(COLORREF(m_nHatchColor));
  }
}

bool CTblOutLookPage::OnPageMessage(unsigned message, uint64_t wParam, int id) {
  // Only the pattern colour is handled here, so that the hatch samples follow a new colour at
  // once. For other messages and controls, false reports them as not handled.
  if (message != CPN_SELENDOK || id != kHatchColorEdit) return false;
  if (auto* hatches = Dialog()->GetDlgControlAs<CHatchCombo>(Item(kHatchStyleList)))
    hatches->SetPatternColour(COLORREF(wParam));
  return true;
}

void CTblOutLookPage::DoDataExchange(CDataExchange& dx) {
  DDX_ColourPicker(dx, kBorderColorEdit, m_nBorderColor);
  DDX_LineStyleCombo(dx, kBorderStyleList, m_nBorderStyle);
  DDX_Text(dx, kBorderWidthEdit, m_nBorderWidth);
  DDX_Check(dx, kLeftSideCheck, m_bSides[0]);
  DDX_Check(dx, kTopSideCheck, m_bSides[1]);
  DDX_Check(dx, kRightSideCheck, m_bSides[2]);
  DDX_Check(dx, kBottomSideCheck, m_bSides[3]);
  DDX_Check(dx, kNoFillCheck, m_bNoFill);
  DDX_ColourPicker(dx, kFillColorEdit, m_nFillColor);
  DDX_HatchCombo(dx, kHatchStyleList, m_nHatchStyle);
  DDX_ColourPicker(dx, kHatchColorEdit, m_nHatchColor);
}

void CTblOutLookPage::ReadFrom(const CBasicObj& obj) {
  ReadFill(obj, m_bNoFill, m_nFillColor, m_nHatchStyle, m_nHatchColor, m_pFillImage);
  m_nBorderColor = int(obj.GetLineColor(0));
  m_nBorderStyle = obj.GetLineStyle(0);
  m_nBorderWidth = obj.GetLineWidth(0);
  // For an object that is not a table the side flags keep their previous values.
  if (const auto* table = dynamic_cast<const CTableFrame*>(&obj)) {
    for (int side = 0; side < kSideCount; ++side) m_bSides[side] = table->IsBorderVisible(side) ? 1 : 0;
  }
}

void CTblOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  auto* table = dynamic_cast<CTableFrame*>(&obj);
  // ReadFrom accepts other objects, but writing does nothing unless the object is a table.
  if (table == nullptr) return;
  // The table's own fill, whatever cells it still has selected.
  table->CFilledObj::SetNoFill(view, m_bNoFill);
  // The CFilledObj:: prefix picks the base class's setter; without it a version in CTableFrame
  // would be called instead.
  table->CFilledObj::SetFillColor(view, COLORREF(m_nFillColor));
  table->CFilledObj::SetHatchStyle(view, m_nHatchStyle);
  table->CFilledObj::SetHatchColor(view, COLORREF(m_nHatchColor));
  // The image is given the table's current size, with its origin at 0, 0, before it is handed
  // over. After the move the page can no longer count on holding it.
  if (m_pFillImage) {
    const CSize size = table->GetSize();
    m_pFillImage->SetRect(0, 0, size.cx, size.cy);
    table->CFilledObj::SetFillImage(view, std::move(m_pFillImage));
  }
  table->SetLineColor(view, COLORREF(m_nBorderColor), 0);
  table->SetLineStyle(view, m_nBorderStyle, 0);
  table->SetBorderVisible(view, m_bSides[0], m_bSides[1], m_bSides[2], m_bSides[3]);
}

std::vector<SDlgControl> COtherTblAttribPage::Controls() const {
  SDlgControl name = DlgEdit(kTableNameEdit, DlgRect(60, 120, 159, 13));
  name.disabled = true;  // shown, not edited
  return {
      DlgRadioButton(kPrintRadio, "打印", DlgRect(14, 10, 60, 10), true),
      DlgRadioButton(kNoPrintRadio, "&R.不打印", DlgRect(14, 24, 60, 10)),
      DlgRadioButton(kOverlayPrintRadio, "&C.套打", DlgRect(14, 38, 60, 10)),
      DlgStatic("套打说明:只打印需要打印的表元内容,不打印表元线和表框线,即利用打印机填写表格。",
                DlgRect(14, 54, 205, 26)),
      DlgCheckBox(kLockCheck, "&P.保护", DlgRect(14, 96, 60, 10)),
      DlgStatic("表格名称:", DlgRect(14, 122, 44, 8)),
      name,
  };
}

void COtherTblAttribPage::DoDataExchange(CDataExchange& dx) {
  // The buttons stand in the order of the modes; none checked keeps the mode.
  int mode = m_nPrintMode;
  // The exchange works on a copy because, as in MFC, it yields -1 when no button of the group is
  // checked. Otherwise the result counts from the first button: 0 for kPrintRadio, 1 for
  // kNoPrintRadio and 2 for kOverlayPrintRadio.
  DDX_Radio(dx, kPrintRadio, mode);
  if (mode >= 0) m_nPrintMode = mode;
  DDX_Check(dx, kLockCheck, m_nLock);
  DDX_Text(dx, kTableNameEdit, m_strTableName);
}

void COtherTblAttribPage::ReadFrom(const CBasicObj& obj) {
  m_nLock = obj.GetLock();
  // Despite its name the call supplies the three-way mode, not a yes or no, so the value must not
  // be reduced to a bool.
  m_nPrintMode = obj.IsNoPrint();
  m_strTableName = obj.GetFieldName();
}

void COtherTblAttribPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  // There is no test of the present lock here, unlike on the position page, so a locked table can
  // be unlocked again. The table name is not written, as its edit is disabled.
  obj.SetLock(m_nLock);
  obj.SetNoPrint(m_nPrintMode);
  if (view != nullptr) view->InvalidateObject(&obj, 0);
}
