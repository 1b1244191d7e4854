// Auto commands as documents carry them: any text checked, then run, then
// run piece by piece as a button runs its list. The user agrees to every
// question; the run traps if the desktop is ever asked for anything but a
// web or mail address, or the frame for anything but a document.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "graphics/AutoCommandParse.h"
#include "model/UpperServices.h"
#include "tests/support/AutoCommandHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  static CAutoCommandHarness harness(
      [](const std::string& url) {
        if (!IsDesktopSafeAddress(url)) __builtin_trap();
      },
      [](const std::string& path) {
        if (!IsDocumentPath(path)) __builtin_trap();
      });
  harness.Document().SetPathName(FuzzTempFolder() + "/report.vxf");
  const std::string text(reinterpret_cast<const char*>(data), size);
  RunAutoCommand(&harness, text, 1);
  RunAutoCommand(&harness, text, 0);
  for (const std::string& command : SplitAutoCommands(text)) RunAutoCommand(&harness, command, 0);
  return 0;
}
