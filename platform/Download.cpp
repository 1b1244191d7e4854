/*
 * Runs HTTP requests and FTP operations through libcurl and hands out paths in a temporary folder
 * that deletes its contents on destruction. Each transfer pairs an SSink, which says where
 * received bytes go and records why receiving stopped, with a CTransfer, which owns the curl
 * handle. The public functions check names and prepare the sink, RunHttp or RunFtp sets the
 * options and performs, and Receive fills the sink meanwhile. The outcome is then worked out from
 * the sink's flags together with curl's code, because curl alone cannot tell a full disk from an
 * oversized answer.
 */
#include "platform/Download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/FileName.h"

namespace {

// 文件打不开或不存在！
constexpr char kCannotOpen[] = "\xCE\xC4\xBC\xFE\xB4\xF2\xB2\xBB\xBF\xAA\xBB\xF2\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
// 文件不存在！
constexpr char kNotFound[] = "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
// 生成临时文件失败！
constexpr char kCannotMakeFile[] = "\xC9\xFA\xB3\xC9\xC1\xD9\xCA\xB1\xCE\xC4\xBC\xFE\xCA\xA7\xB0\xDC\xA3\xA1";
// The titles of not-found pages, looked for in the first block.
constexpr char kNotFoundTitle[] = "<title>\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA";
constexpr std::string_view kNotFoundEnglish = "<title>404 not found";
// Only this much of an answer is kept for the title check, so a title further in goes unnoticed.
constexpr size_t kFirstBlock = 512;
constexpr long kMaxRedirects = 5;
constexpr long kHttpSuccessFirst = 200;
constexpr long kHttpSuccessEnd = 300;

// Where an answer goes: memory, or a file made now or on the first bytes.
struct SSink {
  // When set, the bytes go here and neither the path nor the descriptor is used; whoever sets it
  // keeps the string alive through the transfer.
  std::string* memory = nullptr;
  std::string nativePath;
  // Stays -1 until this sink has created the file itself, so a descriptor also means that the file
  // is ours to delete.
  int fd = -1;
  // Never exceeds maxBytes, since Receive adds to it only after checking the room left.
  size_t written = 0;
  size_t maxBytes = 0;
  std::string firstBlock;
  bool tooLarge = false;
  bool writeFailed = false;
};

bool OpenSinkFile(SSink& sink) {
  // O_EXCL makes the call fail if the name already exists, so nothing is overwritten; the new file
  // is readable and writable by its owner only.
  sink.fd = ::open(sink.nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  return sink.fd >= 0;
}

// Loops because write may take less than asked: of 1000 bytes, 600 may go first and the remaining
// 400 on the next turn. An interrupted call is simply repeated.
bool WriteAll(int fd, const char* data, size_t bytes) {
  for (size_t done = 0; done < bytes;) {
    const ssize_t n = ::write(fd, data + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Curl's write callback. Returning fewer bytes than were passed makes curl abort the transfer, so
// the flag set beforehand is what preserves the reason.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& sink = *static_cast<SSink*>(user);
  const size_t bytes = size * count;
  // Comparing with the room left avoids a sum that could overflow; the subtraction cannot wrap
  // because written stays within maxBytes.
  if (bytes > sink.maxBytes - sink.written) {
    sink.tooLarge = true;
    return 0;
  }
  // The block may fill over several calls: pieces of 300 and 400 bytes contribute 300 and then
  // 212.
  if (sink.firstBlock.size() < kFirstBlock)
    sink.firstBlock.append(data, std::min(bytes, kFirstBlock - sink.firstBlock.size()));
  if (sink.memory != nullptr) {
    sink.memory->append(data, bytes);
  } else if ((sink.fd < 0 && !OpenSinkFile(sink)) || !WriteAll(sink.fd, data, bytes)) {
    sink.writeFailed = true;
    return 0;
  }
  sink.written += bytes;
  return bytes;
}

// Curl's read callback for request bodies and uploads; user points to the descriptor, which must
// outlive the transfer. A return of 0 at end of file tells curl that the data is finished.
size_t Send(char* buffer, size_t size, size_t count, void* user) {
  const int fd = *static_cast<int*>(user);
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size * count);
    if (n >= 0) return size_t(n);
    if (errno != EINTR) return CURL_READFUNC_ABORT;
  }
}

bool IsNotFoundPage(const std::string& block) {
  if (block.find(kNotFoundTitle) != std::string::npos) return true;
  std::string lower = block;
  // Folds ASCII letters only, so bytes of multi-byte text stay as they are whatever the locale.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  });
  return lower.find(kNotFoundEnglish) != std::string::npos;
}

bool HasControlBytes(std::string_view text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // control bytes.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// libcurl's global state is made once, on the first transfer.
void EnsureCurlReady() {
  // A function-local static is initialised once even if several threads arrive together.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

// One easy handle with the limits every transfer shares; curl's own texts
// are never asked for: they may carry the address.
class CTransfer {
 public:
  CTransfer(const SDownloadLimits& limits, SSink& sink) : m_curl(curl_easy_init()) {
    if (m_curl == nullptr) return;
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    // Covers active FTP, where the server connects back to us; this option counts in milliseconds,
    // hence the factor.
    curl_easy_setopt(m_curl, CURLOPT_ACCEPTTIMEOUT_MS, limits.connectTimeoutSeconds * 1000L);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, limits.timeoutSeconds);
    // Together with the next option, gives up on a transfer that stays below this speed for that
    // many seconds.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // Lets curl refuse early when the server announces the size; Receive does the counting when it
    // does not.
    curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &sink);
  }
  ~CTransfer() {
    // Curl does not copy these lists, so they are kept until the transfer is over and freed here.
    curl_slist_free_all(m_headers);
    curl_slist_free_all(m_quote);
    if (m_curl != nullptr) curl_easy_cleanup(m_curl);
  }
  CTransfer(const CTransfer&) = delete;
  CTransfer& operator=(const CTransfer&) = delete;

  CURL* Handle() const { return m_curl; }
  void AddHeader(const std::string& line) { m_headers = curl_slist_append(m_headers, line.c_str()); }
  void AddQuote(const std::string& command) { m_quote = curl_slist_append(m_quote, command.c_str()); }
  // The lists are attached only now, when they are complete, so every AddHeader and AddQuote must
  // come before this call.
  CURLcode Perform() {
    if (m_curl == nullptr) return CURLE_FAILED_INIT;
    if (m_headers != nullptr) curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
    if (m_quote != nullptr) curl_easy_setopt(m_curl, CURLOPT_QUOTE, m_quote);
    return curl_easy_perform(m_curl);
  }
  long Status() const {
    long status = 0;
    if (m_curl != nullptr) curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

 private:
  CURL* m_curl;
  curl_slist* m_headers = nullptr;
  curl_slist* m_quote = nullptr;
};

// ---- HTTP ----

void AddRequestHeaders(CTransfer& transfer, const std::vector<std::string>& headers) {
  // Always the current file, never a cached copy.
  transfer.AddHeader("Cache-Control: no-cache");
  transfer.AddHeader("Pragma: no-cache");
  // A caller's text may hold several lines; each goes as a header of its own.
  for (const std::string& text : headers) {
    size_t start = 0;
    while (start < text.size()) {
      // Either line-end character ends a line, and the last line ends with the text. For "A:
      // 1\r\nB: 2" the cuts fall at 4, 5 and 10; the empty piece between \r and \n is skipped.
      const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
      const std::string line = text.substr(start, end - start);
      if (!line.empty() && !HasControlBytes(line)) transfer.AddHeader(line);
      start = end + 1;
    }
  }
}

HttpOutcome RunHttp(const SHttpRequest& request, SSink& sink, const SDownloadLimits& limits) {
  EnsureCurlReady();
  CTransfer transfer(limits, sink);
  CURL* curl = transfer.Handle();
  if (curl == nullptr) return HttpOutcome::kFailed;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Only the web: no file, ftp or other scheme, also not after a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  if (!request.agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.c_str());
  AddRequestHeaders(transfer, request.headers);

  int bodyFd = -1;
  if (request.post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The body goes at once, without waiting for the server's leave.
    transfer.AddHeader("Expect:");
    if (!request.bodyFile.empty()) {
      bodyFd = ::open(NativeFileName(request.bodyFile).c_str(), O_RDONLY | O_CLOEXEC);
      struct stat info {};
      // Only a regular file has a dependable size, and that size is announced as the body length
      // below.
      if (bodyFd < 0 || ::fstat(bodyFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (bodyFd >= 0) ::close(bodyFd);
        return HttpOutcome::kNoBodyFile;
      }
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, Send);
      curl_easy_setopt(curl, CURLOPT_READDATA, &bodyFd);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(info.st_size));
    } else {
      // Curl keeps this pointer rather than a copy, so request.body must stay unchanged until
      // Perform returns. The explicit size lets the body contain zero bytes.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
  }
  const CURLcode code = transfer.Perform();
  if (bodyFd >= 0) ::close(bodyFd);
  // Checked before curl's code, which would otherwise report a local write failure as a failed
  // transfer.
  if (sink.writeFailed) return HttpOutcome::kLocalFile;
  if (code != CURLE_OK) return HttpOutcome::kFailed;
  const long status = transfer.Status();
  // Redirects have been followed by now, so this is the last answer's status: 204 passes, 404
  // fails even though its body was received.
  return status >= kHttpSuccessFirst && status < kHttpSuccessEnd ? HttpOutcome::kOk : HttpOutcome::kFailed;
}

// A file sink closed and, unless it succeeded, removed.
HttpOutcome FinishFile(SSink& sink, HttpOutcome outcome) {
  // Closing can be the first moment a failed write is reported, so it may turn a success into a
  // local file error.
  if (sink.fd >= 0 && ::close(sink.fd) != 0 && outcome == HttpOutcome::kOk) outcome = HttpOutcome::kLocalFile;
  // With no descriptor the sink created nothing, and whatever exists under that name belongs to
  // someone else and stays.
  if (outcome != HttpOutcome::kOk && sink.fd >= 0) ::unlink(sink.nativePath.c_str());
  sink.fd = -1;
  return outcome;
}

// ---- FTP ----

bool IsServerText(const std::string& server) {
  // The server goes into the URL unescaped, so characters such as '/', '@' or '?' that would shift
  // its parts are refused. The colon and brackets allow a port and IPv6 addresses.
  return !server.empty() && std::all_of(server.begin(), server.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_' || c == ':' || c == '[' || c == ']';
  });
}

// A line break inside a path would end the FTP command early and start another.
bool IsRemotePathText(const std::string& path) { return !path.empty() && !HasControlBytes(path); }

FtpOutcome FtpOutcomeOf(CURLcode code, const SSink& sink) {
  // The sink's flags come first because both cases reach curl as the same write error.
  if (sink.writeFailed) return FtpOutcome::kLocalFile;
  if (sink.tooLarge) return FtpOutcome::kTooLarge;
  switch (code) {
    case CURLE_OK: return FtpOutcome::kOk;
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
      return FtpOutcome::kNoConnection;
    case CURLE_FILESIZE_EXCEEDED: return FtpOutcome::kTooLarge;
    case CURLE_READ_ERROR: return FtpOutcome::kLocalFile;
    default: return FtpOutcome::kRefused;
  }
}

// The session of one FTP operation: the account's login, active mode, the
// path handed to the server as it stands (no folder changes on the way).
FtpOutcome RunFtp(const SFtpAccount& account, const std::string& remotePath, const SDownloadLimits& limits,
                  SSink& sink, const std::vector<std::string>& commands, int uploadFd, curl_off_t uploadSize) {
  if (!IsServerText(account.server)) return FtpOutcome::kBadName;
  EnsureCurlReady();
  CTransfer transfer(limits, sink);
  CURL* curl = transfer.Handle();
  if (curl == nullptr) return FtpOutcome::kNoConnection;
  // Slashes are escaped too, so the path stays one piece: "/a/b" becomes "%2Fa%2Fb", and curl
  // decodes it before sending. An empty path means the login folder.
  const std::string url = "ftp://" + account.server + "/" + UrlEncode(remotePath);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
  // A dash selects active mode with the machine's default address.
  curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  const std::string user = account.user.empty() ? std::string("anonymous") : account.user;
  curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
  for (const std::string& command : commands) transfer.AddQuote(command);
  // The commands run after login, and without this option curl would go on to fetch a listing.
  if (!commands.empty()) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (uploadFd >= 0) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, Send);
    // The address of the parameter is enough, since Perform returns before this function does.
    curl_easy_setopt(curl, CURLOPT_READDATA, &uploadFd);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, uploadSize);
  }
  return FtpOutcomeOf(transfer.Perform(), sink);
}

