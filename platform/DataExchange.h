#pragma once
// Dialog data exchange: moves member values into the controls (loading) or
// back with validation (saving), as the class library's DDX/DDV routines do.

#include <string>

class CDialog;

class CDataExchange {
 public:
  CDataExchange(CDialog& dialog, bool saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CDialog& Dialog() const { return m_dialog; }
  bool IsSaving() const { return m_bSaveAndValidate; }
  // The control the last exchange touched; DDV routines check its value.
  int LastControl() const { return m_nLastControl; }
  // The dialog's id of the control the caller names, which becomes the last
  // control.
  int PrepareControl(int id) {
    m_nLastControl = id < 0 ? id : id + m_nControlBase;
    return m_nLastControl;
  }
  // Added to every control id the exchange names: a page of a property
  // sheet keeps its own ids within the sheet's dialog.
  void SetControlBase(int base) { m_nControlBase = base; }
  // Shows `message` and abandons the exchange (UpdateData then returns false).
  [[noreturn]] void Fail(const std::string& message);

  // Thrown by Fail, caught by CDialog::UpdateData.
  struct SFailed {};

 private:
  CDialog& m_dialog;
  bool m_bSaveAndValidate;
  int m_nLastControl = -1;
  int m_nControlBase = 0;
};

void DDX_Text(CDataExchange& dx, int id, std::string& value);
void DDX_Text(CDataExchange& dx, int id, int& value);
// A float shown with up to six significant digits; never follows the locale.
// Shown through the control when it is a number edit.
void DDX_FloatValue(CDataExchange& dx, int id, float& value);
// A float in the C form, whatever the locale: blanks around, a sign ("+"
// too), digits with at most one point, an exponent. Infinities,
// not-a-numbers and hexadecimal are no numbers; a magnitude past the
// largest float reads as infinite, so that every range refuses it.
bool ReadFloatText(const std::string& text, float& value);
void DDX_Check(CDataExchange& dx, int id, int& value);
// The index of the checked button in the radio group that `firstId` starts, -1 for none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
void DDX_LBIndex(CDataExchange& dx, int id, int& index);
void DDX_CBString(CDataExchange& dx, int id, std::string& value);

// Loading limits the last control to `maxBytes`; saving refuses a longer value.
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxBytes);
void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue);
