/*
 * Turns the application's requests into numbered commands to the unit on the form. Every call ends
 * in Outcome, which swaps the run-time error handler for the length of the call; Guarded keeps
 * just the result, and OnInterface puts the interface in front of the arguments. FetchInterfaces
 * fills the holders, and UseInterfaces must be given them before the cell and page texts have any
 * effect.
 */
#include "reportapp/ComponentCalls.h"

#include <iostream>

#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"

namespace {

// Unit commands that hand out interfaces, used by FetchInterfaces alone. The numbers are the
// component's own indexes and must not be renumbered.
enum EGetter { kGetIPage = 26, kGetIWorkSheet = 53, kGetIObject = 70, kGetITable = 138, kGetIEmend = 259 };

std::vector<SHostValue> Numbers(const std::vector<int>& numbers) {
  std::vector<SHostValue> values;
  for (int number : numbers) values.push_back(SHostValue::Int(number));
  return values;
}

}  // namespace

// The stream serves twice: the run time writes its calls there, and Outcome writes the component's
// errors there. Just the pointer is kept, so the stream must outlive its use.
void CComponentCalls::SetLog(std::ostream* log) {
  m_log = log;
  if (CHostServices* services = m_form.Runtime().EditorServices()) services->SetCallLog(log);
}

SHostValue CComponentCalls::Guarded(int command, std::vector<SHostValue> args) {
  return Outcome(command, std::move(args)).result;
}

SHostCallOutcome CComponentCalls::Outcome(int command, std::vector<SHostValue> args) {
  CHostServices* services = m_form.Runtime().EditorServices();
  if (services == nullptr) return {};
  // The handler in place is kept and put back after the call, so that calls made elsewhere on the
  // same services report errors as before and the lambda's "this" does not linger.
  auto kept = services->onRuntimeError;
  services->onRuntimeError = [this](const std::string& gb) {
    (m_log != nullptr ? *m_log : std::cerr) << "radmere: " << Utf8FromGb(gb) << "\n";
  };
  const SHostCallOutcome outcome = m_form.CallUnit(m_unit, command, std::move(args));
  services->onRuntimeError = std::move(kept);
  return outcome;
}

// An answer of another kind gives an empty holder instead of a misread one.
SInterfaceHolder CComponentCalls::Fetch(int command) {
  const SHostValue got = Guarded(command, {});
  return got.kind == EHostKind::kInterface ? got.object : SInterfaceHolder();
}

void CComponentCalls::FetchInterfaces(SComponentInterfaces& into) {
  into.workSheet = Fetch(kGetIWorkSheet);
  into.table = Fetch(kGetITable);
  into.emend = Fetch(kGetIEmend);
  into.page = Fetch(kGetIPage);
  into.object = Fetch(kGetIObject);
}

void CComponentCalls::Unit(EUnitCommand command, const std::vector<int>& numbers) {
  Guarded(command, Numbers(numbers));
}

void CComponentCalls::SetSelFont(const SFontRecord& font) { Guarded(kSetSelFont, {SHostValue::Font(font)}); }

bool CComponentCalls::OpenFile(const std::string& path) {
  return Guarded(kOpenFile, {SHostValue::Text(path), SHostValue::Text(""), SHostValue::Logical(false),
                             SHostValue::Logical(true)})
      .IsTrue();
}

bool CComponentCalls::SaveFile(const std::string& path) { return Guarded(kSaveFile, {SHostValue::Text(path)}).IsTrue(); }

bool CComponentCalls::NewEmptyFile() {
  SetModified(false);
  Guarded(kNewFile, {});
  // A document that kept its file was not replaced (its save prompt was
  // cancelled).
  const SHostValue path = Guarded(kGetPathName, {});
  // An answer that is not text counts as failure, as does a path that is still set.
  return path.kind == EHostKind::kText && path.text.empty();
}

void CComponentCalls::SetModified(bool modified) { Guarded(kSetModifiedFlag, {SHostValue::Logical(modified)}); }

bool CComponentCalls::Print() {
  // The command declares no result; its record holds whether the job went through.
  const SHostCallOutcome printed = Outcome(kPrint, {});
  // Just a record of 1 counts as printed; a call that was not made gives false whatever the record
  // holds.
  return printed.called && printed.record == 1;
}

// The interface travels as the first argument: SetPageHeader("A", 1) reaches the unit as command
// 37 with the page interface, "A" and 1. A holder without a unit sends nothing and gives a default
// value.
SHostValue CComponentCalls::OnInterface(const SInterfaceHolder& on, int command, std::vector<SHostValue> args) {
  if (on.unit == nullptr) return {};
  args.insert(args.begin(), SHostValue::Interface(on));
  return Guarded(command, std::move(args));
}

void CComponentCalls::Interface(const SInterfaceHolder& on, EInterfaceCommand command,
                                const std::vector<int>& numbers) {
  OnInterface(on, command, Numbers(numbers));
}

// Does nothing until UseInterfaces has been called. The struct is held by pointer, so it must stay
// alive, and interfaces fetched into it later are used at once.
void CComponentCalls::SetCellText(const std::string& alias, const std::string& text) {
  if (m_interfaces != nullptr)
    OnInterface(m_interfaces->table, kSetCellText, {SHostValue::Text(alias), SHostValue::Text(text)});
}

// Empty text may mean an empty cell or that no interfaces are set; the caller cannot tell which.
std::string CComponentCalls::GetCellText(const std::string& alias) {
  if (m_interfaces == nullptr) return {};
  return OnInterface(m_interfaces->table, kGetCellText, {SHostValue::Text(alias)}).text;
}

void CComponentCalls::SetPageHeader(const std::string& text, int alignment) {
  if (m_interfaces != nullptr)
    OnInterface(m_interfaces->page, kSetPageHeader, {SHostValue::Text(text), SHostValue::Int(alignment)});
}

void CComponentCalls::SetPageFooter(const std::string& text, int alignment) {
  if (m_interfaces != nullptr)
    OnInterface(m_interfaces->page, kSetPageFooter, {SHostValue::Text(text), SHostValue::Int(alignment)});
}
