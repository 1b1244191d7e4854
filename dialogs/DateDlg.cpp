/*
 * Offers the present moment as a list of ready texts and returns the one picked. OnInitDialog
 * reads the local time and fills the list from DateForms, which joins digits with units from the
 * string table and takes the numeral forms from the date text helpers. OnOK copies the selected
 * line to m_strText, and a double click ends the dialog the same way.
 */
#include "dialogs/DateDlg.h"

#include "base/DateText.h"
#include "platform/MessageLoop.h"
#include "platform/StringTable.h"

namespace {
// The units of the digit forms: 年 月 日 时 分 秒.
constexpr int IDS_YEAR = 41706;
constexpr int IDS_MONTH = 41707;
constexpr int IDS_DAY = 41708;
constexpr int IDS_HOUR = 41709;
constexpr int IDS_MINUTE = 41710;
constexpr int IDS_SECOND = 41711;

// The numeral kinds of the date texts.
constexpr int kCapitalNumerals = 0;
constexpr int kSmallNumerals = 1;

// Adds no leading zeros: 2024, 3 and 5 with "/" give 2024/3/5.
std::string Joined(int first, const char* separator, int second, int third) {
  return std::to_string(first) + separator + std::to_string(second) + separator + std::to_string(third);
}
}  // namespace

SDialogTemplate CDateDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_DATEDIALOG";
  t.caption = "日期和时间";
  t.size = CSize(190, 142);
  t.controls = {
      DlgStatic("&A.有效格式:", DlgRect(7, 7, 120, 8)),
      DlgList(DlgControlKind::kListBox, kFormatList, DlgRect(7, 18, 120, 117)),
      DlgDefButton(IDOK, "确定", DlgRect(134, 18, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(134, 36, 50, 14)),
  };
  return t;
}

CDateDlg::CDateDlg(CWnd* parent) : CHelpDialog(Template(), parent) {
  MapCommand(kFormatList, &CDateDlg::OnFormatDoubleClicked, LBN_DBLCLK);
}

std::vector<std::string> CDateDlg::DateForms(const std::tm& now) {
  // A std::tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
  const int year = now.tm_year + 1900;
  const int month = now.tm_mon + 1;
  const int day = now.tm_mday;
  const std::string yearMonth =
      std::to_string(year) + LoadStringRes(IDS_YEAR) + std::to_string(month) + LoadStringRes(IDS_MONTH);
  const std::string yearMonthDay = yearMonth + std::to_string(day) + LoadStringRes(IDS_DAY);
  // Minutes are not padded either: five past nine reads 9时5分.
  const std::string hourMinute = std::to_string(now.tm_hour) + LoadStringRes(IDS_HOUR) +
                                 std::to_string(now.tm_min) + LoadStringRes(IDS_MINUTE);
  const std::string weekday = WeekdayText(now);
  std::vector<std::string> forms = {
      Joined(year, "/", month, day),
      Joined(year, "-", month, day),
      Joined(year, ".", month, day),
      yearMonth,
      yearMonthDay,
      yearMonthDay + weekday,
      hourMinute + std::to_string(now.tm_sec) + LoadStringRes(IDS_SECOND),
      hourMinute,
  };
  // Small numerals come before capital ones, with three forms each: 8 + 2 * 3 = 14 lines.
  for (int kind : {kSmallNumerals, kCapitalNumerals}) {
    const std::string numeralYearMonth = YearText(now, kind) + MonthText(now, kind);
    const std::string numeralDate = numeralYearMonth + DayText(now, kind);
    forms.insert(forms.end(), {numeralYearMonth, numeralDate, numeralDate + weekday});
  }
  return forms;
}

std::span<const SHelpIdPair> CDateDlg::GetHelpIds() const {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static constexpr SHelpIdPair kHelpIds[] = {{kFormatList, 161}, {IDOK, 2}};
  return kHelpIds;
}

bool CDateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The moment is read once, so that every form shows the same one.
  ResetContent(kFormatList);
  for (const std::string& form : DateForms(CMessageLoop::Get().LocalTime())) AddString(kFormatList, form);
  // OK pressed at once therefore gives the first form, year/month/day.
  SetCurSel(kFormatList, 0);
  return true;
}

void CDateDlg::OnOK() {
  const int chosen = GetCurSel(kFormatList);
  // With no line selected the text is empty, yet the dialog still ends with IDOK.
  m_strText = chosen >= 0 ? GetLBText(kFormatList, chosen) : std::string();
  EndDialog(IDOK);
}

// The double click's first click has already selected the line, so OnOK finds it.
void CDateDlg::OnFormatDoubleClicked() { OnOK(); }
