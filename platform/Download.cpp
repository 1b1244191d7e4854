#include "platform/Download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/FileName.h"

namespace {

// 文件打不开或不存在！
constexpr char kCannotOpen[] = "\xCE\xC4\xBC\xFE\xB4\xF2\xB2\xBB\xBF\xAA\xBB\xF2\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
// 文件不存在！
constexpr char kNotFound[] = "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
// The titles of not-found pages, looked for in the first block.
constexpr char kNotFoundTitle[] = "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA";
constexpr std::string_view kNotFoundEnglish = "404 not found";
constexpr size_t kFirstBlock = 512;
constexpr long kHttpNotFound = 404;
constexpr long kHttpGone = 410;
constexpr long kHttpErrorFirst = 400;
constexpr long kMaxRedirects = 5;
constexpr long kConnectTimeoutSeconds = 15;

struct SReceiver {
  int fd = -1;
  size_t written = 0;
  size_t maxBytes = 0;
  std::string firstBlock;
  bool tooLarge = false;
  bool writeFailed = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& receiver = *static_cast<SReceiver*>(user);
  const size_t bytes = size * count;
  if (receiver.written + bytes > receiver.maxBytes) {
    receiver.tooLarge = true;
    return 0;
  }
  if (receiver.firstBlock.size() < kFirstBlock)
    receiver.firstBlock.append(data, std::min(bytes, kFirstBlock - receiver.firstBlock.size()));
  for (size_t done = 0; done < bytes;) {
    const ssize_t n = ::write(receiver.fd, data + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      receiver.writeFailed = true;
      return 0;
    }
    done += size_t(n);
  }
  receiver.written += bytes;
  return bytes;
}

bool IsNotFoundPage(const std::string& block) {
  if (block.find(kNotFoundTitle) != std::string::npos) return true;
  std::string lower = block;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  });
  return lower.find(kNotFoundEnglish) != std::string::npos;
}

// libcurl's global state is made once, on the first download.
void EnsureCurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

std::string Transfer(const std::string& url, SReceiver& receiver, long timeoutSeconds) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return kCannotOpen;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Only the web: no file, ftp or other scheme, also not after a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds, kConnectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(receiver.maxBytes));
  // Always the current file, never a cached copy.
  static const char* const kNoCache[] = {"Cache-Control: no-cache", "Pragma: no-cache"};
  curl_slist* headers = nullptr;
  for (const char* header : kNoCache) headers = curl_slist_append(headers, header);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "download larger than the limit";
  if (receiver.writeFailed) return std::string("cannot write the file: ") + std::strerror(errno);
  switch (code) {
    case CURLE_OK: break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return kCannotOpen;
    default:
      return error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(code));
  }
  if (status == kHttpNotFound || status == kHttpGone || IsNotFoundPage(receiver.firstBlock)) return kNotFound;
  if (status >= kHttpErrorFirst) return kCannotOpen;
  return {};
}

}  // namespace

std::string DownloadUrlToFile(const std::string& url, const std::string& localPath, const SDownloadLimits& limits) {
  EnsureCurlReady();
  const std::string native = NativeFileName(localPath);
  SReceiver receiver;
  receiver.maxBytes = limits.maxBytes;
  receiver.fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (receiver.fd < 0) return std::string("cannot create the file: ") + std::strerror(errno);
  std::string result = Transfer(url, receiver, limits.timeoutSeconds);
  if (::close(receiver.fd) != 0 && result.empty()) result = std::string("cannot write the file: ") + std::strerror(errno);
  if (!result.empty()) ::unlink(native.c_str());
  return result;
}

// ---- the private folder ----

CPrivateTempFolder::CPrivateTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base != nullptr && base[0] != '\0') ? base : "/tmp";
  pattern += "/vexel-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) m_strPath = FileNameFromNative(pattern);
}

CPrivateTempFolder::~CPrivateTempFolder() {
  if (m_strPath.empty()) return;
  for (const std::string& file : m_files) ::unlink(NativeFileName(file).c_str());
  ::rmdir(NativeFileName(m_strPath).c_str());
}

std::string CPrivateTempFolder::NewFilePath(const std::string& name) {
  if (m_strPath.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return {};
  std::string path = m_strPath + "/" + name;
  m_files.push_back(path);
  return path;
}
