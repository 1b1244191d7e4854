#include "dialogs/CellValuePage.h"

#include "model/CellAttrib.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
constexpr int kFirstCode = kFormatGeneral;
}  // namespace

std::vector<SDlgControl> CCellValuePage::Controls() const {
  return {
      DlgStatic("&S.分类:", DlgRect(7, 7, 50, 8)),
      DlgList(DlgControlKind::kListBox, kCategoryList, DlgRect(7, 18, 70, 90),
              {"常规", "数值", "货币", "会计专用", "百分比", "特殊", "文本"}),
      DlgStatic("&D.小数点位数:", DlgRect(84, 20, 60, 8), 1179),
      DlgEdit(kDecimalsEdit, DlgRect(146, 18, 30, 13)),
      DlgSpin(kDecimalsSpin, DlgRect(176, 18, 10, 13), true),
      DlgCheckBox(kThousandsCheck, "&M.使用千分位分隔", DlgRect(84, 36, 120, 10)),
      DlgStatic("&M.货币符号:", DlgRect(84, 52, 60, 8), 1181),
      DlgList(DlgControlKind::kDropList, kCurrencyList, DlgRect(146, 50, 60, 60), {"无", "￥", "＄", "US＄", "\\", "￡"}),
      DlgStatic("&N.负数样式", DlgRect(84, 68, 60, 8), 1180),
      DlgClassed(DlgList(DlgControlKind::kListBox, kNegativeList, DlgRect(84, 78, 120, 40),
                         {"-2000.20", "-2000.20", "(-2000.20)", "(-2000.20)"}),
                 "CNegativeStyleListBox"),
      DlgStatic("&T.类型", DlgRect(84, 122, 60, 8), 1189),
      DlgList(DlgControlKind::kListBox, kSpecialList, DlgRect(84, 132, 120, 30),
              {"中文大写数字", "中文小写数字", "小写金额转为大写金额"}),
  };
}

void CCellValuePage::DoDataExchange(CDataExchange& dx) {
  int category = m_nCode - kFirstCode;
  DDX_LBIndex(dx, kCategoryList, category);
  if (dx.IsSaving() && category >= 0) m_nCode = category + kFirstCode;
  DDX_Text(dx, kDecimalsEdit, m_nDecimals);
  DDV_MinMaxInt(dx, m_nDecimals, kMinDecimals, kMaxDecimals);
  DDX_Check(dx, kThousandsCheck, m_bThousands);
  DDX_CBIndex(dx, kCurrencyList, m_nCurrency);
  DDX_LBIndex(dx, kNegativeList, m_nNegativeStyle);
  DDX_LBIndex(dx, kSpecialList, m_nSpecial);
}

void CCellValuePage::OnInitPage() {
  Dialog()->SetSpinRange(Item(kDecimalsSpin), kMinDecimals, kMaxDecimals);
  Dialog()->SetSpinPos(Item(kDecimalsSpin), m_nDecimals);
}

void CCellValuePage::ReadFrom(const CBasicObj& obj) {
  const auto* table = dynamic_cast<const CTableFrame*>(&obj);
  const CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  const CCell_Attrib* format = cell != nullptr ? cell->GetNumberFormat() : nullptr;
  if (format == nullptr) {
    m_nCode = kFormatGeneral;
    return;
  }
  m_nCode = format->GetCode();
  m_nDecimals = format->GetDecimals();
  m_nNegativeStyle = format->GetNegativeStyle();
  if (const auto* amount = dynamic_cast<const CAttrib_Amount*>(format)) m_bThousands = amount->GetThousands();
  if (const auto* money = dynamic_cast<const CAttrib_Money*>(format)) m_nCurrency = money->GetSymbol();
  if (const auto* accounts = dynamic_cast<const CAttrib_Accountant*>(format)) m_nCurrency = accounts->GetSymbol();
  if (const auto* special = dynamic_cast<const CAttrib_Special*>(format)) m_nSpecial = special->GetKind();
}

std::unique_ptr<CCell_Attrib> CCellValuePage::MakeFormat() const {
  const auto negative = uint16_t(m_nNegativeStyle < 0 ? 0 : m_nNegativeStyle);
  const auto currency = uint16_t(m_nCurrency < 0 ? 0 : m_nCurrency);
  switch (m_nCode) {
    case kFormatAmount: return std::make_unique<CAttrib_Amount>(m_bThousands, m_nDecimals, negative);
    case kFormatMoney: return std::make_unique<CAttrib_Money>(currency, m_nDecimals, negative);
    case kFormatAccountant: return std::make_unique<CAttrib_Accountant>(currency, m_nDecimals);
    case kFormatPercent: return std::make_unique<CAttrib_Percent>(m_nDecimals);
    case kFormatSpecial: return std::make_unique<CAttrib_Special>(uint16_t(m_nSpecial < 0 ? 0 : m_nSpecial));
    case kFormatText: return std::make_unique<CAttrib_Text>();
    default: return nullptr;
  }
}

void CCellValuePage::WriteTo(CBasicObj& obj, CViewServices* view) {
  auto* table = dynamic_cast<CTableFrame*>(&obj);
  if (table == nullptr) return;
  const std::vector<CTableCell*> selected = table->Selection();
  for (CTableCell* cell : selected) cell->SetNumberFormat(view, MakeFormat());
}
