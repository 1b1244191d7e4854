/*
 * Keeps a decimal number in an edit within a range and lets a spin button step it. CheckText
 * judges texts both for reading and for typing, while SetValue tests the range itself and writes
 * the text through GetFormat. The spin holds no number: it looks up its buddy edit by id on each
 * call and forwards value, range and step to it. Without such a buddy its setters change no number
 * and its getters give zero.
 */
#include "dialogs/controls/FloatEdit.h"

#include <algorithm>
#include <charconv>

#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

IMPLEMENT_DIALOG_CONTROL(CFloatEdit, CNumberEdit)
IMPLEMENT_DIALOG_CONTROL(CFloatSpinButton, CDialogControl)

int CFloatEdit::CheckText(const std::string& text) const {
  // A lone sign has to pass while typing, or "-5" could not be entered from the left. It returns
  // ahead of the error report but is not kValid, so ReadNumber still refuses it.
  if (text == "+" || text == "-") return kLoneSign;
  float value = 0;
  int result = kValid;
  if (!ReadFloatText(text, value))
    result = kNotANumber;
  else if (value > m_max || !(value >= m_min))
    result = kOutOfRange;
  if (m_bReportErrors && (result == kOutOfRange || result == kNotANumber)) {
    AfxMessageBox(result == kOutOfRange ? "Given value is out of range.\n" : "Characters must be a number.\n",
                  MB_ICONERROR | MB_TASKMODAL);
  }
  return result;
}

void CFloatEdit::GetRange(float& minimum, float& maximum) const {
  minimum = m_min;
  maximum = m_max;
}

// The shown text is neither checked nor rewritten: with "50" in the edit, a new range of 0 to 10
// makes GetValue return 0, the minimum.
void CFloatEdit::SetRange(float minimum, float maximum) {
  m_min = minimum;
  m_max = maximum;
}

bool CFloatEdit::SetValue(float value) {
  // Written as a negated conjunction so that a NaN, which fails both comparisons, is refused as
  // well.
  if (!(value >= m_min && value <= m_max)) return false;
  GetDialog()->SetDlgItemText(GetDlgCtrlID(), GetFormat(value));
  return true;
}

bool CFloatEdit::ReadNumber(float& value) const {
  return CheckWindowText() == kValid && ReadFloatText(GetWindowText(), value);
}

float CFloatEdit::GetValue() const {
  float value = 0;
  return ReadNumber(value) ? value : m_min;
}

// Besides formatting, this raises m_nDecimals, which never shrinks, so later values line up: after
// 0.25 has been formatted, 1.5 comes out as "1.50".
std::string CFloatEdit::GetFormat(float value) {
  char buffer[64];
  // "%G": six significant digits; every character after its point counts.
  const auto general = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
  const std::string shown(buffer, general);
  if (const size_t point = shown.find('.'); point != std::string::npos)
    m_nDecimals = std::max(m_nDecimals, int(shown.size() - point - 1));
  const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, m_nDecimals);
  return fixed.ec == std::errc() ? std::string(buffer, fixed.ptr) : shown;
}

// Clamping comes first because SetValue refuses values out of range: from 9.95 with step 0.1 and
// maximum 10 the text becomes 10 instead of staying put. A text that does not read steps from the
// minimum.
void CFloatEdit::Step(int steps) {
  float v = GetValue() + float(steps) * m_step;
  if (v > m_max)
    v = m_max;
  else if (v < m_min)
    v = m_min;
  SetValue(v);
}

