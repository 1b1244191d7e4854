/*
 * Keeps one string in a function-local static, built on first use and shared by both functions.
 */
#include "base/FontPreviewText.h"

#include <utility>

namespace {
std::string& PreviewText() {
  static std::string text;
  return text;
}
}  // namespace

const std::string& GetFontPreviewText() { return PreviewText(); }

void SetFontPreviewText(std::string textGb) { PreviewText() = std::move(textGb); }
