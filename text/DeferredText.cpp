#include "text/DeferredText.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "base/CellText.h"

struct CDeferredText::SBlock {
  std::string cells;
  SDeferredGeometry geometry;
  bool placesCaret = true;
};

namespace {

// The word of a short text: bit 0 tells it, bit 1 whether it places the
// caret, then the geometry's number, the count of characters and the
// characters, four bits each.
constexpr uint64_t kInlineBit = 1;
constexpr uint64_t kPlacesCaretBit = 2;
constexpr int kGeometryShift = 2;
constexpr int kGeometryBits = 16;
constexpr int kCountShift = kGeometryShift + kGeometryBits;
constexpr int kCountBits = 4;
constexpr int kCharShift = kCountShift + kCountBits;
constexpr int kCharBits = 4;
constexpr size_t kMaxChars = (64 - kCharShift) / kCharBits;
static_assert(kMaxChars < (1u << kCountBits));

// What a short text may hold: the characters of a number, each a
// single-byte cell (c, 0).
constexpr char kAlphabet[] = "0123456789.-+,% ";
static_assert(sizeof kAlphabet - 1 == 1u << kCharBits);

// Each byte's place in the alphabet, -1 for a byte outside it.
constexpr std::array<int8_t, 256> kSymbols = [] {
  std::array<int8_t, 256> symbols{};
  symbols.fill(-1);
  for (int i = 0; i < int(sizeof kAlphabet) - 1; ++i) symbols[uint8_t(kAlphabet[i])] = int8_t(i);
  return symbols;
}();

struct SGeometryHash {
  size_t operator()(const SDeferredGeometry& g) const {
    uint64_t h = 0;
    for (int v : {g.width, g.height, g.leftMargin, g.topMargin, g.rightMargin, g.variant})
      h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    return size_t(h ^ (h >> 29));
  }
};

// The geometries short texts wait in, each under a number that stays. The
// list only grows: a document's cells share a few, and once the numbers
// run out a text keeps its geometry in its block. Entries lie in chunks
// that never move, so that a text reads its own without the lock: it was
// written before the number was handed out.
class CGeometryList {
 public:
  static constexpr size_t kChunkEntries = 256;
  static constexpr size_t kCapacity = size_t(1) << kGeometryBits;

  // -1 when the list is full.
  int NumberOf(const SDeferredGeometry& geometry) {
    // The cells a recalculation writes one after the other mostly share one.
    thread_local SDeferredGeometry lastGeometry;
    thread_local int lastNumber = -1;
    if (lastNumber >= 0 && lastGeometry == geometry) return lastNumber;
    const std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_numbers.find(geometry);
    if (found == m_numbers.end()) {
      if (m_count == kCapacity) return -1;
      std::unique_ptr<SDeferredGeometry[]>& chunk = m_chunks[m_count / kChunkEntries];
      if (chunk == nullptr) chunk = std::make_unique<SDeferredGeometry[]>(kChunkEntries);
      chunk[m_count % kChunkEntries] = geometry;
      found = m_numbers.emplace(geometry, int(m_count++)).first;
    }
    lastGeometry = geometry;
    lastNumber = found->second;
    return lastNumber;
  }
  const SDeferredGeometry& At(int number) const {
    return m_chunks[size_t(number) / kChunkEntries][size_t(number) % kChunkEntries];
  }

