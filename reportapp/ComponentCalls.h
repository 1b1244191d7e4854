#pragma once
// The one place the application sends commands to the component placed on
// its main window: the unit's commands by their index and the interfaces'
// commands on the interface handles. Each call can be logged as
// "call <name> <arguments>"; a run-time error the component raises goes to
// the log (or standard error) instead of stopping the user with a box.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hostlib/HostRecords.h"

class CKvForm;

// A four-byte host value holding the component's object: what an interface
// getter hands out, kept by the application.
struct SInterfaceHolder {
  uint32_t type = 0;  // the interface's type word
  void* object = nullptr;
  bool IsEmpty() const { return object == nullptr; }
};

struct SComponentInterfaces {
  SInterfaceHolder workSheet, table, emend, page, object;
};

// The font record of the tool bar's bold button.
struct SFontRecord {
  int angle = 0;
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  bool underline = false;
  int points = 9;
  std::string face = "宋体";
};

class CComponentCalls {
 public:
  enum EUnitCommand {
    kOpenFile = 0,
    kCopy = 19,
    kPaste = 20,
    kCut = 21,
    kUndo = 22,
    kRedo = 112,
    kSetSelFont = 205,
    kSetSelTextType = 222,
    kPrintPreview = 274,
    kFontSetting = 277,
  };
  enum EInterfaceCommand {
    kInsertObject = 24,
    kSetPageSize = 28,
    kInsertPageHeader = 34,
    kInsertPageFooter = 35,
    kPageSetting = 51,
    kDrawTableLine = 147,
    kEraseTableLine = 148,
    kUniteCell = 159,
  };
  static constexpr int kUnitVisibleProperty = 5;
  static constexpr int kTableObjectKind = 21;

  CComponentCalls(CKvForm& form, std::string unit) : m_form(form), m_unit(std::move(unit)) {}
  void SetLog(std::ostream* log) { m_log = log; }

  // The five getters, in the order the main window fetches them.
  void FetchInterfaces(SComponentInterfaces& into);
  void Unit(EUnitCommand command, const std::vector<int>& numbers = {});
  void SetSelFont(const SFontRecord& font);
  // Opens a document file (UTF-8 path) in the component.
  void OpenFile(const std::string& path);
  void Interface(const SInterfaceHolder& on, EInterfaceCommand command, const std::vector<int>& numbers = {});

  static const char* Name(int command);

 private:
  void Log(int command, const std::vector<int>& numbers, const std::string& text = {});
  SInterfaceHolder Fetch(int command, int type);
  // Runs the call with the component's run-time errors sent to the log.
  template <typename Call>
  void Guarded(Call call);

  CKvForm& m_form;
  std::string m_unit;
  std::ostream* m_log = nullptr;
};
