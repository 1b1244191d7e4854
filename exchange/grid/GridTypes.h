#pragma once
// The grid's cells and the records it exchanges: cell positions and ranges,
// a cell's fields, the item record that sets or reads several fields at
// once, and the notification record the grid sends its owner.

#include <cstdint>
#include <string>

#include "platform/LogFont.h"
#include "platform/Types.h"
#include "platform/WinMessages.h"

// Cell state bits.
inline constexpr UINT GVIS_FOCUSED = 0x0001;
inline constexpr UINT GVIS_SELECTED = 0x0002;
inline constexpr UINT GVIS_DROPHILITED = 0x0004;
inline constexpr UINT GVIS_READONLY = 0x0008;

// Item record mask bits: which fields a SetItem or GetItem moves.
inline constexpr UINT GVIF_TEXT = 0x0001;
inline constexpr UINT GVIF_IMAGE = 0x0002;
inline constexpr UINT GVIF_PARAM = 0x0004;
inline constexpr UINT GVIF_STATE = 0x0008;
inline constexpr UINT GVIF_BKCLR = 0x0010;
inline constexpr UINT GVIF_FGCLR = 0x0020;
inline constexpr UINT GVIF_FORMAT = 0x0040;
inline constexpr UINT GVIF_FONT = 0x0080;

// GetNextItem: the state filter (the state bits above) and the direction.
inline constexpr UINT GVNI_FOCUSED = GVIS_FOCUSED;
inline constexpr UINT GVNI_SELECTED = GVIS_SELECTED;
inline constexpr UINT GVNI_DROPHILITED = GVIS_DROPHILITED;
inline constexpr UINT GVNI_READONLY = GVIS_READONLY;
inline constexpr UINT GVNI_ABOVE = 0x0100;
inline constexpr UINT GVNI_BELOW = 0x0200;
inline constexpr UINT GVNI_TOLEFT = 0x0400;
inline constexpr UINT GVNI_TORIGHT = 0x0800;
// Every following cell, row by row.
inline constexpr UINT GVNI_ALL = GVNI_BELOW | GVNI_TORIGHT;

// Notification codes.
inline constexpr int GVN_SELCHANGED = -103;
inline constexpr int GVN_SELCHANGING = -104;
inline constexpr int GVN_BEGINLABELEDIT = -105;
inline constexpr int GVN_ENDLABELEDIT = -106;

// A colour a cell leaves to the grid.
inline constexpr COLORREF kGridDefaultColour = 0xFF000000;

// Grid lines drawn.
enum class EGridLines { kNone = 0, kHorizontal = 1, kVertical = 2, kBoth = 3 };

struct CCellID {
  int row = -1;
  int col = -1;
  CCellID() = default;
  CCellID(int r, int c) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  friend bool operator==(const CCellID&, const CCellID&) = default;
  friend auto operator<=>(const CCellID&, const CCellID&) = default;
};

// Inclusive bounds; (-1, -1, -1, -1) is no range.
struct CCellRange {
  int minRow = -1;
  int minCol = -1;
  int maxRow = -1;
  int maxCol = -1;
  CCellRange() = default;
  CCellRange(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}
  bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol; }
  bool InRange(int row, int col) const { return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol; }
  bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  CCellID GetTopLeft() const { return CCellID(minRow, minCol); }
  int Count() const { return IsValid() ? (maxRow - minRow + 1) * (maxCol - minCol + 1) : 0; }
  friend bool operator==(const CCellRange&, const CCellRange&) = default;
};

struct CGridCell {
  UINT state = 0;
  UINT format = 0;
  std::string text;  // GB2312
  int image = -1;
  COLORREF bkColour = kGridDefaultColour;
  COLORREF fgColour = kGridDefaultColour;
  LPARAM data = 0;
  LOGFONT font;
};

struct GV_ITEM {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT state = 0;
  UINT format = 0;
  std::string text;
  int image = -1;
  COLORREF bkColour = kGridDefaultColour;
  COLORREF fgColour = kGridDefaultColour;
  LPARAM lParam = 0;
  LOGFONT font;
};

// Sent with WM_NOTIFY, lParam pointing at it.
struct NM_GRIDVIEW {
  NMHDR hdr;
  int row = -1;
  int col = -1;
};

// What the in-place edit reports as it ends: the item record carries the
// edited text and, as its user value, the key that ended the edit.
struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};
