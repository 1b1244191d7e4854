/*
 * Installs the platform's user-interface runner, then its Qt font metrics provider.
 */
#include "platform/PlatformComposition.h"

#include "platform/FontMetricsProvider.h"
#include "platform/UiRunner.h"

void ComposePlatform() {
  SetUiRunner(&PlatformUiRunner());
  SetFontMetricsProvider(CreateQtFontMetricsProvider());
}
