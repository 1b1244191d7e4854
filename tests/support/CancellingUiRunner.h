#pragma once
// A user who cancels every message box and dialog, for feeding readers
// damaged input that may turn into a newer version or a password prompt.
// Installed for its lifetime.

#include "platform/MessageBox.h"
#include "platform/UiRunner.h"

class CCancellingUiRunner final : public UiRunner {
 public:
  CCancellingUiRunner() : m_previous(SetUiRunner(this)) {}
  ~CCancellingUiRunner() override { SetUiRunner(m_previous); }
  CCancellingUiRunner(const CCancellingUiRunner&) = delete;
  CCancellingUiRunner& operator=(const CCancellingUiRunner&) = delete;

  int ShowMessage(const std::string&, const std::string&, unsigned) override { return IDCANCEL; }
  int RunModal(CDialog&) override { return IDCANCEL; }

 private:
  UiRunner* m_previous;
};
