#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/ArrowLine.h"
#include "graphics/DrawObj.h"
#include "graphics/Line.h"
#include "graphics/RectSeal.h"
#include "platform/CacheFetch.h"
#include "platform/SlotPool.h"
#include "text/PageHeadFoot.h"
#include "text/SingleRowText.h"
#include "text/TextFrame.h"

namespace {

// The kinds placed on pages by the hundred come from the object pools: each
// starts a cache line and many of them share a few large pages. A kind that
// outgrows the largest pooled size, or loses its pool, falls back to the
// general heap, whose objects start any 16-byte boundary. Deleting them
// through the base class (as pages and undo records do) hands each back to
// the pool of its own size, which the sanitizer build checks.
TEST(ObjectMemory, PlacedKindsComeFromThePoolsAndGoBackThroughTheBase) {
  const CRect at(0, 0, 200, 100);
  struct Kind {
    std::string name;
    std::function<std::unique_ptr<CBasicObj>()> make;
  };
  const Kind kinds[] = {
      {"line", [&] { return std::make_unique<CLine>(nullptr, at); }},
      {"arrow line", [&] { return std::make_unique<CArrowLine>(nullptr, at); }},
      {"shape", [&] { return std::make_unique<CDrawObj>(nullptr, at); }},
      {"text box", [&] { return std::make_unique<CTextFrame>(nullptr, at); }},
      {"single-row text", [&] { return std::make_unique<CSingleRowText>(nullptr, at); }},
      {"square seal", [&] { return std::make_unique<CRectSeal>(nullptr, at, nullptr, "seal"); }},
      {"header band", [&] { return std::make_unique<CPageHeadFoot>(nullptr, at); }},
  };
  constexpr int kCount = 200;
  for (const Kind& kind : kinds) {
    std::vector<std::unique_ptr<CBasicObj>> made;
    std::set<uintptr_t> chunks;
    for (int i = 0; i < kCount; ++i) {
      made.push_back(kind.make());
      const auto address = reinterpret_cast<uintptr_t>(made.back().get());
      ASSERT_EQ(address % kCacheLineBytes, 0u) << kind.name;
      chunks.insert(address / CSlotPool::kChunkBytes);
    }
    EXPECT_LE(chunks.size(), 2u) << kind.name;
    // Every other one first, so that the pools hand out freed slots again.
    for (int i = 0; i < kCount; i += 2) made[size_t(i)].reset();
    for (int i = 0; i < kCount; i += 2) made[size_t(i)] = kind.make();
  }
}

}  // namespace