 private:
  std::mutex m_lock;
  std::unordered_map<SDeferredGeometry, int, SGeometryHash> m_numbers;
  std::array<std::unique_ptr<SDeferredGeometry[]>, kCapacity / kChunkEntries> m_chunks;
  size_t m_count = 0;
};

// Never destroyed: texts of documents still open when the program ends may
// be read after the statics go.
CGeometryList& Geometries() {
  static CGeometryList* const list = new CGeometryList;
  return *list;
}

// The word for `cells` in `geometry`, or 0 when they do not fit in one.
uint64_t ShortWord(const std::string& cells, const SDeferredGeometry& geometry) {
  const size_t count = cells.size() / 2;
  if (count == 0 || count > kMaxChars || cells.size() % 2 != 0) return 0;
  uint64_t word = kInlineBit | kPlacesCaretBit | (uint64_t(count) << kCountShift);
  for (size_t i = 0; i < count; ++i) {
    const int symbol = cells[2 * i + 1] == '\0' ? kSymbols[uint8_t(cells[2 * i])] : -1;
    if (symbol < 0) return 0;
    word |= uint64_t(symbol) << (kCharShift + kCharBits * i);
  }
  const int number = Geometries().NumberOf(geometry);
  if (number < 0) return 0;
  return word | (uint64_t(number) << kGeometryShift);
}

size_t CountOf(uint64_t word) { return size_t(word >> kCountShift) & ((1u << kCountBits) - 1); }

// The character at `index` of a short text's word.
char CharOf(uint64_t word, size_t index) {
  return kAlphabet[(word >> (kCharShift + kCharBits * index)) & ((1u << kCharBits) - 1)];
}

}  // namespace

CDeferredText::CDeferredText(const CDeferredText& other) { *this = other; }

CDeferredText& CDeferredText::operator=(const CDeferredText& other) {
  if (this == &other) return *this;
  Reset();
  m_word = other.IsInline() || !other.Holds() ? other.m_word : reinterpret_cast<uint64_t>(new SBlock(*other.Block()));
  return *this;
}

void CDeferredText::Hold(std::string cells, const SDeferredGeometry& geometry) {
  Reset();
  m_word = ShortWord(cells, geometry);
  if (m_word == 0) m_word = reinterpret_cast<uint64_t>(new SBlock{std::move(cells), geometry, true});
}

void CDeferredText::Release() {
  if (!IsInline()) delete Block();
  m_word = 0;
}

std::string CDeferredText::TakeCells() {
  std::string cells = IsInline() || !Holds() ? Cells() : std::move(Block()->cells);
  Reset();
  return cells;
}

std::string CDeferredText::Cells() const {
  if (!IsInline()) return Holds() ? Block()->cells : std::string();
  const size_t count = CountOf(m_word);
  std::string cells(2 * count, '\0');
  for (size_t i = 0; i < count; ++i) cells[2 * i] = CharOf(m_word, i);
  return cells;
}

bool CDeferredText::HoldsCells(std::string_view cells) const {
  if (!IsInline()) return Holds() && Block()->cells == cells;
  const size_t count = CountOf(m_word);
  if (cells.size() != 2 * count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (cells[2 * i] != CharOf(m_word, i) || cells[2 * i + 1] != '\0') return false;
  }
  return true;
}

char* CDeferredText::TextAt(char* out, size_t cellBytes) const {
  if (!IsInline()) return Holds() ? CellsToTextAt(std::string_view(Block()->cells).substr(0, cellBytes), out) : out;
  const size_t count = std::min(CountOf(m_word), cellBytes / 2);
  for (size_t i = 0; i < count; ++i) *out++ = CharOf(m_word, i);
  return out;
}

size_t CDeferredText::CellBytes() const {
  if (!IsInline()) return Holds() ? Block()->cells.size() : 0;
  return 2 * CountOf(m_word);
}

SDeferredGeometry CDeferredText::Geometry() const {
  if (!IsInline()) return Holds() ? Block()->geometry : SDeferredGeometry{};
  return Geometries().At(int((m_word >> kGeometryShift) & ((1u << kGeometryBits) - 1)));
}

bool CDeferredText::PlacesCaret() const {
  if (!IsInline()) return Holds() && Block()->placesCaret;
  return (m_word & kPlacesCaretBit) != 0;
}

void CDeferredText::KeepCaret() {
  if (!Holds()) return;
  if (IsInline()) {
    m_word &= ~kPlacesCaretBit;
  } else {
    Block()->placesCaret = false;
  }
}
