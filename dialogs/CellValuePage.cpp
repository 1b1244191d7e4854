/*
 * Edits a cell's number format through plain members that stand between the table and the
 * controls. ReadFrom copies the current cell's format into them, DoDataExchange moves them to and
 * from the controls, and WriteTo builds new formats from them for the selected cells. The category
 * drives the page: m_nCode picks the row of CodeControls that says which controls are visible, and
 * also the class that MakeFormat creates. A new category therefore touches the list, the table,
 * ReadFrom and MakeFormat together.
 */
#include "dialogs/CellValuePage.h"

#include "model/CellAttrib.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
// Row 0 of the category list has this code and each later row the next one, so the list's texts
// must keep the order of the codes: row 3 stands for kFirstCode + 3.
constexpr int kFirstCode = kFormatGeneral;

// The labels and lists that only some codes show.
constexpr int kDecimalsLabel = 1179;
constexpr int kNegativeLabel = 1180;
constexpr int kCurrencyLabel = 1181;
constexpr int kDateLabel = 1183;
constexpr int kDateList = 1184;
constexpr int kTimeLabel = 1185;
constexpr int kTimeList = 1186;
constexpr int kTypeLabel = 1187;
constexpr int kTypeList = 1188;
constexpr int kSpecialLabel = 1189;
constexpr int kSampleGroup = 1164;

// Everything that a row of CodeControls can show. OnInitPage hides this whole list first, so an id
// added to a row belongs here too, or it would not start hidden.
constexpr int kOptionalIds[] = {kDecimalsLabel,
                                CCellValuePage::kDecimalsEdit,
                                CCellValuePage::kDecimalsSpin,
                                CCellValuePage::kThousandsCheck,
                                kNegativeLabel,
                                CCellValuePage::kNegativeList,
                                kCurrencyLabel,
                                CCellValuePage::kCurrencyList,
                                kSpecialLabel,
                                CCellValuePage::kSpecialList,
                                kDateLabel,
                                kDateList,
                                kTimeLabel,
                                kTimeList,
                                kTypeLabel,
                                kTypeList};

struct SCodeControls {
  int code;
  std::vector<int> shown;
  int description;  // string id, 0 for none
};

// Each code has one row, and its controls match the arguments that MakeFormat passes: the
// accountant row has no negative list because that format takes no negative style. The table is
// built on the first call and lives on, so the reference stays valid.
const std::vector<SCodeControls>& CodeControls() {
  const std::vector<int> decimals = {kDecimalsLabel, CCellValuePage::kDecimalsEdit, CCellValuePage::kDecimalsSpin};
  const std::vector<int> negative = {kNegativeLabel, CCellValuePage::kNegativeList};
  const std::vector<int> currency = {kCurrencyLabel, CCellValuePage::kCurrencyList};
  const auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> ids;
    for (const std::vector<int>& part : parts) ids.insert(ids.end(), part.begin(), part.end());
    return ids;
  };
  static const std::vector<SCodeControls> table = {
      {kFormatGeneral, {}, 41498},
      {kFormatAmount, join({decimals, {CCellValuePage::kThousandsCheck}, negative}), 41499},
      {kFormatMoney, join({decimals, currency, negative}), 41500},
      {kFormatAccountant, join({decimals, currency}), 41501},
      {kFormatPercent, decimals, 41504},
      {kFormatSpecial, {kSpecialLabel, CCellValuePage::kSpecialList}, 0},
      {kFormatText, {}, 41700},
      {107, {kDateLabel, kDateList}, 41502},
      {108, {kTimeLabel, kTimeList}, 41503},
      {109, {kTypeLabel, kTypeList}, 0},
      {110, decimals, 0},
  };
  return table;
}
}  // namespace

