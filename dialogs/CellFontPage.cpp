#include "dialogs/CellFontPage.h"

#include "model/BasicObj.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "table/TableFrame.h"

namespace {
// The effects list: regular, italic, bold, bold italic.
constexpr int kItalicBit = 1;
constexpr int kBoldBit = 2;
}  // namespace

CCellFontPage::CCellFontPage() : m_strFaceName(Utf8ToGb2312("宋体")) {}

std::vector<SDlgControl> CCellFontPage::Controls() const {
  return {
      DlgStatic("&F.字体", DlgRect(7, 7, 60, 8)),
      DlgEdit(kFaceEdit, DlgRect(7, 17, 90, 13)),
      DlgStatic("&O.效果", DlgRect(104, 7, 50, 8)),
      DlgList(DlgControlKind::kListBox, kEffectsList, DlgRect(104, 17, 60, 44), {"常规", "倾斜", "加粗", "加粗 倾斜"}),
      DlgStatic("&S.字号", DlgRect(170, 7, 40, 8)),
      DlgEdit(kSizeEdit, DlgRect(170, 17, 49, 13)),
      DlgCheckBox(kStrikeOutCheck, "&K.删除线", DlgRect(7, 70, 60, 10)),
      DlgCheckBox(kUnderlineCheck, "&U.下划线", DlgRect(7, 84, 60, 10)),
      DlgCheckBox(kSuperscriptCheck, "&E.上标", DlgRect(74, 70, 50, 10)),
      DlgCheckBox(kSubscriptCheck, "&B.下标", DlgRect(74, 84, 50, 10)),
      DlgStatic("&C.颜色:", DlgRect(130, 72, 30, 8)),
      DlgEdit(kColorEdit, DlgRect(162, 70, 57, 13)),
      DlgStatic("自定义(%)", DlgRect(7, 104, 50, 8)),
      DlgEdit(kScaleEdit, DlgRect(60, 102, 40, 13)),
  };
}

void CCellFontPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kFaceEdit, m_strFaceName);
  int effects = (m_bItalic != 0 ? kItalicBit : 0) | (m_bBold != 0 ? kBoldBit : 0);
  DDX_LBIndex(dx, kEffectsList, effects);
  if (dx.IsSaving() && effects >= 0) {
    m_bItalic = (effects & kItalicBit) != 0 ? 1 : 0;
    m_bBold = (effects & kBoldBit) != 0 ? 1 : 0;
  }
  DDX_Text(dx, kSizeEdit, m_nSize);
  DDX_Check(dx, kStrikeOutCheck, m_bStrikeOut);
  DDX_Check(dx, kUnderlineCheck, m_bUnderline);
  int super = m_nScript == kSuperscript ? 1 : 0;
  int sub = m_nScript == kSubscript ? 1 : 0;
  DDX_Check(dx, kSuperscriptCheck, super);
  DDX_Check(dx, kSubscriptCheck, sub);
  // Both ticked: the later box, as unticking the other on each click leaves.
  if (dx.IsSaving()) m_nScript = sub != 0 ? kSubscript : super != 0 ? kSuperscript : kNoScript;
  DDX_Text(dx, kColorEdit, m_nColor);
  DDX_Text(dx, kScaleEdit, m_nScale);
  DDV_MinMaxInt(dx, m_nScale, kMinScale, kMaxScale);
}

void CCellFontPage::ReadFrom(const CBasicObj& obj) {
  m_strFaceName = obj.GetFontName();
  m_nSize = obj.GetFontSize();
  m_nColor = int(obj.GetFontColor());
  m_bStrikeOut = obj.GetStrikeOut();
  m_bUnderline = obj.GetUnderline();
  m_nScale = obj.GetCharScale();
  m_bBold = obj.GetFontWeight() == kBoldWeight ? 1 : 0;
  m_bItalic = obj.GetItalic();
  m_nScript = obj.GetScript();
}

void CCellFontPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  const int weight = m_bBold != 0 ? kBoldWeight : kNormalWeight;
  if (auto* table = dynamic_cast<CTableFrame*>(&obj)) {
    table->SetFontSettings(view, {m_strFaceName, m_nSize, COLORREF(m_nColor), m_bUnderline, m_bStrikeOut, weight,
                                  m_nScript, m_bItalic, m_nScale});
    return;
  }
  obj.SetFontName(view, m_strFaceName);
  obj.SetFontSize(view, m_nSize);
  obj.SetFontColor(view, COLORREF(m_nColor));
  obj.SetUnderline(view, m_bUnderline);
  obj.SetStrikeOut(view, m_bStrikeOut);
  obj.SetFontWeight(view, weight);
  obj.SetScript(view, m_nScript);
  obj.SetItalic(view, m_bItalic);
  obj.SetCharScale(view, m_nScale);
}
