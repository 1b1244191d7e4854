/*
 * Opens a support library, asks it for its descriptor and, once the checks pass, keeps the
 * descriptor, its model and the call plans for the accessors. Load does the opening and passes the
 * descriptor to Use, which also takes one already in memory. The members are set after the last
 * check, so a refused library leaves the object as it was.
 */
#include "korvel/SupportLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <utility>

namespace {

// The minor version counts only when the majors are equal: a host 3.8 satisfies 3.8 and 2.9, but
// not 3.9 or 4.0.
bool Satisfies(const int32_t (&have)[2], int32_t major, int32_t minor) {
  return major < have[0] || (major == have[0] && minor <= have[1]);
}

}  // namespace

std::string CSupportLibrary::Use(const SLibInfo& info, PFN_NOTIFY_HOST hostNotify) {
  SLibraryModel model;
  if (info.m_dwLibFormatVer != kDescriptorFormat) return "has a descriptor of another format";
  if (info.m_szGuid == nullptr || std::strcmp(info.m_szGuid, kLibraryIdentity) != 0) return "is not the editor library";
  if (!Satisfies(kHostVersion, info.m_nRqSysMajorVer, info.m_nRqSysMinorVer) ||
      !Satisfies(kHostCoreVersion, info.m_nRqSysKrnlLibMajorVer, info.m_nRqSysKrnlLibMinorVer))
    return "needs host " + std::to_string(info.m_nRqSysMajorVer) + "." + std::to_string(info.m_nRqSysMinorVer) +
           " and core " + std::to_string(info.m_nRqSysKrnlLibMajorVer) + "." +
           std::to_string(info.m_nRqSysKrnlLibMinorVer) + "; this host is " + std::to_string(kHostVersion[0]) + "." +
           std::to_string(kHostVersion[1]);
  if (info.m_pfnNotify == nullptr) return "has no notify function";
  if (std::string failure = ReadLibraryModel(info, model); !failure.empty()) return "has a descriptor whose " + failure;
  // The descriptor is kept by address, not copied, so it must outlive this object's use of it.
  m_pInfo = &info;
  m_model = std::move(model);
  m_plans = PlanCalls(info, m_model);
  info.m_pfnNotify(kLibSetHostNotify, reinterpret_cast<intptr_t>(hostNotify), 0);
  return {};
}

std::string CSupportLibrary::Load(const std::string& path, PFN_NOTIFY_HOST hostNotify) {
  // RTLD_NOW resolves the functions here, so a missing one fails the load instead of a later call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::string("cannot load ") + path + ": " + dlerror();
  auto getInfo = reinterpret_cast<PFN_GET_LIB_INFO>(dlsym(handle, kGetLibInfoName));
  if (getInfo == nullptr) return path + " has no " + kGetLibInfoName;
  const SLibInfo* info = getInfo();
  if (info == nullptr) return path + " has no descriptor";
  if (std::string failure = Use(*info, hostNotify); !failure.empty()) return path + " " + failure;
  return std::string();
}

// The window unit is taken to be the descriptor's first type. Before a library is accepted the
// answer is null.
void* CSupportLibrary::UnitInterface(int32_t code) const {
  if (m_pInfo == nullptr || m_pInfo->m_nDataTypeCount < 1 || m_pInfo->m_pDataType == nullptr) return nullptr;
  const PFN_GET_INTERFACE getInterface = m_pInfo->m_pDataType[0].m_pfnGetInterface;
  return getInterface != nullptr ? getInterface(code) : nullptr;
}
