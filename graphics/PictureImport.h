#pragma once
// Turning a picture file into a picture: the view, the host commands, the
// table cells and the imports call these. The decoder is chosen by the
// file's first bytes (a JPEG's FF D8, a bitmap's "BM"), so a misnamed file
// opens; a JPEG decodes in memory, no temporary file is written.

#include <memory>
#include <string>

class CDibmap;
class CImage;

// Named apart from the platform's plain existence test, which takes paths as
// they are.
namespace PictureImport {

// A new picture of the rectangle (0, 0, 100, 100) holding the file's bitmap;
// null when the file is missing or nothing in it decodes.
std::unique_ptr<CImage> CreateImageFromFile(const std::string& path);
// The file's bitmap; null when the file is missing or nothing in it decodes.
std::unique_ptr<CDibmap> LoadDibFromFile(const std::string& path);
// A file or folder; one trailing "/" or "\" is ignored. False for an empty
// path and one longer than the system's path limit.
bool FileExists(const std::string& path);

}  // namespace PictureImport
