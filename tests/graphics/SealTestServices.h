#pragma once
// Test doubles for the seals' services: a number source that counts and a
// seal UI answering as queued; the ring and star stay the composed shapes.
// Installed for the fixture's lifetime.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "graphics/SealDialogValues.h"
#include "graphics/SealServices.h"

class CTestSealServices final : public ISealUi {
 public:
  CTestSealServices() : m_previous(SealServices()) {
    s_next = 1;
    InstallSealServices({m_previous.shapes, this, &NextNumber});
  }
  ~CTestSealServices() {
    InstallSealServices(m_previous);
    EXPECT_TRUE(passwordAnswers.empty()) << "an answer was not used";
  }

  bool AskSealPassword(const std::string& expected, int number) override {
    asked.push_back({expected, number});
    EXPECT_FALSE(passwordAnswers.empty()) << "an unexpected seal-password prompt";
    if (passwordAnswers.empty()) return false;
    const bool ok = passwordAnswers.front();
    passwordAnswers.pop_front();
    return ok;
  }
  void RunSealDialog(CViewServices* view, CSeal& seal, const SSealDialogValues& values) override {
    dialogs.push_back(values);
    if (onDialog) onDialog(view, seal);
  }
  // What the user changes in the dialog; nothing when unset.
  std::function<void(CViewServices*, CSeal&)> onDialog;

  struct SAsked {
    std::string expected;
    int number;
  };
  std::deque<bool> passwordAnswers;
  std::vector<SAsked> asked;
  std::vector<SSealDialogValues> dialogs;

 private:
  static int NextNumber() { return s_next++; }
  static inline int s_next = 1;
  SSealServices m_previous;
};
