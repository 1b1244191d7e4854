#pragma once
// An edit for decimal numbers with a range and a step, and the spin button
// that steps it. Texts read in the C form whatever the locale: blanks, a sign,
// digits, a point and an exponent; infinities, not-a-numbers and hexadecimal
// are no numbers.

#include <string>
#include <vector>

#include "platform/DialogControl.h"
#include "platform/DialogTemplate.h"

class CDataExchange;
class CDialog;

class CFloatEdit : public CNumberEdit {
  DECLARE_DIALOG_CONTROL(CFloatEdit)

 public:
  // What a check of a text gives.
  enum ECheck { kValid = 0, kOutOfRange = 1, kNotANumber = 2, kLoneSign = 3 };

  // Adds `steps` steps to the value, kept within the range.
  virtual void Step(int steps);
  virtual float GetStep() const { return m_step; }
  virtual void SetStep(float step) { m_step = step; }
  virtual void GetRange(float& minimum, float& maximum) const;
  virtual void SetRange(float minimum, float maximum);
  virtual bool GetReportErrors() const { return m_bReportErrors; }
  virtual void SetReportErrors(bool report) { m_bReportErrors = report; }
  virtual int CheckText(const std::string& text) const;
  virtual int CheckWindowText() const { return CheckText(GetWindowText()); }
  // Shows `value` when it lies within the range; false (the text kept) otherwise.
  virtual bool SetValue(float value);
  // The text's value, the minimum for a text that is no number in range.
  virtual float GetValue() const;
  // `value` in fixed point with as many decimals as any value shown had.
  virtual std::string GetFormat(float value);

  int GetDecimalsShown() const { return m_nDecimals; }

  // Typing: a blank is swallowed; a character that leaves no number in
  // range (nor a lone sign) is refused with the rest typed after it.
  void FilterUserText(std::string& text) override;

  bool ShowNumber(float value) override { return SetValue(value); }
  bool ReadNumber(float& value) const override;

 private:
  mutable int m_nDecimals = 0;
  bool m_bReportErrors = false;
  float m_step = 0.1f;
  float m_min = -3.402823466e38f;
  float m_max = 3.402823466e38f;
};

// Keeps its own position in the middle of its range and passes each click on
// to its buddy, a CFloatEdit.
class CFloatSpinButton : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CFloatSpinButton)

 public:
  static constexpr int kMiddle = 500;
  static constexpr int kRangeTop = 1000;

  void OnCreate() override;
  // Its buddy's value becomes 0 when it is a CFloatEdit.
  void SetBuddy(int buddyId);
  CFloatEdit* GetBuddy() const;
  void SetValue(float value);
  float GetValue() const;
  void SetRange(float minimum, float maximum);
  void GetRange(float& minimum, float& maximum) const;
  float GetStep() const;
  void SetStep(float step);

  bool OnSpinDelta(int pos, int delta) override;

 private:
  int m_nBuddy = -1;
};

// A float edit with its spin just right of it, as the templates pair them.
std::vector<SDlgControl> DlgFloatEditWithSpin(int editId, int spinId, CRect editRect);
// The range of the float edit that spin `spinId` steps, when the spin is one.
void SetFloatSpinRange(CDialog& dialog, int spinId, float minimum, float maximum);
