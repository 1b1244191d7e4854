#pragma once
// The host's form holding one editor unit: menus that call the unit's
// commands, a title that follows the document, and the events it hears.

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "hostlib/HostRecords.h"

class CHostServices;
class CSupportLibrary;

class CKorvelForm : public QMainWindow {
 public:
  // Unit commands the menus call.
  enum Command {
    kOpenFile = 0,
    kSaveFile = 1,
    kNewFile = 2,
    kSaveAs = 3,
    kGetPathName = 13,
    kSetDispScale = 243,
    kPrint = 273,
    kPrintPreview = 274,
    kPrintSetup = 275,
  };
  static constexpr int32_t kWindowId = 1;

  CKorvelForm(CSupportLibrary& library, CHostServices& services);
  ~CKorvelForm() override;

  // Creates the unit from its stored properties (none: the defaults); false
  // when the library refuses.
  bool CreateUnit(const std::vector<uint8_t>& storedProperties = {});
  void* Unit() const { return m_pUnit; }
  // The unit's native widget inside the form; null without a unit.
  QWidget* UnitWidget() const;
  // The record the host stores for the unit.
  std::vector<uint8_t> StoredProperties() const;

  // Runs a unit command with the arguments after the unit's own; false (and
  // a message) for a command the library does not offer.
  bool Call(int command, std::vector<SHostArg> args = {}, SHostArg* result = nullptr);
  // Command 0 on a UTF-8 path without the open dialog.
  bool OpenFile(const std::string& utf8Path);
  // Command 13 as UTF-8.
  std::string PathName();
  void RefreshTitle();

  // Each event as "event <index> <args>" on the stream; null stops it.
  void SetEventLog(std::ostream* out) { m_pEventLog = out; }
  // Where the form's messages go; a message box unless set.
  std::function<void(const QString&)> showMessage;
  // Hears each event with its arguments as text, after the log.
  std::function<void(int event, const std::vector<std::string>& args)> onEvent;

  // Borrows the text: it must outlive the call, as a temporary of the
  // calling expression does.
  static SHostArg TextArg(const std::string& gb);
  static SHostArg LogicalArg(bool value);
  static SHostArg IntArg(int32_t value);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void OnEvent(const SHostEventRecord& record);
  // An event's arguments as text: texts converted, numbers in decimal.
  static std::vector<std::string> ArgTexts(const SHostEventRecord& record);
  void Message(const QString& text);
  // Closes the unit's window and waits for the library's destruction notice.
  void DestroyUnit();

  CSupportLibrary& m_library;
  CHostServices& m_services;
  QWidget* m_pHolder = nullptr;
  void* m_pUnit = nullptr;
  int32_t m_nUnitId = 0;
  std::ostream* m_pEventLog = nullptr;
};
