#pragma once
// Transfers over HTTP and FTP, and a private temporary folder to receive
// them. Whatever arrives is only ever read as data. Every transfer is
// bounded by SDownloadLimits; none follows an address to another scheme;
// credentials travel apart from the address and never reach a text this
// file answers.

#include <cstddef>
#include <string>
#include <vector>

struct SDownloadLimits {
  // Bigger answers are refused and their file removed.
  size_t maxBytes = size_t(64) << 20;
  long connectTimeoutSeconds = 15;
  long timeoutSeconds = 120;
  // A transfer slower than this for the whole window is given up.
  long lowSpeedBytesPerSecond = 1024;
  long lowSpeedSeconds = 30;
};

// Downloads an http or https address into a file that must not exist yet
// (an existing file is never written over). Only a 2xx answer, after at most
// five redirects within http and https, succeeds. Answers "" on success,
// "文件不存在！" for a 2xx page titled as not found, "生成临时文件失败！" when the
// local file cannot be made or written, and "文件打不开或不存在！" for every
// other failure (another status, no server, past a limit). On failure the
// file is removed again.
std::string DownloadUrlToFile(const std::string& url, const std::string& localPath,
                              const SDownloadLimits& limits = SDownloadLimits());

// ---- HTTP exchanges ----

enum class HttpOutcome {
  kOk,
  // Not http or https, no server, another status than 2xx, past a limit.
  kFailed,
  // The file to send cannot be read.
  kNoBodyFile,
  // The file to receive cannot be made or written.
  kLocalFile,
};

struct SHttpRequest {
  std::string url;
  std::string agent;
  // Whole header lines ("Name: value").
  std::vector<std::string> headers;
  bool post = false;
  // A POST sends the text, or the bytes of bodyFile when that is named.
  std::string body;
  std::string bodyFile;
};

// The answer's body in memory.
HttpOutcome HttpExchange(const SHttpRequest& request, std::string& answer,
                         const SDownloadLimits& limits = SDownloadLimits());
// The answer's body into a new file, made only once the first bytes arrive:
// an empty answer leaves no file; a failed one removes what it wrote.
HttpOutcome HttpExchangeToFile(const SHttpRequest& request, const std::string& localPath,
                               const SDownloadLimits& limits = SDownloadLimits());

// Every byte of the text that is not unreserved in an address as %XX.
std::string UrlEncode(const std::string& text);

// ---- FTP ----

struct SFtpAccount {
  // A host name or address, optionally ":port".
  std::string server;
  // Empty logs in as "anonymous".
  std::string user;
  std::string password;
};

enum class FtpOutcome {
  kOk,
  // A server text that is no host, or a path with control bytes.
  kBadName,
  // No connection, or the login was refused.
  kNoConnection,
  // The server refused the command or the transfer broke off.
  kRefused,
  // The local file cannot be made, written or read.
  kLocalFile,
  kTooLarge,
};

// Remote paths are the server's own: "/" separated, absolute when they
// start with "/", else from the login folder. Plain FTP, active mode.
// The local file must not exist yet; on failure it is removed.
FtpOutcome FtpGetFile(const SFtpAccount& account, const std::string& remotePath, const std::string& localPath,
                      const SDownloadLimits& limits = SDownloadLimits());
FtpOutcome FtpPutFile(const SFtpAccount& account, const std::string& localPath, const std::string& remotePath,
                      const SDownloadLimits& limits = SDownloadLimits());
FtpOutcome FtpRename(const SFtpAccount& account, const std::string& from, const std::string& to,
                     const SDownloadLimits& limits = SDownloadLimits());
FtpOutcome FtpDelete(const SFtpAccount& account, const std::string& remotePath,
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
  // A new empty folder inside, taken away whole with the folder (for
  // programs that write files of their own choosing); empty on failure.
  std::string NewSubfolder(const std::string& name);

 private:
  std::string PathFor(const std::string& name) const;

  std::string m_strPath;
  std::vector<std::string> m_files;
  std::vector<std::string> m_folders;
};
