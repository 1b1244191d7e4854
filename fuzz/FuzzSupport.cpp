/*
 * Prepares the process once, before the first input, and holds the helpers that targets share.
 * Setup starts the platform, then sets the number locale, then composes the layers the target
 * links. The memory bound is judged only when its scope ends.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "korvel/NumberLocale.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "tests/support/CancellingUiRunner.h"

namespace {


struct TempFolder {
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vexel-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place; if it fails, path stays empty and the destructor removes
    // nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

}  // namespace

const std::string& FuzzTempFolder() {
  static const TempFolder folder;
  return folder.path;
}

// A 1000-byte input may hold 64000 + 16777216 = 16841216 bytes.
CMemoryBound::CMemoryBound(size_t inputSize) : m_limit(64 * inputSize + (16u << 20)) {}

CMemoryBound::~CMemoryBound() {
  const size_t peak = m_peak.Peak();
  if (peak > m_limit) {
    std::fprintf(stderr, "==vexel== the reader held %zu bytes at once; its bound is %zu\n", peak, m_limit);
    // The trap ends the process abnormally, so the fuzzer reports this input as a crash.
    __builtin_trap();
  }
}

// fontconfig keeps its caches until the process ends; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(*argc, *argv);
  UseCNumberLocale();
  ComposeFuzzedLayers();
  // Cancels every box and dialog, silently, so that the output stays readable.
  static CCancellingUiRunner ui;
  return 0;
}
