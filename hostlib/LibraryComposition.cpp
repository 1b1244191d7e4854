#include "hostlib/LibraryComposition.h"

#include "dialogs/DialogComposition.h"

void ComposeLibrary() {
  // The view and the host interface install nothing of their own.
  static const bool composed = [] {
    ComposeDialogs();
    return true;
  }();
  (void)composed;
}
