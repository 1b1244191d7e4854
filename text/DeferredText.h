#pragma once
// What a text object keeps of a text it has not laid out yet.

#include <cstdint>
#include <string>
#include <string_view>

// A text written while nothing looks at it is kept as its characters until
// something reads its rows: a table of many computed cells then holds a few
// bytes a cell instead of rows and runs. Besides the typing and paragraph
// formats (which cannot change while it waits: changing them lays it out
// first), the layout reads the object's size and inner margins and what a
// class adds (its layout variant); those are kept as they were when the text
// was written, so that the rows come out as they would have then. The rows
// of a text lie within its object, so where the object stands is not kept.
struct SDeferredGeometry {
  int width = 0;
  int height = 0;
  int leftMargin = 0;
  int topMargin = 0;
  int rightMargin = 0;
  int variant = 0;
  bool operator==(const SDeferredGeometry&) const = default;
};

// One word a text object. The short numbers a computed cell mostly shows
// lie in the word itself, with the number of their geometry in a list
// every text shares (a table's cells mostly share a few); anything else is
// kept in a block of its own.
class CDeferredText {
 public:
  CDeferredText() = default;
  CDeferredText(const CDeferredText& other);
  CDeferredText& operator=(const CDeferredText& other);
  ~CDeferredText() { Reset(); }

  bool Holds() const { return m_word != 0; }
  // Written, the text puts the caret at its end once laid out.
  void Hold(std::string cells, const SDeferredGeometry& geometry);
  void Reset() {
    if (m_word != 0) Release();
  }

  std::string Cells() const;
  // Whether the cells held are `cells`, read where they lie.
  bool HoldsCells(std::string_view cells) const;
  // The cells, no longer held.
  std::string TakeCells();
  size_t CellBytes() const;
  // The characters of the first `cellBytes` bytes of the cells written at
  // `out`, which has room for that many; answers the end of what it wrote.
  // A short number is written from the word, with no cells between.
  char* TextAt(char* out, size_t cellBytes) const;
  SDeferredGeometry Geometry() const;
  // Copied, a text leaves the caret where the copy had it.
  bool PlacesCaret() const;
  void KeepCaret();

 private:
  struct SBlock;
  void Release();
  // The word is a short text's own or a block's address.
  bool IsInline() const { return (m_word & 1) != 0; }
  SBlock* Block() const { return reinterpret_cast<SBlock*>(m_word); }

  uint64_t m_word = 0;
};
