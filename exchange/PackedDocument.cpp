// The document as packed text (see the header).

#include "exchange/PackedDocument.h"

#include "base/Base64File.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/Download.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"

namespace {

constexpr char kDocumentName[] = "TempVexel.vxf";
constexpr char kArchiveName[] = "TempVexel.zip";

}  // namespace

// The steps hand over files, not bytes: the serialized document is written out, zipped beside
// itself, and the archive read back as Base64.
std::string GetPackedDocument(CVexelData& document) {
  CPrivateTempFolder folder;
  if (!folder.IsValid()) return {};
  const std::string file = folder.NewFilePath(kDocumentName);
  const std::string archive = folder.NewFilePath(kArchiveName);
  try {
    // Serialized in memory first, so an exception from Serialize ends the call before a file is
    // written.
    CArchive ar(CArchive::store);
    document.Serialize(ar, std::string(), false);
    WriteFileAtomically(file, ar.Bytes());
  } catch (const std::exception&) {
    return {};
  }
  return ZipOneFile(archive, file) == 1 ? FileToBase64(archive) : std::string();
}

bool OpenPackedDocument(const std::string& text, const OpenUnpackedFile& open, uint64_t maxBytes) {
  CPrivateTempFolder folder;
  if (!folder.IsValid()) return false;
  const std::string archive = folder.NewFilePath(kArchiveName);
  const std::string file = folder.NewFilePath(kDocumentName);
  if (Base64ToFile(text, archive) != 1) return false;
  if (UnzipFirstFile(archive, file, maxBytes) != 1) {
    AfxMessageBox(Utf8ToGb2312("文件格式有误，解压文件失败！"), MB_ICONSTOP | MB_TASKMODAL);
    return false;
  }
  // The archive has done its work once unpacked, so it does not take up disk space while the
  // document opens.
  RemoveFile(archive);
  // The file lasts only until this function returns, so `open` must finish reading it within the
  // call. An empty `open` gives false.
  return open && open(file);
}
