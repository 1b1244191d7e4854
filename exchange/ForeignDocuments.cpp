/*
 * Hands a document to an external office program and answers the path of the RTF it produced, or
 * an empty string. The base name is worked out first, then a result path in the remote folder, and
 * only then does the converter run, in a temporary folder that holds its profile, its output and
 * its home. The finished RTF is moved out before that folder goes. Reading a text file is a
 * separate job that shares nothing with this.
 */
#include "exchange/ForeignDocuments.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "exchange/RemoteOpen.h"
#include "exchange/RemoteTexts.h"
#include "exchange/XmlFileText.h"
#include "platform/AppName.h"
#include "platform/ChildProcess.h"
#include "platform/Download.h"
#include "platform/File.h"
#include "platform/FileName.h"
#include "platform/MessageBox.h"

namespace {

namespace fs = std::filesystem;

constexpr char kConverter[] = "soffice";
constexpr char kRtfExtension[] = ".rtf";

// A profile that runs no macro of any document, whatever its signature.
constexpr char kProfileSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
    "<prop oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
    "<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "</oor:items>\n";

// The office program reads its user settings from user/registrymodifications.xcu below the folder
// given as UserInstallation, so the macro settings must stand at exactly this place.
bool WriteProfile(const fs::path& profile) {
  std::error_code error;
  fs::create_directories(profile / "user", error);
  if (error) return false;
  std::ofstream out(profile / "user" / "registrymodifications.xcu", std::ios::binary);
  out << kProfileSettings;
  return bool(out);
}

// A local path as a file address, each name encoded.
std::string FileUrl(const std::string& nativePath) {
  std::string url = "file://";
  size_t start = 0;
  while (start <= nativePath.size()) {
    const size_t slash = std::min(nativePath.find('/', start), nativePath.size());
    if (slash > start) url += "/" + UrlEncode(nativePath.substr(start, slash - start));
    start = slash + 1;
  }
  return url;
}

// The one RTF file the converter left in its folder.
fs::path WrittenRtf(const fs::path& folder) {
  std::error_code error;
  // A folder that cannot be opened sets the error code and gives an end iterator, so the loop does
  // not run and the empty path is returned.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == kRtfExtension) return entry.path();
  return {};
}

// Runs the converter in a folder of its own, gone with everything in it
// when the run ends; what it wrote is moved to the result path first.
bool RunConverter(const std::string& input, const std::string& result, const SConversionLimits& limits) {
  CPrivateTempFolder work;
  const std::string profile = work.NewSubfolder("profile");
  const std::string out = work.NewSubfolder("out");
  // Without its settings file the converter would start on its defaults, so a failed write stops
  // the run here.
  if (profile.empty() || out.empty() || !WriteProfile(NativeFileName(profile))) return false;
  std::error_code error;
  SChildProcess child;
  // An absolute input can never be read as an option.
  child.arguments = {kConverter,
                     "-env:UserInstallation=" + FileUrl(NativeFileName(profile)),
                     "--headless",
                     "--invisible",
                     "--nologo",
                     "--norestore",
                     "--nolockcheck",
                     "--convert-to",
                     "rtf",
                     "--outdir",
                     NativeFileName(out),
                     fs::absolute(NativeFileName(input), error).string()};
  child.environment = {{"HOME", NativeFileName(work.GetPath())}};
  child.timeLimit = limits.timeLimit;
  if (!RunChildProcess(child).Succeeded()) return false;
  const fs::path written = WrittenRtf(NativeFileName(out));
  // A run can succeed and still leave no RTF, which counts as a failure.
  if (written.empty()) return false;
  fs::rename(written, NativeFileName(result), error);
  return !error;
}

}  // namespace

std::string ConversionBaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The folder part is already cut off, so a dot in it does no harm: "/v1.2/a.b.doc" gives "a". A
  // name without a dot, or starting with one, gives an empty string.
  const size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string ConvertDocToRtf(const std::string& path, const SConversionLimits& limits) {
  const std::string base = ConversionBaseName(path);
  if (base.empty()) return {};
  const std::string result = RemoteFolder().NewFilePath(base + kRtfExtension);
  // A missing result path and a failed run share the one message below; an empty base name has
  // already returned without any.
  if (!result.empty() && RunConverter(path, result, limits)) return result;
  AfxMessageBox(RemoteTexts::kNoConverter, MB_OK | MB_ICONERROR | MB_TASKMODAL, GetAppName());
  return {};
}

// A failed read and an empty file both come back as an empty string, so a caller cannot tell them
// apart.
std::string ReadTextFile(const std::string& path) {
  std::string text;
  return ReadXmlFileText(path, text) ? text : std::string();
}
