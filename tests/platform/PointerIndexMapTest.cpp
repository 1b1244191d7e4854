#include <gtest/gtest.h>

#include <vector>

#include "platform/PointerIndexMap.h"

// Neighbouring addresses, as a document's objects are, through several
// growths: each finds its own index, and an address never inserted is absent.
TEST(PointerIndexMap, FindsEveryInsertedAddressThroughGrowth) {
  std::vector<int> objects(10000);
  CPointerIndexMap map;
  EXPECT_FALSE(map.Find(&objects[0]).has_value());
  for (size_t i = 0; i < objects.size(); i += 2) map.Insert(&objects[i], uint32_t(i + 1));
  EXPECT_EQ(map.Size(), objects.size() / 2);
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::optional<uint32_t> index = map.Find(&objects[i]);
    if (i % 2 == 0) {
      ASSERT_TRUE(index.has_value()) << i;
      EXPECT_EQ(*index, i + 1);
    } else {
      EXPECT_FALSE(index.has_value()) << i;
    }
  }
}
