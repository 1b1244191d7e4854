#pragma once
// The modeless dialog in which the user writes one cell's formula: operator
// buttons, a function picker with descriptions, a check box that hides a zero
// result, Apply, OK and Cancel. While it is open, clicked cells type their
// references into the formula. It writes only into the cell it was opened
// for, and only while that cell is still in a table of the document.

#include <functional>
#include <memory>
#include <string>

#include "model/CellReferenceInput.h"
#include "platform/Dialog.h"

class CTableCell;
class CTableFrame;
class CVexelData;
class CViewServices;
class CWorkForm;

class CFormulaDlg : public CDialog, public ICellReferenceInput {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_INPUT_FORMUAL_DIG";
  static constexpr int kApplyButton = 4;
  static constexpr int kFunctionButton = 3;
  static constexpr int kFormulaEdit = 1018;
  static constexpr int kPlusButton = 1019;
  static constexpr int kMinusButton = 1020;
  static constexpr int kTimesButton = 1021;
  static constexpr int kDivideButton = 1022;
  static constexpr int kRangeButton = 1023;
  static constexpr int kOpenParenButton = 1024;
  static constexpr int kCloseParenButton = 1025;
  static constexpr int kOpenBracketButton = 1026;
  static constexpr int kCategoryList = 1027;
  static constexpr int kNameList = 1028;
  static constexpr int kCloseBracketButton = 1029;
  static constexpr int kAtButton = 1030;
  static constexpr int kCommaButton = 1031;
  static constexpr int kSeparator = 1034;
  static constexpr int kCellLabel = 1035;
  static constexpr int kDescriptionEdit = 1036;
  static constexpr int kHideZeroCheck = 1491;
  static SDialogTemplate Template();

  CFormulaDlg(CViewServices* view, CTableCell* cell);
  ~CFormulaDlg() override;

  // Called when OK or Cancel finishes the dialog, and when its cell has left
  // the document: the owner then lets it go.
  void SetCloseHandler(std::function<void()> close) { m_close = std::move(close); }

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;
  void OnCancel() override;

  void OnFunctionButton();
  void OnApply();
  void OnCategoryChange();
  void OnNameChange();
  void OnNameDoubleClick();
  // The clicked cell's reference replaces the edit's selection.
  void InsertCellReference(CViewServices* view, CBasicObj* clicked) override;

  // Collapsed, only the edit, the buttons and the operator row remain.
  void SetExpanded(bool expanded);
  bool IsExpanded() const { return m_bExpanded; }
  // In dialog units, from the window's top-left corner.
  CSize GetWindowSize() const { return m_windowSize; }
  // The formula edit's selection as byte offsets; typed and inserted text
  // replaces it.
  void SetEditSel(int start, int end);
  int GetEditSelStart() const { return m_nSelStart; }
  int GetEditSelEnd() const { return m_nSelEnd; }

  CTableCell* GetCell() const { return m_pCell; }
  // Whether the cell is still one of a table in the document.
  bool IsCellInDocument() const;

  std::string m_strFormula;
  std::string m_strLabel;
  std::string m_strDescription;
  int m_bHideZero = 0;

 private:
  // Writes the formula into the cell with one undo record; false when the
  // cell has left the document (the dialog then closes).
  bool WriteFormula();
  // Replaces the edit's selection and puts the caret after the text.
  void TypeIntoEdit(const std::string& text);
  void OnEditChange();
  void Close();

  CViewServices* m_pView;
  CTableCell* m_pCell;
  // What the cell belonged to when the dialog opened, compared but not
  // followed until the cell is known to be alive.
  CTableFrame* m_pTable = nullptr;
  CVexelData* m_pDocument = nullptr;
  CWorkForm* m_pWorkForm = nullptr;
  // The state the function button switches to next.
  bool m_bExpandNext = true;
  bool m_bExpanded = true;
  CSize m_windowSize;
  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  std::function<void()> m_close;
};

// The view's one formula dialog, shown modeless (CDialog::CreateModeless)
// from the fields the opener set. Opening a new one closes the old; a closed
// dialog is let go at the next open or when the slot goes, never inside its
// own handler.
class CFormulaDlgSlot {
 public:
  CFormulaDlgSlot();
  ~CFormulaDlgSlot();
  CFormulaDlgSlot(const CFormulaDlgSlot&) = delete;
  CFormulaDlgSlot& operator=(const CFormulaDlgSlot&) = delete;

  // A new dialog for the cell, not yet started.
  CFormulaDlg& Open(CViewServices* view, CTableCell* cell);
  CFormulaDlg* Get() const { return m_pDialog.get(); }
  void Close();

 private:
  std::unique_ptr<CFormulaDlg> m_pDialog;
  std::unique_ptr<CFormulaDlg> m_pClosed;
};
