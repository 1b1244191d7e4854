/*
 * Compares an image with a stored PNG, or rewrites that PNG when the environment asks for it.
 * MatchesGolden saves the actual image first, then loads and decodes the golden and hands both
 * images to FirstDifference; the saved copy is deleted again on a match, so a leftover one belongs
 * to a failure. ReadShot shares the PNG decoding but has no golden to compare with.
 */
#include "tests/support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/PngImage.h"

namespace {

// The top byte of a COLORREF holds no colour, so two pixels that differ just there count as equal.
constexpr COLORREF kColourMask = 0x00FFFFFF;

std::string GoldenPath(const std::string& name) { return std::string(VEXEL_FIXTURES) + "/golden/" + name + ".png"; }

bool UpdateRequested() {
  const char* update = std::getenv("VEXEL_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

std::string Hex(COLORREF c) {
  std::ostringstream s;
  s << "0x" << std::hex << (c & kColourMask);
  return s.str();
}

}  // namespace

bool FirstDifference(const CDib& actual, const CDib& expected, CPoint* at) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    *at = CPoint(0, 0);
    return true;
  }
  // Rows form the outer loop, so the reported point is the topmost difference, and the leftmost
  // one within its row.
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (((actual.GetPixel(x, y) ^ expected.GetPixel(x, y)) & kColourMask) != 0) {
        *at = CPoint(x, y);
        return true;
      }
  return false;
}

::testing::AssertionResult MatchesGolden(const CDib& image, const std::string& name) {
  const std::string golden = GoldenPath(name);
  if (UpdateRequested()) {
    if (!WriteFile(golden, EncodePng(image))) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "wrote " << golden;
  }
  std::ifstream in(golden, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CDib expected;
  std::string error;
  const std::string actualPath = std::string(VEXEL_GOLDEN_ACTUAL) + "/" + name + ".png";
  // Written before the golden is even judged, so that a missing or unreadable golden also leaves
  // an image to look at.
  WriteFile(actualPath, EncodePng(image));
  // A failed open leaves the stream failed and the bytes empty. A golden that exists but is empty
  // goes on to DecodePng and is reported as unreadable.
  if (!in && bytes.empty()) error = "missing (scripts/make-golden writes it)";
  if (error.empty() && !DecodePng(bytes, &expected, &error)) error = "unreadable: " + error;
  if (!error.empty())
    return ::testing::AssertionFailure() << golden << " " << error << "; actual image in " << actualPath;
  CPoint at;
  if (!FirstDifference(image, expected, &at)) {
    std::filesystem::remove(actualPath);
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure() << name << " differs from its golden ";
  // The sizes are compared again because FirstDifference gives (0, 0) both for unequal sizes and
  // for a differing first pixel.
  if (image.Width() != expected.Width() || image.Height() != expected.Height())
    failure << "in size: " << image.Width() << "x" << image.Height() << " against " << expected.Width() << "x"
            << expected.Height();
  else
    failure << "first at (" << at.x << ", " << at.y << "): " << Hex(image.GetPixel(at.x, at.y)) << " against "
            << Hex(expected.GetPixel(at.x, at.y));
  return failure << "; actual image in " << actualPath;
}

CDib ReadShot(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CDib image;
  std::string error;
  EXPECT_TRUE(DecodePng(bytes, &image, &error)) << path << ": " << error;
  return image;
}
