/*
 * Copies an object's line, fill and end-mark settings into page members, offers them as controls
 * and writes them back. ReadFrom comes first, then ApplyLook, whose flags grey the controls built
 * by Controls and also hold back the matching setters in WriteTo. While the sheet runs,
 * DoDataExchange moves the values between members and controls. End marks are stored in one
 * numbering and picked in another, so they are converted on the way in and again on the way out.
 */
#include "dialogs/ObjOutLookPage.h"

#include "dialogs/FillValues.h"
#include "dialogs/controls/ArrowPicker.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/FloatEdit.h"
#include "dialogs/controls/StyleLists.h"
#include "graphics/ArrowLine.h"
#include "graphics/PolyLine.h"
#include "model/BasicObj.h"
#include "model/DocumentUi.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"

namespace {
// The picker's large square and large circle.
constexpr int kSquareIndex = 4;
constexpr int kCircleIndex = 5;

SDlgControl Disabled(SDlgControl control, bool disabled) {
  control.disabled = disabled;
  return control;
}
}  // namespace

CObjOutLookPage::CObjOutLookPage() : CFillingPage(kHatchStyleEdit, 0, {true, true}) {}
CObjOutLookPage::~CObjOutLookPage() = default;

// The large marks are folded onto the picker's last two places: 6 becomes 4 and 9 becomes 5. Other
// codes pass through, so 2 stays 2.
int CObjOutLookPage::MarkToIndex(int mark) {
  if (mark == kMarkSquareLarge) return kSquareIndex;
  if (mark == kMarkCircleLarge) return kCircleIndex;
  return mark;
}

// The unchanged case must be tested first. With storedMark 4 and index 4 it gives back 4, where
// the square test would turn it into 6. With storedMark 0 and index 5 the result is 9.
int CObjOutLookPage::IndexToMark(int index, int storedMark) {
  if (index == MarkToIndex(storedMark)) return storedMark;
  if (index == kSquareIndex) return kMarkSquareLarge;
  if (index == kCircleIndex) return kMarkCircleLarge;
  return index;
}

std::vector<SDlgControl> CObjOutLookPage::Controls() const {
  const bool line = m_bDisableLine, fill = m_bDisableFill, arrows = m_bDisableArrows;
  std::vector<SDlgControl> controls = {
      DlgGroupBox(" 边线", DlgRect(7, 7, 212, 48)),
      DlgStatic("&C.颜色:", DlgRect(14, 20, 36, 8)),
      Disabled(DlgCustom(kLineColorEdit, "vexel_CColourPicker", "", DlgRect(52, 18, 60, 13)), line),
      DlgStatic("&S.线型:", DlgRect(120, 20, 36, 8)),
      Disabled(DlgClassed(DlgList(DlgControlKind::kDropList, kLineStyleEdit, DlgRect(158, 18, 54, 80)),
                          "CLineStyleCombo"),
               line),
      DlgStatic("&W.线宽:", DlgRect(14, 38, 36, 8)),
  };
  // The width box and its spin are disabled whatever the flags say, and DoDataExchange leaves them
  // out, so no edit here reaches m_nLineWidth.
  for (SDlgControl& control : DlgFloatEditWithSpin(kLineWidthEdit, kLineWidthSpin, DlgRect(52, 36, 40, 13)))
    controls.push_back(Disabled(std::move(control), true));
  const SDlgControl rest[] = {
      DlgGroupBox("填充", DlgRect(7, 60, 212, 48)),
      DlgStatic("&Y.颜色:", DlgRect(14, 74, 36, 8)),
      Disabled(DlgCustom(kFillColorEdit, "vexel_CColourPicker", "", DlgRect(52, 72, 60, 13)), fill),
      DlgStatic("&I.图片:", DlgRect(120, 74, 36, 8)),
      Disabled(DlgList(DlgControlKind::kDropList, kPictureModeList, DlgRect(158, 72, 54, 60), {"无", "居中", "平铺", "拉伸"}),
               m_bDisablePicture),
      DlgStatic("&B.图案颜色", DlgRect(14, 92, 40, 8)),
      Disabled(DlgCustom(kHatchColorEdit, "vexel_CColourPicker", "", DlgRect(56, 90, 56, 13)), fill),
      DlgStatic("&D.图案:", DlgRect(120, 92, 36, 8)),
      Disabled(DlgClassed(DlgList(DlgControlKind::kDropList, kHatchStyleEdit, DlgRect(158, 90, 54, 80)), "CHatchCombo"),
               fill),
      DlgGroupBox("端点类型", DlgRect(7, 114, 212, 32)),
      DlgStatic("&H.起始端点:", DlgRect(14, 128, 48, 8)),
      Disabled(DlgCustom(kStartArrowEdit, "CArrowPicker", "", DlgRect(64, 126, 40, 13)), arrows),
      DlgStatic("&E.终止端点:", DlgRect(112, 128, 48, 8)),
      Disabled(DlgCustom(kEndArrowEdit, "CArrowPicker", "", DlgRect(162, 126, 40, 13)), arrows),
  };
  for (const SDlgControl& control : rest) controls.push_back(control);
  return controls;
}

