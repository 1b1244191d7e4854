#pragma once
// A support library as the host loads it: the shared object, its descriptor
// and its command functions. The library calls the host back through one
// notify function, which the host hands it right after loading.

#include <string>

#include <vector>

#include "hostlib/HostRecords.h"
#include "korvel/CallPlan.h"
#include "korvel/LibraryModel.h"

// The host's own version and that of its core library, which a library's
// descriptor may require at least.
inline constexpr int32_t kHostVersion[2] = {3, 8};
inline constexpr int32_t kHostCoreVersion[2] = {3, 8};

class CSupportLibrary {
 public:
  CSupportLibrary() = default;
  // The library stays loaded: windows and statics of it may outlive this.
  ~CSupportLibrary() = default;
  CSupportLibrary(const CSupportLibrary&) = delete;
  CSupportLibrary& operator=(const CSupportLibrary&) = delete;

  // Loads the shared object, reads its descriptor and checks the format,
  // the identity, the host versions it requires and its records; an empty
  // text on success, else what went wrong.
  std::string Load(const std::string& path, PFN_NOTIFY_HOST hostNotify);
  // The same checks of a descriptor already in memory, which is then used
  // as the loaded library's.
  std::string Use(const SLibInfo& info, PFN_NOTIFY_HOST hostNotify);

  const SLibInfo& Info() const { return *m_pInfo; }
  const SLibraryModel& Model() const { return m_model; }
  // Command n's function; null when the library has none.
  PFN_HOST_COMMAND Command(int index) const {
    const SCallPlan* plan = Plan(index);
    return plan != nullptr ? plan->function : nullptr;
  }
  // How command n's calls are laid out; null when the library has no such
  // function.
  const SCallPlan* Plan(int index) const {
    if (index < 0 || size_t(index) >= m_plans.size() || m_plans[size_t(index)].function == nullptr) return nullptr;
    return &m_plans[size_t(index)];
  }
  // The window-unit type's interface routine for a code; null when none.
  void* UnitInterface(int32_t code) const;

 private:
  const SLibInfo* m_pInfo = nullptr;
  SLibraryModel m_model;
  std::vector<SCallPlan> m_plans;  // by the model's commands
};
