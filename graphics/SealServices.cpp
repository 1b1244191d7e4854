/*
 * Holds the process-wide seal services and wraps two of them, drawing numbers from the system when
 * no source is installed and making no shape when no factory is.
 */
#include "graphics/SealServices.h"

#include <sys/random.h>

#include <cstdint>

#include "model/FilledObj.h"

namespace {
SSealServices g_services;
constexpr int kNumberMask = 0x7FFF;
}  // namespace

void InstallSealServices(const SSealServices& services) { g_services = services; }

const SSealServices& SealServices() { return g_services; }

int MakeAntiForgeryNumber() {
  // An installed source is used as it answers, without the mask or the test for 0.
  if (g_services.numbers != nullptr) return g_services.numbers();
  // Drawing again on 0 keeps 1..32767 uniform.
  for (;;) {
    uint16_t value = 0;
    // A failed or short read is simply tried again, so this waits for random bytes and reports no
    // error.
    if (getrandom(&value, sizeof value, 0) != ssize_t(sizeof value)) continue;
    const int number = value & kNumberMask;
    if (number != 0) return number;
  }
}

std::unique_ptr<CFilledObj> MakeSealShape(SealShape shape, const CRect& rect) {
  if (g_services.shapes == nullptr) return nullptr;
  return g_services.shapes->MakeSealShape(shape, rect);
}
