/*
 * Copies the upper services once ComposePlatform has run, fills in the text slots and installs the
 * copy.
 */
#include "text/TextComposition.h"

#include "model/UpperServices.h"
#include "platform/PlatformComposition.h"
#include "text/TextEngine.h"

void ComposeTextEngine() {
  ComposePlatform();
  SUpperServices services = UpperServices();
  InstallTextEngine(services);
  InstallUpperServices(services);
}
