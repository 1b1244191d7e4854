#pragma once
// What the tests of printing read back from the files a job wrote: the
// page count and sizes that pdfinfo reports, and a page rasterised by
// pdftoppm; and a private folder for those files.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Dib.h"

class CPrintFolder {
 public:
  CPrintFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexel_print_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~CPrintFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  CPrintFolder(const CPrintFolder&) = delete;
  CPrintFolder& operator=(const CPrintFolder&) = delete;
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

struct SPdfInfo {
  int pages = -1;
  // Of the first page, in points.
  double widthPt = 0;
  double heightPt = 0;
  std::string title;  // UTF-8, as the document information gives it
  double WidthMm() const { return widthPt * 25.4 / 72; }
  double HeightMm() const { return heightPt * 25.4 / 72; }
};

inline SPdfInfo ReadPdfInfo(const std::string& path) {
  SPdfInfo info;
  const std::string out = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
  if (const size_t at = out.find("Pages:"); at != std::string::npos) info.pages = std::atoi(out.c_str() + at + 6);
  if (const size_t at = out.find("Page size:"); at != std::string::npos)
    std::sscanf(out.c_str() + at + 10, "%lf x %lf", &info.widthPt, &info.heightPt);
  if (const size_t at = out.find("Title:"); at != std::string::npos) {
    const size_t from = out.find_first_not_of(' ', at + 6), end = out.find('\n', at);
    if (from < end) info.title = out.substr(from, end - from);
  }
  return info;
}

// The page (1-based) at the resolution, as a bitmap; empty when pdftoppm fails.
inline CDib RasterisePdfPage(const std::string& path, int page, int dpi) {
  const std::string out = path + ".page";
  const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " -singlefile '" + path + "' '" + out + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return CDib();
  std::ifstream in(out + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255) return CDib();
  std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  CDib dib(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      dib.SetPixel(x, y, RGB(p[0], p[1], p[2]));
    }
  return dib;
}

// The rows that hold a dark pixel, as runs [first, last].
inline std::vector<std::pair<int, int>> DarkRowRuns(const CDib& dib) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < dib.Height(); ++y) {
    bool dark = false;
    for (int x = 0; x < dib.Width() && !dark; ++x) {
      const COLORREF c = dib.GetPixel(x, y);
      dark = GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
    }
    if (!dark) continue;
    if (!runs.empty() && runs.back().second == y - 1) runs.back().second = y;
    else runs.emplace_back(y, y);
  }
  return runs;
}
