#include "platform/DataExchange.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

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
  if (!ok) dx.Fail(Utf8ToGb2312("请输入一个整数。"));
  value = v;
}

void DDX_FloatValue(CDataExchange& dx, int id, float& value) {
  id = dx.PrepareControl(id);
  if (!dx.IsSaving()) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    dx.Dialog().SetDlgItemText(id, std::string(text, end));
    return;
  }
  std::string text = dx.Dialog().GetDlgItemText(id);
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  float v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    dx.Fail(Utf8ToGb2312("请输入一个数。"));
  }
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
  dlg.SetDlgItemText(id, value);
}

void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxBytes) {
  if (!dx.IsSaving()) {
    dx.Dialog().LimitText(dx.LastControl(), maxBytes);
    return;
  }
  if (int(value.size()) > maxBytes) {
    dx.Fail(FormatString(Utf8ToGb2312("请输入不超过 %d 个字符。"), {maxBytes}));
  }
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue) {
  if (!dx.IsSaving()) return;
  if (value < minValue || value > maxValue) {
    dx.Fail(FormatString(Utf8ToGb2312("请输入一个介于 %d 和 %d 之间的整数。"), {minValue, maxValue}));
  }
}
