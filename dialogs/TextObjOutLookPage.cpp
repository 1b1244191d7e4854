/*
 * Carries an object's border, fill and ruled lines between the object and the page's controls by
 * way of the page's fields. ReadFrom fills the fields from the object, Controls and OnInitPage set
 * up the controls, DoDataExchange moves values between the two, and WriteTo applies the fields to
 * an object. ApplyLook sets the flags that grey out controls and leave out the double lines;
 * Controls and OnInitPage read those flags, so it has to run before them. Sides and ruled lines
 * are handled only for objects that offer the matching interface.
 */
#include "dialogs/TextObjOutLookPage.h"

#include "dialogs/FillValues.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/FloatEdit.h"
#include "dialogs/controls/StyleLists.h"
#include "model/BasicObj.h"
#include "model/ColumnText.h"
#include "model/DocumentUi.h"
#include "model/TextBoxProperties.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"

namespace {
constexpr int kSideCount = 4;
// The order is that of m_bSides and of the side numbers given to HasBorderSide and SetBorderSide:
// left 0, top 1, right 2, bottom 3. Changing it here alone would tie a check box to another side.
constexpr int kSideIds[kSideCount] = {CTextObjOutLookPage::kLeftSideCheck, CTextObjOutLookPage::kTopSideCheck,
                                      CTextObjOutLookPage::kRightSideCheck, CTextObjOutLookPage::kBottomSideCheck};

// Takes the control by value and returns it, so that a control can be greyed in place inside an
// initializer list.
SDlgControl Disabled(SDlgControl control, bool disabled) {
  control.disabled = disabled;
  return control;
}
}  // namespace

CTextObjOutLookPage::CTextObjOutLookPage() : CFillingPage(kHatchStyleEdit, 0, {true, false}) {}
CTextObjOutLookPage::~CTextObjOutLookPage() = default;

std::vector<SDlgControl> CTextObjOutLookPage::Controls() const {
  const bool sides = m_bDisableSides;
  std::vector<SDlgControl> controls = {
      DlgGroupBox(" 边线", DlgRect(7, 7, 212, 48)),
      DlgStatic("&C.颜色:", DlgRect(14, 20, 36, 8)),
      DlgCustom(kBorderColorEdit, "vexel_CColourPicker", "", DlgRect(52, 18, 60, 13)),
      DlgStatic("&S.线型:", DlgRect(120, 20, 36, 8)),
      DlgClassed(DlgList(DlgControlKind::kDropList, kBorderStyleEdit, DlgRect(158, 18, 54, 80)), "CLineStyleCombo"),
      DlgStatic("&W.线宽:", DlgRect(14, 38, 36, 8)),
  };
  // The width is shown but cannot be edited: both the edit and its spin are greyed, and
  // DoDataExchange leaves m_nBorderWidth out.
  for (SDlgControl& control : DlgFloatEditWithSpin(kBorderWidthEdit, kBorderWidthSpin, DlgRect(52, 36, 40, 13)))
    controls.push_back(Disabled(std::move(control), true));
  SDlgControl ruledLabel = DlgStatic("行线颜色:", DlgRect(120, 50, 36, 8));
  ruledLabel.hidden = true;
  const SDlgControl rest[] = {
      DlgCheckBox(kRuledLinesCheck, "绘制行线", DlgRect(120, 38, 46, 10)),
      ruledLabel,
      DlgCustom(kRuledColorEdit, "vexel_CColourPicker", "", DlgRect(168, 36, 44, 13)),
      DlgGroupBox("填充", DlgRect(7, 60, 212, 46)),
      DlgStatic("&Y.颜色:", DlgRect(14, 74, 36, 8)),
      DlgCustom(kFillColorEdit, "vexel_CColourPicker", "", DlgRect(52, 72, 60, 13)),
      DlgStatic("&I.图片:", DlgRect(120, 74, 36, 8)),
      Disabled(DlgList(DlgControlKind::kDropList, kPictureModeList, DlgRect(158, 72, 54, 60), {"无", "居中", "平铺", "拉伸"}),
               m_bDisablePicture),
      DlgStatic("&B.图案颜色", DlgRect(14, 92, 40, 8)),
      DlgCustom(kHatchColorEdit, "vexel_CColourPicker", "", DlgRect(56, 90, 56, 13)),
      DlgStatic("&D.图案:", DlgRect(120, 92, 36, 8)),
      DlgClassed(DlgList(DlgControlKind::kDropList, kHatchStyleEdit, DlgRect(158, 90, 54, 80)), "CHatchCombo"),
      // The sides round a square, each box at its side.
      DlgGroupBox("边框", DlgRect(7, 112, 212, 70)),
      DlgGroupBox("", DlgRect(88, 132, 50, 30)),
      Disabled(DlgCheckBox(kTopSideCheck, "顶边", DlgRect(96, 120, 36, 10)), sides),
      Disabled(DlgCheckBox(kLeftSideCheck, "左边", DlgRect(46, 142, 36, 10)), sides),
      Disabled(DlgCheckBox(kRightSideCheck, "右边", DlgRect(144, 142, 36, 10)), sides),
      Disabled(DlgCheckBox(kBottomSideCheck, "底边", DlgRect(96, 166, 36, 10)), sides),
  };
  for (const SDlgControl& control : rest) controls.push_back(control);
  return controls;
}