FtpOutcome RunFtpCommands(const SFtpAccount& account, const std::vector<std::string>& commands,
                          const SDownloadLimits& limits) {
  std::string nothing;
  SSink sink;
  sink.maxBytes = limits.maxBytes;
  // Gives Receive somewhere to put any bytes; with no memory set it would try to create a file
  // with an empty name.
  sink.memory = &nothing;
  // The login folder itself: the commands are all the session does.
  return RunFtp(account, std::string(), limits, sink, commands, -1, 0);
}

}  // namespace

std::string UrlEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // A negative char would index outside the digit table. The byte 0xE9 gives the digits 14 and
    // 9, thus "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

HttpOutcome HttpExchange(const SHttpRequest& request, std::string& answer, const SDownloadLimits& limits) {
  answer.clear();
  SSink sink;
  sink.memory = &answer;
  sink.maxBytes = limits.maxBytes;
  const HttpOutcome outcome = RunHttp(request, sink, limits);
  // Drops a partial body or an error page, so the caller sees text only on success.
  if (outcome != HttpOutcome::kOk) answer.clear();
  return outcome;
}

HttpOutcome HttpExchangeToFile(const SHttpRequest& request, const std::string& localPath,
                               const SDownloadLimits& limits) {
  SSink sink;
  sink.nativePath = NativeFileName(localPath);
  sink.maxBytes = limits.maxBytes;
  // The file is created when the first bytes arrive, so a failed connection leaves none behind. A
  // name already in use shows up then as kLocalFile.
  return FinishFile(sink, RunHttp(request, sink, limits));
}