void CObjOutLookPage::DoDataExchange(CDataExchange& dx) {
  DDX_ColourPicker(dx, kLineColorEdit, m_nLineColor);
  DDX_LineStyleCombo(dx, kLineStyleEdit, m_nLineStyle);
  DDX_ColourPicker(dx, kFillColorEdit, m_nFillColor);
  DDX_ColourPicker(dx, kHatchColorEdit, m_nHatchColor);
  DDX_HatchCombo(dx, kHatchStyleEdit, m_nHatchStyle);
  DDX_ArrowPicker(dx, kStartArrowEdit, m_nStartArrow);
  DDX_ArrowPicker(dx, kEndArrowEdit, m_nEndArrow);
}

void CObjOutLookPage::OnInitPage() {
  // Controls gives this combo no entries and the sheet loads the controls before this call, so the
  // style is selected once the list has been filled.
  if (auto* styles = Dialog()->GetDlgControlAs<CLineStyleCombo>(Item(kLineStyleEdit))) {
    styles->FillStyles();
    styles->SelectStyle(m_nLineStyle);
  }
  InitFill();
}

void CObjOutLookPage::ReadFrom(const CBasicObj& obj) {
  ReadFill(obj, m_bNoFill, m_nFillColor, m_nHatchStyle, m_nHatchColor, m_pFillImage);
  m_nLineColor = int(obj.GetLineColor(0));
  m_nLineStyle = obj.GetLineStyle(0);
  m_nLineWidth = obj.GetLineWidth(0);
  // Other kinds of object leave both stored marks as they were, 0 on a new page.
  if (const auto* arrow = dynamic_cast<const CArrowLine*>(&obj)) {
    m_nStoredStartMark = arrow->GetStartArrow();
    m_nStoredEndMark = arrow->GetEndArrow();
  } else if (const auto* poly = dynamic_cast<const CPolyLine*>(&obj)) {
    m_nStoredStartMark = poly->GetStartArrow();
    m_nStoredEndMark = poly->GetEndArrow();
  }
  m_bWidthFollowsStyle = obj.IsLine() || dynamic_cast<const CPolyLine*>(&obj) != nullptr;
  m_nStartArrow = MarkToIndex(m_nStoredStartMark);
  m_nEndArrow = MarkToIndex(m_nStoredEndMark);
}

// Call it after ReadFrom, which hands m_pFillImage over to be filled and could bring back a
// picture dropped here.
void CObjOutLookPage::ApplyLook(const SLookSettings& look) {
  m_bDisableArrows = look.noArrows;
  m_bDisableFill = look.noFill;
  m_bDisableLine = look.noLine;
  m_bDisablePicture = look.noPicture;
  // A picture the page does not offer stays the object's.
  if (m_bDisablePicture) m_pFillImage.reset();
}

void CObjOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  // The no-fill flag is shared by the colour and picture parts, so one of them being offered is
  // enough to write it.
  if (!m_bDisableFill || !m_bDisablePicture) obj.SetNoFill(view, m_bNoFill);
  if (!m_bDisableFill) {
    obj.SetFillColor(view, COLORREF(m_nFillColor));
    obj.SetHatchStyle(view, m_nHatchStyle);
    obj.SetHatchColor(view, COLORREF(m_nHatchColor));
  }
  // The picture is given away with std::move; don't count on the page still holding it after this
  // call.
  if (!m_bDisablePicture) SetFillPicture(obj, view, std::move(m_pFillImage));
  if (!m_bDisableLine) {
    obj.SetLineColor(view, COLORREF(m_nLineColor), 0);
    obj.SetLineStyle(view, m_nLineStyle, 0);
    // The style has just set the width of a line or polyline, and writing the old m_nLineWidth
    // after it would undo that. Other objects get back the width they were read with.
    if (!m_bWidthFollowsStyle) obj.SetLineWidth(view, m_nLineWidth, 0);
  }
  WriteEndMarks(obj);
}

// Kept apart from WriteTo so that the sheet can write the marks alone.
void CObjOutLookPage::WriteEndMarks(CBasicObj& obj) const {
  if (m_bDisableArrows) return;
  const int start = IndexToMark(m_nStartArrow, m_nStoredStartMark);
  const int end = IndexToMark(m_nEndArrow, m_nStoredEndMark);
  if (auto* arrow = dynamic_cast<CArrowLine*>(&obj)) {
    arrow->SetStartArrow(start);
    arrow->SetEndArrow(end);
  } else if (auto* poly = dynamic_cast<CPolyLine*>(&obj)) {
    poly->SetStartArrow(start);
    poly->SetEndArrow(end);
  }
}
