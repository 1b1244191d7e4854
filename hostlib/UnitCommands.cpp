// The window unit's own commands in the host's calling form: find the unit
// through argument 0, read the arguments, call the unit, write the result.

#include <optional>
#include <vector>

#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"
#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"

namespace {

// Handlers are thin: the work and the state lie in the unit and its document data, and what is
// decided here is mainly which value an omitted argument takes. When argument 0 leads to no unit,
// a handler returns without touching the result; printing is the exception and answers false.
// RegisterUnitCommands connects these numbers to the handlers and also brings in the unit's edit
// commands.
enum Command {
  kOpenFile = 0,
  kSaveFile = 1,
  kNewFile = 2,
  kSaveAs = 3,
  kSaveAsText = 4,
  kSaveToFtp = 5,
  kSaveToTmpFile = 6,
  kGetFileBin = 7,
  kSetFileBin = 8,
  kProtectDocument = 9,
  kSetModifiedFlag = 11,
  kIsModified = 12,
  kGetPathName = 13,
  kSetDocProtectType = 52,
  kGetDispScale = 242,
  kSetDispScale = 243,
  kPrint = 273,
  kPrintPreview = 274,
  kPrintSetup = 275,
  kSetPrintOrient = 276,
};

// The count and the pointer are tested before args[0] is read, so a call without arguments counts
// as one without a unit. Callers have to test the result for null.
CUnitWnd* UnitOf(int32_t count, const SHostArg* args) {
  return count >= 1 && args != nullptr ? FindUnitWnd(args[0]) : nullptr;
}

void vexellib_fnVexelOpenFile(SHostArg* result, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  if (unit == nullptr) return;
  const CHostArgs in(count, args);
  // Both flags count as true when omitted, so a host that passes only the leading arguments gets
  // them switched on.
  CHostResult(result).Logical(unit->OpenFile(in.Text(1), in.Text(2), in.Logical(3, true), in.Logical(4, true)));
}

void vexellib_fnVexelSaveFile(SHostArg* result, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  if (unit == nullptr) return;
  CHostResult(result).Logical(unit->SaveFile(CHostArgs(count, args).Text(1)));
}

void vexellib_fnVexelNewFile(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->NewFile();
}

void vexellib_fnVexelSaveAs(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SaveAs(CHostArgs(count, args).Text(1));
}

void vexellib_fnVexelSaveAsText(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Logical(unit->SaveAsText(CHostArgs(count, args).Text(1)));
}

// The account serves this upload only: the server stays for "FTP:" opens,
// the login does not.
void vexellib_fnVexelSaveToFtp(SHostArg* result, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  if (unit == nullptr) return;
  const CHostArgs in(count, args);
  // SaveToFtp is given only the name, so the account must be stored in the unit first. An omitted
  // user becomes "anonymous", the customary login for public FTP servers.
  unit->SetFtpAccount(in.Text(1), in.Text(2, "anonymous"), in.Text(3));
  // The outcome is kept in a local so that the login is cleared after a failed upload too, before
  // the host is answered.
  const bool uploaded = unit->SaveToFtp(in.Text(4));
  // The server is read back from the unit and stored again with an empty user and password.
  unit->SetFtpAccount(unit->GetFtpAccount().server, std::string(), std::string());
  CHostResult(result).Logical(uploaded);
}

void vexellib_fnVexelSaveToTmpFile(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Text(unit->SaveToTempFolder(CHostArgs(count, args).Text(1)));
}

void vexellib_fnVexelGetFileBinary(SHostArg* result, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  if (unit == nullptr) return;
  // No value leaves the result unwritten, which differs from an empty vector: that one is answered
  // as binary data of length 0.
  if (const std::optional<std::vector<uint8_t>> bytes = unit->GetFileBinary()) CHostResult(result).Bytes(*bytes);
}

void vexellib_fnVexelSetFileBinary(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Text(unit->SetFileBinary(CHostArgs(count, args).Bytes(1)));
}

void vexellib_fnVexelProtectDocument(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->ProtectDocument();
}

void vexellib_fnVexelSetModifiedFlg(SHostArg*, int32_t count, SHostArg* args) {
  // Goes straight to the document data. An omitted flag counts as false and clears the modified
  // mark.
  if (CUnitWnd* unit = UnitOf(count, args)) unit->GetDocData()->SetModified(CHostArgs(count, args).Logical(1, false) ? 1 : 0);
}

void vexellib_fnVexelSetDocProtectType(SHostArg* result, int32_t count, SHostArg* args) {
  // An omitted type is passed on as -1 and not filtered here; the unit decides, and its answer
  // goes to the host unchanged.
  if (CUnitWnd* unit = UnitOf(count, args))
    CHostResult(result).Logical(unit->SetDocProtectType(CHostArgs(count, args).Short(1, -1)));
}

void vexellib_fnVexelIsModified(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Logical(unit->GetDocData()->IsModified() != 0);
}

void vexellib_fnVexelGetPathName(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Text(unit->GetDocData()->GetPathName());
}

void vexellib_fnVexelGetDispScale(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Int(unit->GetDispScale());
}

void vexellib_fnVexelSetDispScale(SHostArg*, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  const CHostArgs in(count, args);
  // The scale is set only when the host really gave one. Without this test an omitted argument
  // would be applied as a scale of 0.
  if (unit != nullptr && in.IsGiven(1)) unit->SetDispScale(in.Int(1, 0));
}

// The record declares no result; the logical is there for hosts that read
// it, which mark a report printed only when the job went through.
void vexellib_fnVexelPrint(SHostArg* result, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  // Written even without a unit, so a host that reads the result finds false and not a leftover
  // value. The null test comes first and keeps Print from being called in that case. An omitted
  // flag is false.
  CHostResult(result).Logical(unit != nullptr && unit->Print(CHostArgs(count, args).Logical(1, false)));
}

void vexellib_fnVexelPrintPreview(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->PrintPreview();
}

void vexellib_fnVexelPrintSetup(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->PrintSetup();
}

void vexellib_fnVexelSetPrintOrient(SHostArg*, int32_t count, SHostArg* args) {
  // An omitted orientation counts as true, unlike the flags of printing and of the modified mark,
  // which default to false.
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SetPrintOrient(CHostArgs(count, args).Logical(1, true));
}

}  // namespace

