#pragma once
// Documents that live on a server: an "HTTP://" or "HTTPS://" address, or an
// "FTP:" path on the unit's FTP server, fetched into the library's private
// temporary folder under the last part of its name, for the open command to
// read by extension and delete again; and the upload of a saved copy to the
// FTP server. Every failure leaves a message of the system's own, never a
// transfer library's text (which may carry an address or a login).

#include <string>

#include "platform/Download.h"

// The message of the last failed remote open, library-wide; emptied when a
// remote open starts.
std::string& RemoteOpenError();

// The bounds of every document the library fetches: the built-in ones, with
// the size from the setting "MaxDownloadKB" (KiB) when that holds a positive
// number, so that a workstation may allow less than the built-in 64 MiB.
// Read at each call: a changed setting holds from the next download on.
SDownloadLimits DocumentDownloadLimits();

// The folder every remote copy lands in; it goes, with what it named, when
// the library is unloaded.
CPrivateTempFolder& RemoteFolder();

// The first characters compared without case: "HTTP://" or "HTTPS://", and
// "FTP:".
bool IsHttpPath(const std::string& path);
bool IsFtpPath(const std::string& path);

// The local name of a remote file from the last part of its path, with "/",
// "\", ":" and control bytes made "_" (after %XX decoding for an address,
// whose query and fragment do not count); empty when nothing, "." or ".."
// is left.
std::string LocalNameOfUrl(const std::string& url);
std::string LocalNameOfFtpPath(const std::string& path);

// An "FTP:" path: the marker, an optional "//server[:port]", then the path
// on the server. A plain path without the marker is the path itself.
struct SFtpPath {
  std::string server;
  std::string path;
};
SFtpPath ParseFtpPath(const std::string& text);

// The local copy of an address, or empty with RemoteOpenError() set.
std::string OpenHttpDocument(const std::string& url, const SDownloadLimits& limits = DocumentDownloadLimits());
// The local copy of an "FTP:" path from the account's server, or empty with
// RemoteOpenError() set.
std::string OpenFtpDocument(const std::string& path, const SFtpAccount& account,
                            const SDownloadLimits& limits = DocumentDownloadLimits());

// Fetches an "FTP:" path (or a plain server path) into a new local file;
// answers "" on success or the message. A path naming another server than
// the account's is refused before any connection.
std::string FtpDownloadFile(const std::string& remoteName, const std::string& localPath, const SFtpAccount& account,
                            const SDownloadLimits& limits = DocumentDownloadLimits());

// A remote path's local copy (isRemote set), a local path as it is; empty,
// after showing the message, when the download failed.
std::string ResolveRemotePath(const std::string& path, const SFtpAccount& account, bool& isRemote);

// Puts a local file under the remote name so that the server's copy is
// replaced only by a whole one: the upload goes under a temporary name
// beside it and is then renamed over it. False, with the temporary file
// removed, when anything failed; the message, when there is one, in error.
bool FtpUploadReplacing(const std::string& localPath, const std::string& remoteName, const SFtpAccount& account,
                        std::string& error, const SDownloadLimits& limits = SDownloadLimits());
