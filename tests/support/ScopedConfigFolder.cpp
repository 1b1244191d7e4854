#include "tests/support/ScopedConfigFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/Profile.h"

CScopedConfigFolder::CScopedConfigFolder() : m_previous(ConfigFolder()) {
  // A folder of its own, so that tests running at the same time never share one.
  std::string pattern = (std::filesystem::temp_directory_path() / "vexel-config-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a configuration folder from " << pattern;
    return;
  }
  m_path = pattern;
  SetConfigFolder(m_path);
}

CScopedConfigFolder::~CScopedConfigFolder() {
  SetConfigFolder(m_previous);
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}
