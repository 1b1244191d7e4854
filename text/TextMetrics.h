#pragma once
// Character widths of runs in 0.01 mm, independent of zoom and device.
//
// A CTextMetrics is built on the stack for one run and prepares the
// process-wide tables for that run's font: the width of every printable
// single-byte character and the width of a full-width cell, both including
// the run's character spacing. Callers prepare immediately before they
// measure; every preparation replaces the width table (single-byte runs) or
// the cell width (double-byte runs), and the other keeps its last value.
//
// Single-byte widths are measured at one fixed resolution, at ten times the
// pixel size, and kept in 0.01 mm in a ten-entry cache of fonts. Layout is
// therefore the same on screen, on paper and at every zoom; only drawing
// turns positions into pixels. All measuring runs on the user-interface
// thread: the tables are unguarded.

#include <cstdint>
#include <string>

#include "platform/LogFont.h"
#include "text/MeasureRun.h"

class CDC;
class CViewServices;

class CTextMetrics {
 public:
  // The resolution every single-byte width is measured at: ten times its
  // pixel size is then one unit per 0.01 mm.
  static constexpr int kMeasureResolution = 254;
  static constexpr int kCacheSize = 10;
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 96;  // the bytes 32..127

  // Takes the device's resolutions and prepares for the run.
  CTextMetrics(CDC& dc, const CMeasureRun& run);
  // Takes the view's resolutions and prepares for the run.
  CTextMetrics(CViewServices* view, const CMeasureRun& run);
  virtual ~CTextMetrics() = default;

  // Document lengths in 0.01 mm to device units of this device and back
  // (the vertical resolution serves both directions).
  void DocToDevice(int& a, int& b) const;
  void DeviceToDoc(int& a, int& b) const;

  // Answers 1: a face no font can be made of is measured in the default face
  // (text/RunFace.h), so a preparation never leaves another font's widths.
  int Prepare(const CMeasureRun& run);
  static void BuildFontKey(LOGFONT& key, const CMeasureRun& run);

  // Widths of cell-form text in 0.1 mm; a leading paragraph mark is skipped.
  int TextWidth(const std::string& cells) const;
  int SingleByteTextWidth(const std::string& cells) const;
  int DoubleByteTextWidth(const std::string& cells) const;
  // The width of one character in 0.01 mm; reduced (super- and subscript)
  // widths are three quarters.
  int CharWidth(uint16_t code, bool reduced = false) const;
  // Per-byte pixel advances of plain text (not cell form) at the view's zoom:
  // differences of converted positions, so they add up to the converted end
  // position and rounding never accumulates along the text.
  void GetAdvances(CViewServices* view, const std::string& text, int* advances) const;
  // The device's widths of the characters 32..127 in device units.
  static void GetCharWidthsASCII(CDC& dc, int* table);

  // The prepared tables (0.01 mm, spacing included; every entry at least 1).
  static int GetCellWidth();
  static const int* GetWidthTable();
  static int SingleByteWidth(uint8_t byte) {
    return byte >= kFirstChar && byte < kFirstChar + kCharCount ? GetWidthTable()[byte - kFirstChar] : 0;
  }

  // Forgets the tables and the cache (tests, and a replaced metrics provider).
  static void ResetCache();
  // How many single-byte preparations missed the cache.
  static long CacheMisses();

  int GetVertResolution() const { return m_nVertRes; }
  int GetHorzResolution() const { return m_nHorzRes; }

 private:
  int m_nVertRes = 96;
  int m_nHorzRes = 96;
};
