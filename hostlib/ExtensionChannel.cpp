/*
 * Carries a host's extension calls to one installed handler and also supplies the handler that
 * applies them to a window unit. RunExtension turns the host's integer back into the call record,
 * and RunUnitExtension finds the unit and picks the setting by operation code. SetExtensionHandler
 * must run first, or each call is answered with 0.
 */
#include "hostlib/ExtensionChannel.h"

#include <algorithm>
#include <string>

#include "hostlib/FieldRequestTexts.h"
#include "hostlib/HostCalls.h"
#include "hostlib/UnitWnd.h"
#include "text/TextEditor.h"

namespace {

// The one handler shared by setting and running; being local to the function, it is ready even for
// a caller that runs during static initialisation.
PFN_EXTENSION_HANDLER& Handler() {
  static PFN_EXTENSION_HANDLER handler = nullptr;
  return handler;
}

// The largest first indent a paragraph break gives.
constexpr int kMaxParagraphBreakValue = 10;

// The slot holds a text's address as an integer; null reads as an empty text.
std::string TextArg(const SHostExtensionCall& call, int index) {
  const auto* text = reinterpret_cast<const char*>(call.m_args[index]);
  return text != nullptr ? std::string(text) : std::string();
}

CUnitWnd* UnitOf(const SHostExtensionCall& call) {
  SHostArg ids{};
  // Packs both ids as a command's argument 0 carries them, window low and unit high: window 5 of
  // unit 2 gives 0x0000000200000005. The casts to uint32_t keep a negative window id from
  // overwriting the unit's half.
  ids.m_int64 = int64_t(uint32_t(call.m_nWindowId)) | (int64_t(uint32_t(call.m_nUnitId)) << 32);
  return FindUnitWnd(ids);
}

}  // namespace

void SetExtensionHandler(PFN_EXTENSION_HANDLER handler) { Handler() = handler; }

intptr_t RunExtension(intptr_t call) {
  if (call == 0 || Handler() == nullptr) return 0;
  return Handler()(*reinterpret_cast<const SHostExtensionCall*>(call));
}

intptr_t RunUnitExtension(const SHostExtensionCall& call) {
  // Looked up before the switch, so even the library-wide settings need a unit that exists.
  CUnitWnd* unit = UnitOf(call);
  if (unit == nullptr) return 0;
  switch (call.m_nOperation) {
    case kExtSetFtpAccount: unit->SetFtpAccount(TextArg(call, 0), TextArg(call, 1), TextArg(call, 2)); return 1;
    case kExtSetRemoteServer: unit->SetRemoteServer(TextArg(call, 0)); return 1;
    case kExtSetRecordCondition: return SetFieldRequestCondition(TextArg(call, 0)) ? 1 : 0;
    case kExtSetParagraphBreak:
      // Capped before narrowing: 40000 becomes 10, while narrowing first would make it negative.
      SetParagraphBreakIndent(int16_t(std::min<intptr_t>(call.m_args[0], kMaxParagraphBreakValue)));
      return 1;
    case kExtGetParagraphBreak: return GetParagraphBreakIndent();
    case kExtSetPictureColor: unit->SetPictureColor(int32_t(call.m_args[0])); return 1;
    case kExtSetRecalcSuspended: unit->SetRecalcSuspended(call.m_args[0] != 0); return 1;
    case kExtIsRecalcSuspended: return unit->IsRecalcSuspended() ? 1 : 0;
    case kExtSetNamedValue: return unit->SetNamedValue(TextArg(call, 0), TextArg(call, 1)) ? 1 : 0;
    case kExtGetNamedValue:
      // The text's address travels back as an integer, so the host gets a clone and not the unit's
      // own string.
      return reinterpret_cast<intptr_t>(CloneHostText(unit->GetNamedValue(TextArg(call, 0))));
    default: return 0;
  }
}
