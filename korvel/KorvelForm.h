#pragma once
// The host's form holding editor units: menus that call the first unit's
// commands, a title that follows its document, and the events it hears.
// Each unit of the form has its own id under the form's window id.

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "korvel/HostUnit.h"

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

  CKorvelForm(CSupportLibrary& library, CHostServices& services);
  ~CKorvelForm() override;

  int32_t WindowId() const { return m_nWindowId; }
  // Adds a unit beside the others from its stored properties (none: the
  // defaults); false when the library refuses.
  bool CreateUnit(const std::vector<uint8_t>& storedProperties = {}, bool designMode = false);
  int UnitCount() const { return int(m_units.size()); }
  // The form's units in creation order; null past the last.
  CHostUnit* UnitAt(int index) const;
  // The first unit's library handle, native widget and stored record.
  void* Unit() const;
  QWidget* UnitWidget() const;
  std::vector<uint8_t> StoredProperties() const;

  // Runs a command of the first unit; a refused call shows its reason.
  SHostCallOutcome Call(int command, std::vector<SHostValue> args = {});
  // Command 0 on a UTF-8 path without the open dialog.
  bool OpenFile(const std::string& utf8Path);
  // Command 13.
  std::string PathName();
  void RefreshTitle();

  // Each event as "event <index> <args>" on the stream; null stops it.
  void SetEventLog(std::ostream* out) { m_pEventLog = out; }
  // Where the form's messages go; a message box unless set.
  std::function<void(const QString&)> showMessage;
  // Hears each event of the first unit with its arguments as text, after the log.
  std::function<void(int event, const std::vector<std::string>& args)> onEvent;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void OnEvent(const CHostUnit& unit, int event, const std::vector<SHostValue>& args);
  void Message(const QString& text);
  std::string TitlePath();
  void DestroyUnits();

  CSupportLibrary& m_library;
  CHostServices& m_services;
  int32_t m_nWindowId;
  QWidget* m_pHolder = nullptr;
  std::vector<std::unique_ptr<CHostUnit>> m_units;
  std::vector<QWidget*> m_unitHolders;
  std::ostream* m_pEventLog = nullptr;
};
