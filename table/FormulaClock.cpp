/*
 * Reads the system clock anew on each call and gives it as local time through one shared,
 * stateless object.
 */
#include "table/FormulaClock.h"

namespace {
class CSystemFormulaClock final : public IFormulaClock {
 public:
  std::tm LocalNow() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  }
};
}  // namespace

const IFormulaClock& SystemFormulaClock() {
  static const CSystemFormulaClock clock;
  return clock;
}