// The special, date, time and type lists all start at (84, 28), with their labels at one place
// above, so no two of them may be visible together.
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
      DlgStatic("&T.类型", DlgRect(84, 18, 60, 8), kSpecialLabel),
      DlgList(DlgControlKind::kListBox, kSpecialList, DlgRect(84, 28, 120, 40),
              {"中文大写数字", "中文小写数字", "小写金额转为大写金额"}),
      DlgStatic("&D.日期类型", DlgRect(84, 18, 60, 8), kDateLabel),
      DlgList(DlgControlKind::kListBox, kDateList, DlgRect(84, 28, 120, 60)),
      DlgStatic("&T.时间类型", DlgRect(84, 18, 60, 8), kTimeLabel),
      DlgList(DlgControlKind::kListBox, kTimeList, DlgRect(84, 28, 120, 60)),
      DlgStatic("&T.类型", DlgRect(84, 18, 60, 8), kTypeLabel),
      DlgList(DlgControlKind::kListBox, kTypeList, DlgRect(84, 28, 120, 60)),
      DlgGroupBox("示例", DlgRect(84, 124, 135, 24), kSampleGroup),
      DlgStatic("说明:", DlgRect(7, 156, 212, 20), kDescription),
  };
}

void CCellValuePage::DoDataExchange(CDataExchange& dx) {
  int category = m_nCode - kFirstCode;
  DDX_LBIndex(dx, kCategoryList, category);
  // No selection gives -1, which would turn into kFirstCode - 1, so the code then keeps its value.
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
  for (int id : kOptionalIds) Dialog()->ShowDlgItem(Item(id), false);
  ShowControlsOf(m_nCode, true);
}

// A code without a row changes nothing. The description is written only on showing, and a row with
// id 0 clears it, so no text of the category before remains.
void CCellValuePage::ShowControlsOf(int code, bool show) {
  for (const SCodeControls& entry : CodeControls()) {
    if (entry.code != code) continue;
    for (int id : entry.shown) Dialog()->ShowDlgItem(Item(id), show);
    if (show) Dialog()->SetDlgItemText(Item(kDescription), entry.description != 0 ? LoadStringRes(entry.description) : "");
  }
}

bool CCellValuePage::OnPageCommand(int id, int code) {
  if (id != kCategoryList || code != LBN_SELCHANGE) return false;
  const int index = Dialog()->GetCurSel(Item(kCategoryList));
  if (index < 0) return true;
  // Hiding must come before showing, and while m_nCode is still the old code. Going from
  // kFormatAmount to kFormatMoney hides the decimals, thousands and negative controls and then
  // shows decimals, currency and negative; the other way round the shared decimals would end up
  // hidden.
  ShowControlsOf(m_nCode, false);
  m_nCode = index + kFirstCode;
  ShowControlsOf(m_nCode, true);
  return true;
}

void CCellValuePage::ReadFrom(const CBasicObj& obj) {
  const auto* table = dynamic_cast<const CTableFrame*>(&obj);
  const CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  const CCell_Attrib* format = cell != nullptr ? cell->GetNumberFormat() : nullptr;
  if (format == nullptr) {
    // Only the code is reset; the other settings keep the values they had.
    m_nCode = kFormatGeneral;
    return;
  }
  m_nCode = format->GetCode();
  m_nDecimals = format->GetDecimals();
  m_nNegativeStyle = format->GetNegativeStyle();
  // Settings that the format's class lacks keep their values. Money and accountant formats both
  // fill m_nCurrency, as their rows share one currency list.
  if (const auto* amount = dynamic_cast<const CAttrib_Amount*>(format)) m_bThousands = amount->GetThousands();
  if (const auto* money = dynamic_cast<const CAttrib_Money*>(format)) m_nCurrency = money->GetSymbol();
  if (const auto* accounts = dynamic_cast<const CAttrib_Accountant*>(format)) m_nCurrency = accounts->GetSymbol();
  if (const auto* special = dynamic_cast<const CAttrib_Special*>(format)) m_nSpecial = special->GetKind();
}

std::unique_ptr<CCell_Attrib> CCellValuePage::MakeFormat() const {
  // A list without a selection gives -1, and a plain cast to uint16_t would make that 65535, so it
  // falls back to entry 0.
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
  const std::vector<CTableCell*> selected = table->CellSelection().Cells();
  // MakeFormat runs once per cell because each call gives its unique_ptr away, so no two cells
  // share a format object.
  for (CTableCell* cell : selected) cell->SetNumberFormat(view, MakeFormat());
}
