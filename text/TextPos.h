#pragma once
// A position inside one text object: row index, run index and byte offset in
// the run. (-1, -1, -1) is none. Ordered row first.

#include <compare>
#include <cstdint>

struct TextPos {
  int32_t row = -1;
  int32_t run = -1;
  int32_t offset = -1;

  static constexpr TextPos None() { return TextPos{}; }
  constexpr bool IsNone() const { return row == -1 && run == -1 && offset == -1; }
  friend constexpr auto operator<=>(const TextPos&, const TextPos&) = default;
};

// Whether showing the caret scrolls its text into view: typing and moving do,
// the caret shown again when the view gets the focus back does not.
enum class CaretScroll { kIntoView, kKeep };
