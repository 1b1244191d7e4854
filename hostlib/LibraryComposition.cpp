#include "hostlib/LibraryComposition.h"

#include "dialogs/DialogComposition.h"
#include "hostlib/ExtensionChannel.h"

void ComposeLibrary() {
  // The view installs nothing of its own; the host interface its extension
  // channel's handler.
  static const bool composed = [] {
    ComposeDialogs();
    SetExtensionHandler(&RunUnitExtension);
    return true;
  }();
  (void)composed;
}
