/*
 * Moves values between a dialog's controls and the caller's variables, in the direction the
 * exchange object holds. The DDX routines pass their id through PrepareControl, which adds the
 * control base and remembers the control, so a DDV routine has to follow the DDX call it belongs
 * to. When saving, unreadable or refused input ends in Fail, whose exception skips the remaining
 * exchanges; variables saved before that keep their new values.
 */
#include "platform/DataExchange.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

// The exception carries no text, so the message has to be shown before the throw.
void CDataExchange::Fail(const std::string& message) {
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  throw SFailed{};
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
  id = dx.PrepareControl(id);
  if (dx.IsSaving()) value = dx.Dialog().GetDlgItemText(id);
  else dx.Dialog().SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
  id = dx.PrepareControl(id);
  if (!dx.IsSaving()) {
    dx.Dialog().SetDlgItemInt(id, value);
    return;
  }
  bool ok = false;
  const int v = dx.Dialog().GetDlgItemInt(id, &ok);
  // Fail does not return, so the variable keeps its old value when the text is no integer.
  if (!ok) dx.Fail(Utf8ToGb2312("请输入一个整数。"));
  value = v;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Checks the whole form by hand before std::from_chars converts it, because from_chars alone would
// accept "inf" and "nan" and stop quietly at trailing characters. On failure value is left
// untouched.
bool ReadFloatText(const std::string& text, float& value) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  size_t i = begin;
  if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  // Conversion starts after the sign, as from_chars refuses a plus; a minus is applied at the end.
  const size_t mantissa = i;
  int digits = 0;
  while (i < end && IsDigit(text[i])) ++i, ++digits;
  if (i < end && text[i] == '.') {
    ++i;
    while (i < end && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." does not.
  if (digits == 0) return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponent = i;
    while (i < end && IsDigit(text[i])) ++i;
    // "1e" and "1e+" are refused here; from_chars would read them as 1.
    if (i == exponent) return false;
  }
  if (i != end) return false;
  const bool negative = text[begin] == '-';
  double magnitude = 0;
  const auto [stop, error] = std::from_chars(text.data() + mantissa, text.data() + end, magnitude);
  (void)stop;
  // from_chars reports too large and too small alike and leaves magnitude unchanged, so a minus in
  // the exponent decides: "1e-999" gives 0, "1e999" infinity.
  if (error == std::errc::result_out_of_range)
    magnitude = text.find('-', mantissa) != std::string::npos ? 0.0 : HUGE_VAL;
  else if (error != std::errc())
    return false;
  // Past the largest float reads as infinite, which every range refuses.
  if (magnitude > double(FLT_MAX)) magnitude = HUGE_VAL;
  value = float(negative ? -magnitude : magnitude);
  return true;
}

void DDX_FloatValue(CDataExchange& dx, int id, float& value) {
  id = dx.PrepareControl(id);
  CNumberEdit* edit = dx.Dialog().GetDlgControlAs<CNumberEdit>(id);
  if (!dx.IsSaving()) {
    if (edit != nullptr) {
      edit->ShowNumber(value);
      return;
    }
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer. 1234567
    // shows as 1.23457e+06.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    dx.Dialog().SetDlgItemText(id, std::string(text, end));
    return;
  }
  float v = 0;
  const bool read = edit != nullptr ? edit->ReadNumber(v) : ReadFloatText(dx.Dialog().GetDlgItemText(id), v);
  // "1e39" reads as infinite and is refused here, before value changes.
  if (!read || !std::isfinite(v)) dx.Fail(Utf8ToGb2312("请输入一个数。"));
  value = v;
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
  id = dx.PrepareControl(id);
  if (dx.IsSaving()) value = dx.Dialog().IsDlgButtonChecked(id);
  else dx.Dialog().CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
  firstId = dx.PrepareControl(firstId);
  const std::vector<int> group = dx.Dialog().RadioGroup(firstId);
  if (dx.IsSaving()) {
    // Stays -1 if no button is checked; if several are, the last one counts.
    value = -1;
    for (size_t i = 0; i < group.size(); ++i) {
      if (dx.Dialog().IsDlgButtonChecked(group[i])) value = int(i);
    }
    return;
  }
  for (size_t i = 0; i < group.size(); ++i) dx.Dialog().CheckDlgButton(group[i], int(i) == value ? 1 : 0);
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index) {
  id = dx.PrepareControl(id);
  if (dx.IsSaving()) index = dx.Dialog().GetCurSel(id);
  else dx.Dialog().SetCurSel(id, index);
}

void DDX_LBIndex(CDataExchange& dx, int id, int& index) { DDX_CBIndex(dx, id, index); }

void DDX_CBString(CDataExchange& dx, int id, std::string& value) {
  id = dx.PrepareControl(id);
  CDialog& dlg = dx.Dialog();
  if (dx.IsSaving()) {
    value = dlg.GetDlgItemText(id);
    return;
  }
  const int found = dlg.FindStringExact(id, value);
  dlg.SetCurSel(id, found);
  // Set after the selection, so that the text has the last word even if the list has no such
  // entry.
  dlg.SetDlgItemText(id, value);
}

void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxBytes) {
  if (!dx.IsSaving()) {
    dx.Dialog().LimitText(dx.LastControl(), maxBytes);
    return;
  }
  // The length is in bytes, so a double-byte character counts as two.
  if (int(value.size()) > maxBytes) {
    dx.Fail(FormatString(Utf8ToGb2312("请输入不超过 %d 个字符。"), {maxBytes}));
  }
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue) {
  if (!dx.IsSaving()) return;
  // Both limits are allowed values.
  if (value < minValue || value > maxValue) {
    dx.Fail(FormatString(Utf8ToGb2312("请输入一个介于 %d 和 %d 之间的整数。"), {minValue, maxValue}));
  }
}
