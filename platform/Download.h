#pragma once
// Fetching a file over HTTP into a new local file, and a private temporary
// folder to receive it. Whatever arrives is only ever read as data.

#include <cstddef>
#include <string>
#include <vector>

struct SDownloadLimits {
  // Bigger answers are refused and their file removed.
  size_t maxBytes = size_t(64) << 20;
  long timeoutSeconds = 60;
};

// Downloads an http or https address into a file that must not exist yet
// (an existing file is never written over). Answers "" on success,
// "文件打不开或不存在！" when the address cannot be opened, "文件不存在！" for
// a not-found answer, else the network or file error's text; on failure the
// new file is removed again.
std::string DownloadUrlToFile(const std::string& url, const std::string& localPath,
                              const SDownloadLimits& limits = SDownloadLimits());

// A folder of its own under the system's temporary folder, readable only by
// this user; the files it named and the folder go with it, nothing else.
// Paths are GB2312 text, as everywhere above the platform.
class CPrivateTempFolder {
 public:
  CPrivateTempFolder();
  ~CPrivateTempFolder();
  CPrivateTempFolder(const CPrivateTempFolder&) = delete;
  CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;

  // False when no folder could be made.
  bool IsValid() const { return !m_strPath.empty(); }
  const std::string& GetPath() const { return m_strPath; }
  // A path inside the folder under a name the caller chooses (no folder
  // separators), taken away with the folder.
  std::string NewFilePath(const std::string& name);

 private:
  std::string m_strPath;
  std::vector<std::string> m_files;
};