// Returns an empty string on success and otherwise the message to show.
std::string DownloadUrlToFile(const std::string& url, const std::string& localPath, const SDownloadLimits& limits) {
  SSink sink;
  sink.nativePath = NativeFileName(localPath);
  sink.maxBytes = limits.maxBytes;
  // Made first, so that an existing file is refused before any connection.
  if (!OpenSinkFile(sink)) return kCannotMakeFile;
  SHttpRequest request;
  request.url = url;
  HttpOutcome outcome = RunHttp(request, sink, limits);
  // An error page that came as a success is still no document.
  const bool notFoundPage = outcome == HttpOutcome::kOk && IsNotFoundPage(sink.firstBlock);
  // Must precede FinishFile, which deletes the saved page because the outcome is no longer kOk.
  if (notFoundPage) outcome = HttpOutcome::kFailed;
  switch (FinishFile(sink, outcome)) {
    case HttpOutcome::kOk: return {};
    case HttpOutcome::kLocalFile: return kCannotMakeFile;
    default: return notFoundPage ? kNotFound : kCannotOpen;
  }
}

FtpOutcome FtpGetFile(const SFtpAccount& account, const std::string& remotePath, const std::string& localPath,
                      const SDownloadLimits& limits) {
  if (!IsRemotePathText(remotePath)) return FtpOutcome::kBadName;
  SSink sink;
  sink.nativePath = NativeFileName(localPath);
  sink.maxBytes = limits.maxBytes;
  // Created before connecting, so a name already in use costs no session and the existing file is
  // left alone.
  if (!OpenSinkFile(sink)) return FtpOutcome::kLocalFile;
  const FtpOutcome outcome = RunFtp(account, remotePath, limits, sink, {}, -1, 0);
  const bool closed = ::close(sink.fd) == 0;
  // A partial download or a file that failed to close is removed; curl's own failure takes
  // precedence in the result.
  if (outcome != FtpOutcome::kOk || !closed) ::unlink(sink.nativePath.c_str());
  return outcome == FtpOutcome::kOk && !closed ? FtpOutcome::kLocalFile : outcome;
}

