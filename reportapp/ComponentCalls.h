#pragma once
// The one place the application sends commands to the component placed on
// its main window: the unit's commands by their index and the interfaces'
// commands on the interfaces it handed out, as typed values that the run
// time lays out by the component's descriptor. The run time's call log
// writes each call; a run-time error the component raises goes to that log
// (or standard error) instead of stopping the user with a box.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "korvel/HostCall.h"
#include "korvel/HostValue.h"

class CKvForm;

// What an interface getter hands out, kept by the application.
using SInterfaceHolder = SHostInterface;

struct SComponentInterfaces {
  SInterfaceHolder workSheet, table, emend, page, object;
};

// The font record of the tool bar's bold button.
using SFontRecord = SHostFontRecord;

class CComponentCalls {
 public:
  enum EUnitCommand {
    kOpenFile = 0,
    kSaveFile = 1,
    kNewFile = 2,
    kSetModifiedFlag = 11,
    kGetPathName = 13,
    kCopy = 19,
    kPaste = 20,
    kCut = 21,
    kUndo = 22,
    kRedo = 112,
    kSetSelFont = 205,
    kSetSelTextType = 222,
    kPrint = 273,
    kPrintPreview = 274,
    kFontSetting = 277,
  };
  enum EInterfaceCommand {
    kInsertObject = 24,
    kSetPageSize = 28,
    kInsertPageHeader = 34,
    kInsertPageFooter = 35,
    kSetPageHeader = 37,
    kSetPageFooter = 39,
    kPageSetting = 51,
    kDrawTableLine = 147,
    kEraseTableLine = 148,
    kUniteCell = 159,
    kGetCellText = 181,
    kSetCellText = 192,
  };
  static constexpr int kUnitVisibleProperty = 5;
  static constexpr int kTableObjectKind = 21;

  CComponentCalls(CKvForm& form, std::string unit) : m_form(form), m_unit(std::move(unit)) {}
  // Where the run time writes the calls; null writes none.
  void SetLog(std::ostream* log);

  // The five getters, in the order the main window fetches them.
  void FetchInterfaces(SComponentInterfaces& into);
  void Unit(EUnitCommand command, const std::vector<int>& numbers = {});
  void SetSelFont(const SFontRecord& font);
  // Opens a document file (UTF-8 path) in the component, without its dialogs.
  bool OpenFile(const std::string& path);
  bool SaveFile(const std::string& path);
  // An empty document in place of the shown one, which is left unmodified
  // first so that no save prompt stands between; false when the shown one
  // stayed.
  bool NewEmptyFile();
  void SetModified(bool modified);
  // True only when the component says the job went to the printer.
  bool Print();
  // A cell by its alias, through the table interface.
  void SetCellText(const std::string& alias, const std::string& text);
  std::string GetCellText(const std::string& alias);
  // Alignment 0 left, 1 centred, through the page interface.
  void SetPageHeader(const std::string& text, int alignment);
  void SetPageFooter(const std::string& text, int alignment);
  void Interface(const SInterfaceHolder& on, EInterfaceCommand command, const std::vector<int>& numbers = {});
  // The interfaces the texted commands go to, once fetched.
  void UseInterfaces(const SComponentInterfaces* interfaces) { m_interfaces = interfaces; }

 private:
  SInterfaceHolder Fetch(int command);
  // Runs the call with the component's run-time errors sent to the log.
  SHostValue Guarded(int command, std::vector<SHostValue> args);
  SHostCallOutcome Outcome(int command, std::vector<SHostValue> args);
  SHostValue OnInterface(const SInterfaceHolder& on, int command, std::vector<SHostValue> args);

  CKvForm& m_form;
  std::string m_unit;
  std::ostream* m_log = nullptr;
  const SComponentInterfaces* m_interfaces = nullptr;
};
