#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/CompactList.h"

namespace {

// What the list must hold after the same calls.
void RemoveOne(std::vector<int*>& model, const int* item) {
  const auto it = std::find(model.begin(), model.end(), item);
  if (it == model.end()) return;
  *it = model.back();
  model.pop_back();
}

}  // namespace

// Through none, one and many entries and back, removing entries that are
// there and some that are not, the list holds what a vector would, in its
// order; a list that still holds a vector when it goes frees it (the
// sanitizer would report the leak).
TEST(CompactList, HoldsWhatAVectorWouldInItsOrder) {
  int items[6] = {};
  std::mt19937 random(7);
  CCompactList<int> list;
  std::vector<int*> model;
  for (int step = 0; step < 4000; ++step) {
    int* item = &items[random() % 6];
    if (random() % 2 == 0 && model.size() < 8) {
      list.push_back(item);
      model.push_back(item);
    } else {
      list.RemoveOne(item);
      RemoveOne(model, item);
    }
    ASSERT_EQ(list.size(), model.size()) << step;
    ASSERT_EQ(list.empty(), model.empty()) << step;
    ASSERT_EQ(std::vector<int*>(list.begin(), list.end()), model) << step;
  }
  CCompactList<int> left;
  for (int& item : items) left.push_back(&item);
}
