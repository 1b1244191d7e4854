#pragma once
// Installs a set of upper services for its lifetime (a test's fakes) and puts
// the previous set back.

#include "model/UpperServices.h"

class CScopedUpperServices {
 public:
  explicit CScopedUpperServices(const SUpperServices& services) : m_previous(UpperServices()) {
    InstallUpperServices(services);
  }
  ~CScopedUpperServices() { InstallUpperServices(m_previous); }
  CScopedUpperServices(const CScopedUpperServices&) = delete;
  CScopedUpperServices& operator=(const CScopedUpperServices&) = delete;

 private:
  SUpperServices m_previous;
};
