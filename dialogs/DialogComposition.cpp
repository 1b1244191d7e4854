/*
 * Sets up the tables first, then registers the dialogs with the layers that show them.
 */
#include "dialogs/DialogComposition.h"

#include "dialogs/ChartDialogs.h"
#include "dialogs/DocumentDialogs.h"
#include "dialogs/SealDialogs.h"
#include "graphics/SealServices.h"
#include "model/UpperServices.h"
#include "table/TableComposition.h"

void ComposeDialogs() {
  ComposeTables();
  // Starts from the current set, so the slots that InstallDialogs leaves alone keep their values.
  SUpperServices services = UpperServices();
  InstallDialogs(services);
  InstallUpperServices(services);
  SSealServices seals = SealServices();
  InstallSealDialogs(seals);
  InstallSealServices(seals);
  InstallChartDialogs();
}
