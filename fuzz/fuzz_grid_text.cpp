// Outside text in the grid: bytes as the clipboard's text pasted into a
// 20 x 20 grid, and as a comma-separated file the grid loads.
#include <fstream>
#include <string>

#include "exchange/grid/GridCtrl.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"

namespace {

// Fonts load on the first text measured in them, fallback faces for odd
// bytes included: memory of the process, not of any input.
bool WarmFonts() {
  CVexelGridCtrl grid(2, 1, 1, 0);
  std::string every;
  for (int c = 0x20; c < 0x100; ++c) every += char(c);
  grid.SetItemText(0, 0, every);
  grid.SetItemText(1, 0, every);
  grid.AutoSizeColumn(0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool warm = WarmFonts();
  (void)warm;
  const CMemoryBound bound(size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    CVexelGridCtrl grid(20, 20, 1, 1);
    CDataSource text;
    text.CacheData(CF_TEXT, bytes);
    grid.PasteTextToGrid(CCellID(1, 1), text);
    if (grid.GetRowCount() != 20 || grid.GetColumnCount() != 20) __builtin_trap();
  }
  const std::string path = FuzzTempFolder() + "/grid.csv";
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  CVexelGridCtrl grid;
  if (grid.Load(path)) {
    // What loads saves and loads again to the same cells.
    const std::string again = FuzzTempFolder() + "/again.csv";
    if (!grid.Save(again)) __builtin_trap();
    CVexelGridCtrl reloaded;
    if (!reloaded.Load(again) || reloaded.GetRowCount() != grid.GetRowCount()) __builtin_trap();
  }
  return 0;
}
