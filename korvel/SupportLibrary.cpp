#include "korvel/SupportLibrary.h"

#include <dlfcn.h>

#include <cstring>

std::string CSupportLibrary::Load(const std::string& path, PFN_NOTIFY_HOST hostNotify) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::string("cannot load ") + path + ": " + dlerror();
  auto getInfo = reinterpret_cast<PFN_GET_LIB_INFO>(dlsym(handle, kGetLibInfoName));
  if (getInfo == nullptr) return path + " has no " + kGetLibInfoName;
  const SLibInfo* info = getInfo();
  if (info == nullptr || info->m_dwLibFormatVer != kDescriptorFormat)
    return path + " has a descriptor of another format";
  if (info->m_szGuid == nullptr || std::strcmp(info->m_szGuid, kLibraryIdentity) != 0)
    return path + " is not the editor library";
  if (info->m_pfnNotify == nullptr) return path + " has no notify function";
  m_pInfo = info;
  info->m_pfnNotify(kLibSetHostNotify, reinterpret_cast<intptr_t>(hostNotify), 0);
  return std::string();
}

PFN_HOST_COMMAND CSupportLibrary::Command(int index) const {
  if (m_pInfo == nullptr || m_pInfo->m_pCmdsFunc == nullptr || index < 0 || index >= m_pInfo->m_nCmdCount)
    return nullptr;
  return m_pInfo->m_pCmdsFunc[index];
}

void* CSupportLibrary::UnitInterface(int32_t code) const {
  if (m_pInfo == nullptr || m_pInfo->m_nDataTypeCount < 1 || m_pInfo->m_pDataType == nullptr) return nullptr;
  const PFN_GET_INTERFACE getInterface = m_pInfo->m_pDataType[0].m_pfnGetInterface;
  return getInterface != nullptr ? getInterface(code) : nullptr;
}