void RegisterUnitCommands(CCommandRegistry& registry) {
  // The edit commands go into the same registry, so a caller needs only this one function for both
  // sets.
  RegisterUnitEditCommands(registry);
  registry.Add<vexellib_fnVexelOpenFile>(kOpenFile);
  registry.Add<vexellib_fnVexelSaveFile>(kSaveFile);
  registry.Add<vexellib_fnVexelNewFile>(kNewFile);
  registry.Add<vexellib_fnVexelSaveAs>(kSaveAs);
  registry.Add<vexellib_fnVexelSaveAsText>(kSaveAsText);
  registry.Add<vexellib_fnVexelSaveToFtp>(kSaveToFtp);
  registry.Add<vexellib_fnVexelSaveToTmpFile>(kSaveToTmpFile);
  registry.Add<vexellib_fnVexelGetFileBinary>(kGetFileBin);
  registry.Add<vexellib_fnVexelSetFileBinary>(kSetFileBin);
  registry.Add<vexellib_fnVexelProtectDocument>(kProtectDocument);
  registry.Add<vexellib_fnVexelSetModifiedFlg>(kSetModifiedFlag);
  registry.Add<vexellib_fnVexelIsModified>(kIsModified);
  registry.Add<vexellib_fnVexelGetPathName>(kGetPathName);
  registry.Add<vexellib_fnVexelSetDocProtectType>(kSetDocProtectType);
  registry.Add<vexellib_fnVexelGetDispScale>(kGetDispScale);
  registry.Add<vexellib_fnVexelSetDispScale>(kSetDispScale);
  registry.Add<vexellib_fnVexelPrint>(kPrint);
  registry.Add<vexellib_fnVexelPrintPreview>(kPrintPreview);
  registry.Add<vexellib_fnVexelPrintSetup>(kPrintSetup);
  registry.Add<vexellib_fnVexelSetPrintOrient>(kSetPrintOrient);
}
