// The picture of a named cell's picture value: a file the host names, or an
// address fetched into a private temporary folder. The downloaded file never
// takes a name from the field or the address, and goes once it is read.

#include <memory>

#include "graphics/Image.h"
#include "graphics/PictureImport.h"
#include "model/ViewServices.h"
#include "platform/AppName.h"
#include "platform/Download.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "table/TableNamedCells.h"

namespace {

// Compared without case; https is fetched the same way.
constexpr char kHttpPrefix[] = "HTTP://";
constexpr char kHttpsPrefix[] = "HTTPS://";
constexpr char kDownloadName[] = "picture";

bool StartsNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::unique_ptr<CImage> CentredPicture(const std::string& path) {
  std::unique_ptr<CImage> picture = PictureImport::CreateImageFromFile(path);
  if (picture) picture->SetDisplayMode(CImage::kCentred);
  return picture;
}

}  // namespace

std::unique_ptr<CBasicObj> CTableNamedCells::LoadFieldPicture(CViewServices* view, const std::string& source) const {
  if (!StartsNoCase(source, kHttpPrefix) && !StartsNoCase(source, kHttpsPrefix)) return CentredPicture(source);
  CPrivateTempFolder folder;
  if (!folder.IsValid()) return nullptr;
  const std::string local = folder.NewFilePath(kDownloadName);
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
  const std::string error = DownloadUrlToFile(source, local);
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_ARROW));
  if (!error.empty()) {
    AfxMessageBox(error, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, GetAppName());
    return nullptr;
  }
  // The folder and the file go when it is read.
  return CentredPicture(local);
}
