#include "dialogs/TextObjOutLookPage.h"

#include "dialogs/FillValues.h"
#include "model/BasicObj.h"
#include "model/ColumnText.h"
#include "model/TextBoxProperties.h"
#include "platform/DataExchange.h"

namespace {
constexpr int kSideCount = 4;
}

CTextObjOutLookPage::CTextObjOutLookPage() = default;
CTextObjOutLookPage::~CTextObjOutLookPage() = default;

std::vector<SDlgControl> CTextObjOutLookPage::Controls() const {
  std::vector<SDlgControl> controls = {
      DlgCheckBox(kNoFillCheck, "不填充(&F)", DlgRect(7, 4, 80, 10)),
      DlgStatic("填充颜色:", DlgRect(7, 20, 50, 8)),
      DlgEdit(kFillColorEdit, DlgRect(60, 18, 50, 13)),
      DlgStatic("图案:", DlgRect(7, 38, 50, 8)),
      DlgEdit(kHatchStyleEdit, DlgRect(60, 36, 30, 13)),
      DlgEdit(kHatchColorEdit, DlgRect(100, 36, 50, 13)),
      DlgStatic("边框颜色:", DlgRect(7, 56, 50, 8)),
      DlgEdit(kBorderColorEdit, DlgRect(60, 54, 50, 13)),
      DlgStatic("线型:", DlgRect(7, 74, 50, 8)),
      DlgEdit(kBorderStyleEdit, DlgRect(60, 72, 30, 13)),
      DlgStatic("线宽:", DlgRect(100, 74, 30, 8)),
      DlgEdit(kBorderWidthEdit, DlgRect(130, 72, 30, 13)),
      DlgCheckBox(kRuledLinesCheck, "下划线(&U)", DlgRect(7, 110, 60, 10)),
      DlgEdit(kRuledColorEdit, DlgRect(70, 108, 50, 13)),
  };
  if (!m_bShapedFrame) {
    controls.push_back(DlgCheckBox(kLeftSideCheck, "左", DlgRect(7, 92, 30, 10)));
    controls.push_back(DlgCheckBox(kTopSideCheck, "上", DlgRect(40, 92, 30, 10)));
    controls.push_back(DlgCheckBox(kRightSideCheck, "右", DlgRect(73, 92, 30, 10)));
    controls.push_back(DlgCheckBox(kBottomSideCheck, "下", DlgRect(106, 92, 30, 10)));
  }
  return controls;
}

void CTextObjOutLookPage::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, kNoFillCheck, m_bNoFill);
  DDX_Text(dx, kFillColorEdit, m_nFillColor);
  DDX_Text(dx, kHatchStyleEdit, m_nHatchStyle);
  DDX_Text(dx, kHatchColorEdit, m_nHatchColor);
  DDX_Text(dx, kBorderColorEdit, m_nBorderColor);
  DDX_Text(dx, kBorderStyleEdit, m_nBorderStyle);
  DDX_Text(dx, kBorderWidthEdit, m_nBorderWidth);
  if (!m_bShapedFrame) {
    DDX_Check(dx, kLeftSideCheck, m_bSides[0]);
    DDX_Check(dx, kTopSideCheck, m_bSides[1]);
    DDX_Check(dx, kRightSideCheck, m_bSides[2]);
    DDX_Check(dx, kBottomSideCheck, m_bSides[3]);
  }
  DDX_Check(dx, kRuledLinesCheck, m_bRuledLines);
  DDX_Text(dx, kRuledColorEdit, m_nRuledColor);
}

void CTextObjOutLookPage::ReadFrom(const CBasicObj& obj) {
  ReadFill(obj, m_bNoFill, m_nFillColor, m_nHatchStyle, m_nHatchColor, m_pFillImage);
  m_nBorderColor = int(obj.GetLineColor(0));
  m_nBorderStyle = obj.GetLineStyle(0);
  m_nBorderWidth = obj.GetLineWidth(0);
  if (const ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    m_bShapedFrame = box->HasFrameShape();
    for (int side = 0; side < kSideCount; ++side) m_bSides[side] = box->HasBorderSide(side) ? 1 : 0;
  }
  if (const IColumnText* text = AsColumnText(&obj)) {
    COLORREF color = 0;
    text->GetRuledLines(m_bRuledLines, color);
    m_nRuledColor = int(color);
  }
}

void CTextObjOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  WriteFill(obj, view, m_bNoFill, COLORREF(m_nFillColor), m_nHatchStyle, COLORREF(m_nHatchColor),
            std::move(m_pFillImage));
  obj.SetLineColor(view, COLORREF(m_nBorderColor), 0);
  obj.SetLineStyle(view, m_nBorderStyle, 0);
  obj.SetLineWidth(view, m_nBorderWidth, 0);
  if (ITextBoxProperties* box = AsTextBoxProperties(&obj)) {
    for (int side = 0; side < kSideCount; ++side) box->SetBorderSide(side, m_bSides[side] != 0);
  }
  if (IColumnText* text = AsColumnText(&obj)) text->SetRuledLines(m_bRuledLines, COLORREF(m_nRuledColor));
}
