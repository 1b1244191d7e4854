#include "hostlib/HostRecords.h"
#include "hostlib/LibraryDescriptor.h"
#include "platform/UiRunner.h"

// Composed first, so that the composition's own runner never replaces the
// one installed here.
extern "C" __attribute__((visibility("default"))) void* VexelSwapUiRunner(void* runner) {
  StartLibrary();
  UiRunner* installed = runner != nullptr ? static_cast<UiRunner*>(runner) : &PlatformUiRunner();
  return SetUiRunner(installed);
}
