/*
 * Fetches HTTP and FTP documents into a private folder and uploads files to the FTP server. A
 * remote name is first reduced to a harmless local file name, then any older copy is removed and
 * the transfer run under the given limits. Throughout, an empty message means success. The two
 * open functions keep theirs in the shared RemoteOpenError(), which they clear on entry and
 * ResolveRemotePath reads afterwards, while the FTP transfer functions hand the message to their
 * caller.
 */
#include "exchange/RemoteOpen.h"

#include "exchange/RemoteTexts.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

namespace {

constexpr std::string_view kHttpMarker = "HTTP://";
constexpr std::string_view kHttpsMarker = "HTTPS://";
constexpr std::string_view kFtpMarker = "FTP:";
constexpr std::string_view kServerMarker = "//";
// Beside the target while it travels: a broken upload never stands in for it.
constexpr char kUploadSuffix[] = ".uploading";
constexpr const char* kDownloadLimitKey = "MaxDownloadKB";
constexpr size_t kKiB = 1024;

bool StartsNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The value of one hexadecimal digit, or -1 for any other character, which PercentDecoded takes as
// "not an escape".
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One pass, so decoded text is not decoded again: "%2541" becomes "%41", not "A". A "%" without
// two hexadecimal digits after it stays as it is, as in "50%" or "%zz".
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// What may not stand in one name of the folder becomes "_".
std::string SafeName(std::string name) {
  for (char& c : name) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up, and the bytes of
    // Chinese names would then count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  // These two would name the folder itself or its parent instead of a file in it.
  return name == "." || name == ".." ? std::string() : name;
}

// A path that ends in "/" has an empty last part, which the callers refuse as a bad file name.
std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The local path for a name, any older copy of ours under it gone first.
std::string FreshLocalPath(const std::string& name) {
  const std::string local = RemoteFolder().NewFilePath(name);
  if (!local.empty()) RemoveFile(local);
  return local;
}

std::string FtpMessage(FtpOutcome outcome) {
  switch (outcome) {
    case FtpOutcome::kOk: return {};
    case FtpOutcome::kBadName:
    case FtpOutcome::kNoConnection: return RemoteTexts::kConnectionFailed;
    case FtpOutcome::kTooLarge: return RemoteTexts::kCannotOpen;
    default: return RemoteTexts::kTransferFailed;
  }
}

// The server path of a remote name, or the message why there is none to ask.
std::string ServerPathFor(const std::string& remoteName, const SFtpAccount& account, std::string& error) {
  // Callers test `error`, not the returned path. A server must be configured even for a plain
  // path, as the path alone does not say where to connect.
  if (account.server.empty()) {
    error = RemoteTexts::kNoServer;
    return {};
  }
  const SFtpPath parsed = ParseFtpPath(remoteName);
  // The names are compared as written, port included, so "host:21" and "host" count as different
  // servers.
  if (!parsed.server.empty() && !EqualsNoCase(parsed.server, account.server)) {
    error = RemoteTexts::kOtherServer;
    return {};
  }
  if (parsed.path.empty()) error = RemoteTexts::kBadFileName;
  return parsed.path;
}

}  // namespace

std::string& RemoteOpenError() {
  static std::string text;
  return text;
}

SDownloadLimits DocumentDownloadLimits() {
  SDownloadLimits limits;
  // The default 0 stands for "not set" and, like a negative number, keeps the built-in bound. A
  // setting of 2048 gives 2048 * 1024 = 2097152 bytes.
  const int kib = GetSettingInt(kDownloadLimitKey, 0);
  if (kib > 0) limits.maxBytes = size_t(kib) * kKiB;
  return limits;
}

CPrivateTempFolder& RemoteFolder() {
  static CPrivateTempFolder folder;
  return folder;
}

bool IsHttpPath(const std::string& path) { return StartsNoCase(path, kHttpMarker) || StartsNoCase(path, kHttpsMarker); }

bool IsFtpPath(const std::string& path) { return StartsNoCase(path, kFtpMarker); }

std::string LocalNameOfUrl(const std::string& url) {
  const std::string address = url.substr(0, url.find_first_of("?#"));
  // The server alone names no file.
  const size_t scheme = address.find("://");
  const size_t pathStart = scheme == std::string::npos ? 0 : address.find('/', scheme + 3);
  if (pathStart == std::string::npos) return {};
  // Split before decoding and cleaned after it: an encoded "%2F" does not divide the path, and the
  // "/" it becomes is turned into "_". So "x/a%2Fb.vxf" is stored as "a_b.vxf".
  return SafeName(PercentDecoded(LastPart(address.substr(pathStart))));
}