FtpOutcome FtpPutFile(const SFtpAccount& account, const std::string& localPath, const std::string& remotePath,
                      const SDownloadLimits& limits) {
  if (!IsRemotePathText(remotePath)) return FtpOutcome::kBadName;
  const int fd = ::open(NativeFileName(localPath).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    return FtpOutcome::kLocalFile;
  }
  std::string nothing;
  SSink sink;
  sink.maxBytes = limits.maxBytes;
  sink.memory = &nothing;
  // The size measured above is announced to curl as the upload length.
  const FtpOutcome outcome = RunFtp(account, remotePath, limits, sink, {}, fd, curl_off_t(info.st_size));
  ::close(fd);
  return outcome;
}

FtpOutcome FtpRename(const SFtpAccount& account, const std::string& from, const std::string& to,
                     const SDownloadLimits& limits) {
  if (!IsRemotePathText(from) || !IsRemotePathText(to)) return FtpOutcome::kBadName;
  // The order matters: RNFR names the source for the RNTO that follows. If the server refuses the
  // first, curl stops and the second is not sent.
  return RunFtpCommands(account, {"RNFR " + from, "RNTO " + to}, limits);
}

FtpOutcome FtpDelete(const SFtpAccount& account, const std::string& remotePath, const SDownloadLimits& limits) {
  if (!IsRemotePathText(remotePath)) return FtpOutcome::kBadName;
  return RunFtpCommands(account, {"DELE " + remotePath}, limits);
}