// The characters typed are taken one by one, as the edit gets them: each
// must leave a number in range or a lone sign, and the first that does not
// is refused with every character after it; when the first is refused, the
// text stays as it was.
void CFloatEdit::FilterUserText(std::string& text) {
  // `text` is the whole new content, so what was typed is found by stripping the start and end it
  // shares with the old one: "12.5" turned into "12.75" leaves head "12.", typed "7" and tail "5".
  const std::string before = GetWindowText();
  size_t prefix = 0;
  while (prefix < before.size() && prefix < text.size() && before[prefix] == text[prefix]) ++prefix;
  size_t suffix = 0;
  // Measuring against what the prefix left over keeps the two from overlapping. For "11" turned
  // into "111" the prefix is 2 and the suffix must be 0; counting 2 again would make the typed
  // length wrap below zero.
  while (suffix < before.size() - prefix && suffix < text.size() - prefix &&
         before[before.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string head = text.substr(0, prefix);
  const std::string tail = text.substr(text.size() - suffix);
  const std::string typed = text.substr(prefix, text.size() - prefix - suffix);
  // A report would come with every key; typing checks quietly.
  const bool report = m_bReportErrors;
  m_bReportErrors = false;
  auto acceptable = [this](const std::string& candidate) {
    const int result = CheckText(candidate);
    float value = 0;
    // Called only for its effect on m_nDecimals: once "1.25" has been typed, stepping shows two
    // decimals.
    if (result == kValid && ReadFloatText(candidate, value)) GetFormat(value);
    return result == kValid || result == kLoneSign;
  };
  std::string accepted;
  if (typed.empty()) {
    // Only removed: the rest must still read.
    if (!acceptable(head + tail)) text = before;
  } else {
    bool refused = false;
    for (const char c : typed) {
      // Skipped rather than refused, so the characters after a blank still get their turn.
      if (c == ' ') continue;
      if (!acceptable(head + accepted + c + tail)) {
        refused = true;
        break;
      }
      accepted += c;
    }
    // Typing over a selection removes it only when a character takes its
    // place: a refused first character brings the whole text back.
    const bool keepsBefore = accepted.empty() && (refused || !acceptable(head + tail));
    text = keepsBefore ? before : head + accepted + tail;
  }
  // Every path above runs down to here; an early return would leave error reports switched off.
  m_bReportErrors = report;
}

// ---- the spin ----

void CFloatSpinButton::OnCreate() {
  // Starting at 500 of 0 to 1000 leaves the spin room to move either way.
  CDialog* dialog = GetDialog();
  dialog->SetSpinRange(GetDlgCtrlID(), 0, kRangeTop);
  dialog->SetSpinPos(GetDlgCtrlID(), kMiddle);
  SetBuddy(dialog->GetSpinBuddy(GetDlgCtrlID()));
}

void CFloatSpinButton::SetBuddy(int buddyId) {
  m_nBuddy = buddyId;
  // The buddy refuses 0 when its range excludes it, and then keeps its text.
  if (CFloatEdit* buddy = GetBuddy()) buddy->SetValue(0);
}

// Null both for no buddy and for a control of another class, so callers test the result.
CFloatEdit* CFloatSpinButton::GetBuddy() const {
  return m_nBuddy == -1 ? nullptr : GetDialog()->GetDlgControlAs<CFloatEdit>(m_nBuddy);
}

void CFloatSpinButton::SetValue(float value) {
  GetDialog()->SetSpinPos(GetDlgCtrlID(), kMiddle);
  if (CFloatEdit* buddy = GetBuddy()) buddy->SetValue(value);
}

float CFloatSpinButton::GetValue() const {
  const CFloatEdit* buddy = GetBuddy();
  return buddy ? buddy->GetValue() : 0.0f;
}

void CFloatSpinButton::SetRange(float minimum, float maximum) {
  GetDialog()->SetSpinRange(GetDlgCtrlID(), 0, kRangeTop);
  if (CFloatEdit* buddy = GetBuddy()) buddy->SetRange(minimum, maximum);
}

void CFloatSpinButton::GetRange(float& minimum, float& maximum) const {
  minimum = maximum = 0;
  if (const CFloatEdit* buddy = GetBuddy()) buddy->GetRange(minimum, maximum);
}

float CFloatSpinButton::GetStep() const {
  const CFloatEdit* buddy = GetBuddy();
  return buddy ? buddy->GetStep() : 0.0f;
}

void CFloatSpinButton::SetStep(float step) {
  if (CFloatEdit* buddy = GetBuddy()) buddy->SetStep(step);
}

// The delta counts steps of the buddy, not positions. Returning true keeps the spin itself in the
// middle, so it does not run into an end of its range.
bool CFloatSpinButton::OnSpinDelta(int, int delta) {
  if (CFloatEdit* buddy = GetBuddy()) buddy->Step(delta);
  return true;
}

// The spin takes the edit's right side as its left and shares its top and bottom: an edit from x
// 10 to 50 gets a spin from 50 to 60.
std::vector<SDlgControl> DlgFloatEditWithSpin(int editId, int spinId, CRect editRect) {
  constexpr int kSpinWidthDlu = 10;
  const CRect spinRect(editRect.right, editRect.top, editRect.right + kSpinWidthDlu, editRect.bottom);
  return {DlgClassed(DlgEdit(editId, editRect), "CFloatEdit"), DlgClassed(DlgSpin(spinId, spinRect), "CFloatSpinButton")};
}

// Does nothing when `spinId` is not a CFloatSpinButton.
void SetFloatSpinRange(CDialog& dialog, int spinId, float minimum, float maximum) {
  if (auto* spin = dialog.GetDlgControlAs<CFloatSpinButton>(spinId)) spin->SetRange(minimum, maximum);
}
