#pragma once
// Points the profile at a private, empty folder for a test's duration, and
// gives the folder in force before back afterwards, so that no test leaves
// its profile to the next.

#include <string>

class CScopedConfigFolder {
 public:
  CScopedConfigFolder();
  ~CScopedConfigFolder();
  CScopedConfigFolder(const CScopedConfigFolder&) = delete;
  CScopedConfigFolder& operator=(const CScopedConfigFolder&) = delete;

  // The private folder, without a trailing '/'.
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  std::string m_previous;
};