// ---- the private folder ----

CPrivateTempFolder::CPrivateTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base != nullptr && base[0] != '\0') ? base : "/tmp";
  pattern += "/vexel-XXXXXX";
  // mkdtemp replaces the six X's and creates the folder for its owner only. On failure the path
  // stays empty, which makes PathFor return nothing and the destructor do nothing.
  if (::mkdtemp(pattern.data()) != nullptr) m_strPath = FileNameFromNative(pattern);
}

CPrivateTempFolder::~CPrivateTempFolder() {
  if (m_strPath.empty()) return;
  // Only registered names are removed. rmdir at the end succeeds only on an empty folder, so
  // anything else put there survives along with the folder.
  for (const std::string& file : m_files) ::unlink(NativeFileName(file).c_str());
  std::error_code ignored;
  // The error_code overload reports failures without throwing a filesystem error out of the
  // destructor.
  for (const std::string& folder : m_folders) std::filesystem::remove_all(NativeFileName(folder), ignored);
  ::rmdir(NativeFileName(m_strPath).c_str());
}

std::string CPrivateTempFolder::PathFor(const std::string& name) const {
  // The name must be a single component, so the result lies directly inside the folder.
  if (m_strPath.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return {};
  return m_strPath + "/" + name;
}

std::string CPrivateTempFolder::NewFilePath(const std::string& name) {
  std::string path = PathFor(name);
  if (path.empty()) return {};
  // Only registers the path for deletion and creates no file, which suits the functions here that
  // insist on a new name. Asking twice returns the same path, listed once.
  if (std::find(m_files.begin(), m_files.end(), path) == m_files.end()) m_files.push_back(path);
  return path;
}

std::string CPrivateTempFolder::NewSubfolder(const std::string& name) {
  const std::string path = PathFor(name);
  // Unlike NewFilePath this creates the entry at once, so a second call with the same name returns
  // an empty string.
  if (path.empty() || ::mkdir(NativeFileName(path).c_str(), S_IRWXU) != 0) return {};
  m_folders.push_back(path);
  return path;
}
