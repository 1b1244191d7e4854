// The unit's remote and foreign documents: its FTP account and exchange
// server, the remote step of the open command, word-processor files, the
// upload of the document to the FTP server, and the downloads a host program
// asks for. The account travels to the transfers apart from any address and
// is never shown.

#include "exchange/ForeignDocuments.h"
#include "exchange/RemoteOpen.h"
#include "exchange/RemoteTexts.h"
#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"
#include "platform/AppName.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "view/TableView.h"

namespace {

constexpr char kFtpCopyName[] = "vxftemp.vxf";
constexpr char kHttpCopyName[] = "TempVexel.vxf";
constexpr char kWordCopyPrefix[] = "~kdc";
constexpr char kWordExtension[] = ".doc";
constexpr std::string_view kWebPrefix = "WWW.";
// 复制临时文件失败！
constexpr char kCannotCopy[] = "\xB8\xB4\xD6\xC6\xC1\xD9\xCA\xB1\xCE\xC4\xBC\xFE\xCA\xA7\xB0\xDC\xA3\xA1";

void ShowRemoteMessage(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONWARNING | MB_TASKMODAL, GetAppName());
}

bool StartsNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The wait cursor on the active view while a transfer or conversion runs.
class CBusyCursor {
 public:
  explicit CBusyCursor(CTableView* view) : m_view(view) {
    if (m_view != nullptr) m_view->SetCursor(CCursorId::System(IDC_WAIT));
  }
  ~CBusyCursor() {
    if (m_view != nullptr) m_view->SetCursor(CCursorId::System(IDC_ARROW));
  }
  CBusyCursor(const CBusyCursor&) = delete;
  CBusyCursor& operator=(const CBusyCursor&) = delete;

 private:
  CTableView* m_view;
};

}  // namespace

void CUnitWnd::SetFtpAccount(const std::string& server, const std::string& user, const std::string& password) {
  m_ftpAccount = {server, user, password};
}

std::string CUnitWnd::FetchRemoteDocument(const std::string& path) {
  CBusyCursor busy(GetActiveView());
  const std::string local = IsHttpPath(path) ? OpenHttpDocument(path) : OpenFtpDocument(path, m_ftpAccount);
  if (!RemoteOpenError().empty()) {
    ShowRemoteMessage(RemoteOpenError());
    return {};
  }
  return local;
}

bool CUnitWnd::ImportWordDocument(const std::string& path) {
  // The converter reads a copy of ours, so that the document it is given
  // cannot change under it and its name is one the converter cannot misread.
  static int copies = 0;
  const std::string copy =
      RemoteFolder().NewFilePath(kWordCopyPrefix + std::to_string(++copies) + kWordExtension);
  try {
    if (copy.empty()) throw CFileException(CFileException::generic, path, "no temporary folder");
    WriteFileAtomically(copy, ReadFileBytes(path));
  } catch (const CFileException&) {
    ShowRemoteMessage(kCannotCopy);
    return false;
  }
  std::string rtf;
  {
    CBusyCursor busy(GetActiveView());
    rtf = ConvertDocToRtf(copy);
  }
  RemoveFile(copy);
  if (rtf.empty()) return false;
  const bool imported = ImportRtf(rtf);
  RemoveFile(rtf);
  return imported;
}

bool CUnitWnd::SaveToFtp(const std::string& remoteName) {
  CVexelData* doc = GetDocData();
  if (!m_pFrame || doc == nullptr) return false;
  // A document without a file of its own, or one read from another format,
  // goes up as a copy in the component's format; it keeps no path after.
  const int imported = doc->m_bOpenedElsewhere;
  const bool useCopy = doc->GetPathName().empty() || imported != 0;
  std::string local = doc->GetPathName();
  if (useCopy) {
    local = RemoteFolder().NewFilePath(kFtpCopyName);
    if (local.empty()) return false;
    RemoveFile(local);
    doc->m_bOpenedElsewhere = 0;
  }
  const bool saved = SaveFile(local);
  doc->m_bOpenedElsewhere = imported;
  bool uploaded = false;
  if (saved) {
    CBusyCursor busy(GetActiveView());
    std::string error;
    uploaded = FtpUploadReplacing(local, remoteName, m_ftpAccount, error);
    if (!uploaded && !error.empty()) ShowRemoteMessage(error);
  }
  if (useCopy) {
    RemoveFile(local);
    doc->SetPathName(std::string());
  }
  return uploaded;
}

bool CUnitWnd::DownloadRemoteFile(const std::string& path, const std::string& localPath) {
  std::string error;
  {
    CBusyCursor busy(GetActiveView());
    if (IsHttpPath(path)) {
      error = DownloadUrlToFile(path, localPath, DocumentDownloadLimits());
    } else if (StartsNoCase(path, kWebPrefix)) {
      error = DownloadUrlToFile("HTTP://" + path, localPath, DocumentDownloadLimits());
    } else if (IsFtpPath(path)) {
      error = FtpDownloadFile(path, localPath, m_ftpAccount);
    } else {
      return false;
    }
  }
  if (error.empty()) return true;
  ShowRemoteMessage(error);
  return false;
}

bool CUnitWnd::OpenHttpTempDocument(const std::string& url) {
  const std::string local = RemoteFolder().NewFilePath(kHttpCopyName);
  if (local.empty()) return false;
  RemoveFile(local);
  std::string error;
  {
    CBusyCursor busy(GetActiveView());
    error = IsHttpPath(url) ? DownloadUrlToFile(url, local, DocumentDownloadLimits())
                            : std::string(RemoteTexts::kNotHttp);
  }
  if (!error.empty()) {
    ShowRemoteMessage(error);
    return false;
  }
  return OpenFile(local, std::string(), false, true);
}

std::string CUnitWnd::QueryRemoteField(const std::string& tableName, const std::string& fieldName, int recordIndex) {
  CBusyCursor busy(GetActiveView());
  return ::QueryRemoteField(m_remoteServer, tableName, fieldName, recordIndex);
}