std::string LocalNameOfFtpPath(const std::string& path) { return SafeName(LastPart(ParseFtpPath(path).path)); }

SFtpPath ParseFtpPath(const std::string& text) {
  SFtpPath parsed;
  if (!IsFtpPath(text)) {
    parsed.path = text;
    return parsed;
  }
  std::string rest = text.substr(kFtpMarker.size());
  if (rest.compare(0, kServerMarker.size(), kServerMarker) == 0) {
    const size_t slash = rest.find('/', kServerMarker.size());
    parsed.server = rest.substr(kServerMarker.size(), slash == std::string::npos ? std::string::npos
                                                                                  : slash - kServerMarker.size());
    // The path keeps its leading "/". A server with nothing behind it leaves the path empty, which
    // ServerPathFor refuses.
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  parsed.path = rest;
  return parsed;
}

std::string OpenHttpDocument(const std::string& url, const SDownloadLimits& limits) {
  std::string& error = RemoteOpenError();
  error.clear();
  if (!IsHttpPath(url)) {
    error = RemoteTexts::kNotHttp;
    return {};
  }
  const std::string name = LocalNameOfUrl(url);
  if (name.empty()) {
    error = RemoteTexts::kBadFileName;
    return {};
  }
  const std::string local = FreshLocalPath(name);
  // The path is returned only when the download left no message, so a failed fetch never hands out
  // a local name.
  error = local.empty() ? std::string(RemoteTexts::kCannotMakeFile) : DownloadUrlToFile(url, local, limits);
  return error.empty() ? local : std::string();
}

std::string OpenFtpDocument(const std::string& path, const SFtpAccount& account, const SDownloadLimits& limits) {
  std::string& error = RemoteOpenError();
  error.clear();
  const std::string name = LocalNameOfFtpPath(path);
  if (name.empty()) {
    error = RemoteTexts::kBadFileName;
    return {};
  }
  const std::string local = FreshLocalPath(name);
  error = local.empty() ? std::string(RemoteTexts::kCannotMakeFile) : FtpDownloadFile(path, local, account, limits);
  return error.empty() ? local : std::string();
}

// Leaves RemoteOpenError() alone, so a direct caller gets the message without disturbing the
// shared one; OpenFtpDocument stores it there itself.
std::string FtpDownloadFile(const std::string& remoteName, const std::string& localPath, const SFtpAccount& account,
                            const SDownloadLimits& limits) {
  std::string error;
  const std::string serverPath = ServerPathFor(remoteName, account, error);
  if (!error.empty()) return error;
  return FtpMessage(FtpGetFile(account, serverPath, localPath, limits));
}

std::string ResolveRemotePath(const std::string& path, const SFtpAccount& account, bool& isRemote) {
  isRemote = false;
  std::string local;
  if (IsHttpPath(path)) {
    local = OpenHttpDocument(path);
  } else if (IsFtpPath(path)) {
    local = OpenFtpDocument(path, account);
  } else {
    return path;
  }
  // Reached only after one of the open calls, which cleared the shared message on entry, so an
  // older failure cannot show here. A local path has already returned above.
  if (!RemoteOpenError().empty()) {
    AfxMessageBox(RemoteOpenError());
    return {};
  }
  isRemote = true;
  return local;
}

bool FtpUploadReplacing(const std::string& localPath, const std::string& remoteName, const SFtpAccount& account,
                        std::string& error, const SDownloadLimits& limits) {
  error.clear();
  const std::string target = ServerPathFor(remoteName, account, error);
  if (!error.empty()) return false;
  if (LastPart(target).empty()) {
    error = RemoteTexts::kBadFileName;
    return false;
  }
  // "forms/a.vxf" travels as "forms/a.vxf.uploading", in the same directory, so the rename changes
  // just the name.
  const std::string travelling = target + kUploadSuffix;
  FtpOutcome outcome = FtpPutFile(account, localPath, travelling, limits);
  if (outcome == FtpOutcome::kOk) {
    outcome = FtpRename(account, travelling, target, limits);
    // A server that renames over no file: the old copy goes only now that
    // the new one is whole beside it.
    if (outcome == FtpOutcome::kRefused && FtpDelete(account, target, limits) == FtpOutcome::kOk)
      outcome = FtpRename(account, travelling, target, limits);
  }
  if (outcome == FtpOutcome::kOk) return true;
  // The result of this delete is ignored, so that the message still tells why the upload or the
  // rename failed.
  if (outcome != FtpOutcome::kNoConnection && outcome != FtpOutcome::kBadName) FtpDelete(account, travelling, limits);
  error = FtpMessage(outcome);
  return false;
}