void CTextObjOutLookPage::DoDataExchange(CDataExchange& dx) {
  DDX_ColourPicker(dx, kBorderColorEdit, m_nBorderColor);
  DDX_LineStyleCombo(dx, kBorderStyleEdit, m_nBorderStyle);
  DDX_ColourPicker(dx, kFillColorEdit, m_nFillColor);
  DDX_ColourPicker(dx, kHatchColorEdit, m_nHatchColor);
  DDX_HatchCombo(dx, kHatchStyleEdit, m_nHatchStyle);
  for (int side = 0; side < kSideCount; ++side) DDX_Check(dx, kSideIds[side], m_bSides[side]);
  DDX_Check(dx, kRuledLinesCheck, m_bRuledLines);
  DDX_ColourPicker(dx, kRuledColorEdit, m_nRuledColor);
}

// The double lines are added before the selection is made, so that a border already drawn with one
// can be found in the list. If the control is not a CLineStyleCombo, the list is left alone and
// only the fill is set up.
void CTextObjOutLookPage::OnInitPage() {
  if (auto* styles = Dialog()->GetDlgControlAs<CLineStyleCombo>(Item(kBorderStyleEdit))) {
    styles->FillStyles();
    if (m_bOfferDoubleLines) styles->AddDoubleLineStyles();
    styles->SelectStyle(m_nBorderStyle);
  }
  InitFill();
}

void CTextObjOutLookPage::ReadFrom(const CBasicObj& obj) {
  ReadFill(obj, m_bNoFill, m_nFillColor, m_nHatchStyle, m_nHatchColor, m_pFillImage);
  m_nBorderColor = int(obj.GetLineColor(0));
  m_nBorderStyle = obj.GetLineStyle(0);
  m_nBorderWidth = obj.GetLineWidth(0);
  // An object without this interface leaves m_bSides as it was, which on a new page is all four
  // sides on. The ruled lines below follow the same rule and start as off.
  if (const ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    for (int side = 0; side < kSideCount; ++side) m_bSides[side] = box->HasBorderSide(side) ? 1 : 0;
  }
  if (const IColumnText* text = AsColumnText(&obj)) {
    // The colour goes through a local because GetRuledLines fills a COLORREF, while the page keeps
    // its colours as int for the pickers.
    COLORREF color = 0;
    text->GetRuledLines(m_bRuledLines, color);
    m_nRuledColor = int(color);
  }
}

// Dropping the picture here does not remove it from the object, since WriteTo skips the picture
// while m_bDisablePicture is set.
void CTextObjOutLookPage::ApplyLook(const SLookSettings& look) {
  m_bOfferDoubleLines = !look.noDoubleLines;
  m_bDisablePicture = look.noPicture;
  m_bDisableSides = look.noSides;
  if (m_bDisablePicture) m_pFillImage.reset();
}

void CTextObjOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  obj.SetNoFill(view, m_bNoFill);
  obj.SetFillColor(view, COLORREF(m_nFillColor));
  obj.SetHatchStyle(view, m_nHatchStyle);
  obj.SetHatchColor(view, COLORREF(m_nHatchColor));
  // The picture is handed over rather than copied, so the page should be read again before it is
  // written a second time. Without the test, the pointer that ApplyLook emptied would be passed on
  // as the object's new picture.
  if (!m_bDisablePicture) SetFillPicture(obj, view, std::move(m_pFillImage));
  obj.SetLineColor(view, COLORREF(m_nBorderColor), 0);
  obj.SetLineStyle(view, m_nBorderStyle, 0);
  if (ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    // Sides are written even when their boxes are greyed; the user cannot change them then, so the
    // values that were read go back.
    for (int side = 0; side < kSideCount; ++side) box->SetBorderSide(side, m_bSides[side] != 0);
  }
  if (IColumnText* text = AsColumnText(&obj)) text->SetRuledLines(m_bRuledLines, COLORREF(m_nRuledColor));
}
