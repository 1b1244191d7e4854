#pragma once
// The seals' dialogs, as the seal services ask for them: the seal-password
// prompt and the seal dialog.

#include "graphics/SealServices.h"

class CSealDialogs final : public ISealUi {
 public:
  bool AskSealPassword(const std::string& expected, int number) override;
  void RunSealDialog(CViewServices* view, CSeal& seal, const SSealDialogValues& values) override;
};

// Fills the seal services' user-interface slot; the composition step installs them.
void InstallSealDialogs(SSealServices& services);
