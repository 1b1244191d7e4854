#pragma once
// Helpers for pixel tests on image device contexts.

#include <string>

#include "platform/ImageDC.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// One character per pixel of a row: '#' for the colour, '.' for anything else.
inline std::string RowString(const CDC& dc, int y, int x1, int x2, COLORREF c = kBlack) {
  std::string s;
  for (int x = x1; x < x2; ++x) s += dc.GetPixel(x, y) == c ? '#' : '.';
  return s;
}
inline std::string ColString(const CDC& dc, int x, int y1, int y2, COLORREF c = kBlack) {
  std::string s;
  for (int y = y1; y < y2; ++y) s += dc.GetPixel(x, y) == c ? '#' : '.';
  return s;
}
inline int CountPixels(const CImageDC& dc, COLORREF c) {
  int n = 0;
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x) n += dc.GetPixel(x, y) == c;
  return n;
}
inline int CountNot(const CImageDC& dc, COLORREF c) { return dc.Width() * dc.Height() - CountPixels(dc, c); }
