#include <gtest/gtest.h>

#include <memory>

#include "platform/Object.h"

namespace {

// Counts its destructions, so that a test sees who deleted it.
class CCountedBase : public CObject {
  DECLARE_DYNAMIC(CCountedBase)
 public:
  explicit CCountedBase(int* destroyed) : m_pDestroyed(destroyed) {}
  ~CCountedBase() override { ++*m_pDestroyed; }

 private:
  int* m_pDestroyed;
};
IMPLEMENT_DYNAMIC(CCountedBase, CObject)

class CCountedDerived : public CCountedBase {
  DECLARE_DYNAMIC(CCountedDerived)
 public:
  using CCountedBase::CCountedBase;
};
IMPLEMENT_DYNAMIC(CCountedDerived, CCountedBase)

}  // namespace

TEST(Object, OwningDowncastPassesTheObjectOnOrDestroysItOnce) {
  int destroyed = 0;
  {
    std::unique_ptr<CCountedBase> base = std::make_unique<CCountedDerived>(&destroyed);
    const CCountedBase* raw = base.get();
    std::unique_ptr<CCountedDerived> derived = DynamicDowncast<CCountedDerived>(std::move(base));
    EXPECT_EQ(derived.get(), raw);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);

  // The wrong class: nobody is left owning it, so it goes at once.
  std::unique_ptr<CCountedDerived> none =
      DynamicDowncast<CCountedDerived>(std::make_unique<CCountedBase>(&destroyed));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(DynamicDowncast<CCountedDerived>(std::unique_ptr<CCountedBase>()), nullptr);
}
