#include <gtest/gtest.h>

#include <random>

#include "platform/Archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A small stored class: a value and an optional owned child.
class CArchiveNode : public CObject {
  DECLARE_SERIAL(CArchiveNode)
 public:
  int32_t value = 0;
  std::unique_ptr<CArchiveNode> child;
  int schemaSeen = -2;
  int secondSchemaAsk = -2;

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << value;
      ar.WriteObject(child.get());
    } else {
      schemaSeen = ar.GetObjectSchema();
      ar >> value;
      child = ar.ReadOwned<CArchiveNode>();
      secondSchemaAsk = ar.GetObjectSchema();
    }
  }
};
IMPLEMENT_SERIAL(CArchiveNode, CObject, 2003)

class CArchiveOther : public CObject {
  DECLARE_SERIAL(CArchiveOther)
};
IMPLEMENT_SERIAL(CArchiveOther, CObject, 2000)

Bytes Store(const std::function<void(CArchive&)>& write) {
  CArchive ar(CArchive::store);
  write(ar);
  return ar.TakeBytes();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Repeat(uint8_t b, size_t n) { return Bytes(n, b); }

// The class record of CArchiveNode: tag 0xFFFF, schema 2003, name.
const Bytes kNodeClassRecord = {0xFF, 0xFF, 0xD3, 0x07, 0x0C, 0x00, 'C', 'A', 'r', 'c', 'h', 'i', 'v', 'e', 'N', 'o', 'd', 'e'};

}  // namespace

TEST(Archive, TextLengthPrefixes) {
  struct Case { size_t length; Bytes prefix; } cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'a');
    const Bytes stored = Store([&](CArchive& ar) { ar << text; });
    EXPECT_EQ(stored, Concat({c.prefix, Repeat('a', c.length)})) << c.length;
    CArchive in(stored);
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.BytesRemaining(), 0u);
  }
}

TEST(Archive, CountsSwitchToThirtyTwoBitsAtFFFF) {
  struct Case { size_t count; Bytes bytes; } cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    const Bytes stored = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(stored, c.bytes) << c.count;
    CArchive in(stored);
    EXPECT_EQ(in.ReadCount(0), c.count);
  }
}

TEST(Archive, IntegersAreLittleEndianInTheirWidth) {
  const Bytes stored = Store([](CArchive& ar) {
    ar << int16_t(-2) << uint16_t(2005) << int32_t(0x01020304) << float(1.0f) << CRect(1, 2, 3, -1);
  });
  EXPECT_EQ(stored, (Bytes{0xFE, 0xFF, 0xD5, 0x07, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F,
                           1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Archive, ObjectTagsNullNewClassClassIndexAndObjectIndex) {
  CArchiveNode a, b;
  a.value = 7;
  b.value = 8;
  const Bytes stored = Store([&](CArchive& ar) {
    ar.WriteObject(nullptr);
    ar.WriteObject(&a);  // class index 1, object index 2
    ar.WriteObject(&b);  // object index 3, class by index
    ar.WriteObject(&a);  // back reference
  });
  const Bytes expected = Concat({
      {0x00, 0x00},
      kNodeClassRecord, {7, 0, 0, 0, 0x00, 0x00},
      {0x01, 0x80}, {8, 0, 0, 0, 0x00, 0x00},
      {0x02, 0x00},
  });
  EXPECT_EQ(stored, expected);

  CArchive in(stored);
  EXPECT_EQ(in.ReadReference(RUNTIME_CLASS(CArchiveNode)), nullptr);
  std::unique_ptr<CArchiveNode> readA = in.ReadOwned<CArchiveNode>();
  std::unique_ptr<CArchiveNode> readB = in.ReadOwned<CArchiveNode>();
  ASSERT_TRUE(readA && readB);
  EXPECT_EQ(readA->value, 7);
  EXPECT_EQ(readB->value, 8);
  EXPECT_EQ(readA->schemaSeen, 2003);
  EXPECT_EQ(readB->schemaSeen, 2003);
  EXPECT_EQ(in.ReadReference(nullptr), readA.get());
}

TEST(Archive, SchemaIsAskedOnceAndNestedObjectsDoNotDisturbIt) {
  CArchiveNode outer;
  outer.child = std::make_unique<CArchiveNode>();
  const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(&outer); });
  CArchive in(stored);
  auto read = in.ReadOwned<CArchiveNode>();
  EXPECT_EQ(read->schemaSeen, 2003);
  EXPECT_EQ(read->secondSchemaAsk, -1);
  EXPECT_EQ(read->child->schemaSeen, 2003);
  EXPECT_EQ(read->child->secondSchemaAsk, -1);
}

TEST(Archive, BigIndexesUseTag7FFF) {
  // 0x7FFE objects before the class is used by index fill the small range.
  std::vector<std::unique_ptr<CArchiveNode>> nodes;
  for (int i = 0; i < 0x4000; ++i) nodes.push_back(std::make_unique<CArchiveNode>());
  CArchiveOther other1, other2;
  CArchive ar(CArchive::store);
  // Index 1 is the node class, then one index per node: the next free index is 0x4002.
  for (auto& n : nodes) ar.WriteObject(n.get());
  ar.WriteObject(nodes[0].get());
  // Push the counter past 0x7FFF with a second run of references to new objects.
  std::vector<std::unique_ptr<CArchiveNode>> more;
  for (int i = 0; i < 0x4000; ++i) more.push_back(std::make_unique<CArchiveNode>());
  for (auto& n : more) ar.WriteObject(n.get());
  const size_t before = ar.Bytes().size();
  ar.WriteObject(&other1);  // new class at index 0x8002, object 0x8003
  ar.WriteObject(&other2);  // class by big index
  ar.WriteObject(&other1);  // object by big index
  ar.WriteObject(more.back().get());  // index 0x8001
  const Bytes all = ar.TakeBytes();
  const Bytes tail(all.begin() + long(before), all.end());
  const Bytes expected = Concat({
      {0xFF, 0xFF, 0xD0, 0x07, 0x0D, 0x00, 'C', 'A', 'r', 'c', 'h', 'i', 'v', 'e', 'O', 't', 'h', 'e', 'r'},
      {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80},
      {0xFF, 0x7F, 0x03, 0x80, 0x00, 0x00},
      {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00},
  });
  EXPECT_EQ(tail, expected);

  CArchive in(all);
  std::vector<std::unique_ptr<CObject>> owned;
  for (int i = 0; i < 0x4000; ++i) owned.push_back(in.ReadOwnedObject(nullptr));
  EXPECT_EQ(in.ReadReference(nullptr), owned[0].get());
  for (int i = 0; i < 0x4000; ++i) owned.push_back(in.ReadOwnedObject(nullptr));
  auto o1 = in.ReadOwned<CArchiveOther>();
  auto o2 = in.ReadOwned<CArchiveOther>();
  ASSERT_TRUE(o1 && o2);
  EXPECT_EQ(in.ReadReference(nullptr), o1.get());
  EXPECT_EQ(in.ReadReference(nullptr), owned.back().get());
}

TEST(Archive, TypedReferenceRefusesAnotherClass) {
  CArchiveOther other;
  const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(&other); ar.WriteObject(&other); });
  {
    CArchive in(stored);
    try {
      in.ReadOwned<CArchiveNode>();
      FAIL() << "read an object of another class";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
  }
  {
    // A back reference of the wrong class is refused too.
    CArchive in(stored);
    auto first = in.ReadOwned<CArchiveOther>();
    EXPECT_THROW(in.ReadReference(RUNTIME_CLASS(CArchiveNode)), CArchiveException);
  }
}

TEST(Archive, MalformedReferencesGiveTypedErrors) {
  struct Case { const char* what; Bytes bytes; CArchiveException::Cause cause; } cases[] = {
      {"object index never read", {0x05, 0x00}, CArchiveException::badIndex},
      {"class index never read", {0x01, 0x80}, CArchiveException::badIndex},
      {"big index never read", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
      {"unregistered class", {0xFF, 0xFF, 0xD0, 0x07, 0x03, 0x00, 'C', 'X', 'Y'}, CArchiveException::badClass},
      {"class name too long", Concat({{0xFF, 0xFF, 0xD0, 0x07, 0x40, 0x00}, Repeat('C', 64)}), CArchiveException::badClass},
      {"empty class name", {0xFF, 0xFF, 0xD0, 0x07, 0x00, 0x00}, CArchiveException::badClass},
      {"short class record", {0xFF, 0xFF, 0xD0}, CArchiveException::endOfFile},
      {"object fields missing", Concat({kNodeClassRecord, {7, 0}}), CArchiveException::endOfFile},
      // Index 2 is the object being read: its own record claims itself as its child.
      {"object owning itself", Concat({kNodeClassRecord, {7, 0, 0, 0, 0x02, 0x00}}), CArchiveException::badIndex},
      {"object index naming a class", Concat({kNodeClassRecord, {7, 0, 0, 0, 0x01, 0x00}}), CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    CArchive in(c.bytes);
    try {
      in.ReadOwnedObject(nullptr);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what;
    }
  }
}

TEST(Archive, LengthsAndCountsBeyondTheDataAreRefusedBeforeAllocating) {
  const Bytes hugeText = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  CArchive text(hugeText);
  EXPECT_THROW(text.ReadString(), CArchiveException);
  const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0};
  CArchive count(hugeCount);
  EXPECT_THROW(count.ReadCount(2), CArchiveException);
  const Bytes wideText = {0xFF, 0xFE, 0xFF, 0x01, 'a'};
  CArchive wide(wideText);
  EXPECT_THROW(wide.ReadString(), CArchiveException);
}

TEST(Archive, DeepNestingIsRefused) {
  CArchiveNode root;
  CArchiveNode* tip = &root;
  for (int i = 0; i < 1000; ++i) {
    tip->child = std::make_unique<CArchiveNode>();
    tip = tip->child.get();
  }
  const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(&root); });
  // Unwind the chain iteratively so the test's own destructor does not recurse deeply.
  auto unchain = [](std::unique_ptr<CArchiveNode> n) {
    while (n) n = std::move(n->child);
  };
  unchain(std::move(root.child));
  CArchive in(stored);
  try {
    in.ReadOwnedObject(nullptr);
    FAIL() << "accepted 1000 levels";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::tooDeep);
  }
}

TEST(Archive, EveryPrefixAndRandomFlipsFailCleanly) {
  CArchiveNode root;
  root.value = 3;
  root.child = std::make_unique<CArchiveNode>();
  root.child->child = std::make_unique<CArchiveNode>();
  const Bytes stored = Store([&](CArchive& ar) {
    ar << std::string("标题 title");
    ar.WriteObject(&root);
    ar.WriteObject(&root);
    ar.WriteCount(2);
  });
  auto readAll = [](const Bytes& bytes) {
    CArchive in(bytes);
    in.ReadString();
    auto obj = in.ReadOwnedObject(nullptr);
    in.ReadReference(nullptr);
    in.ReadCount(0);
  };
  readAll(stored);
  for (size_t n = 0; n < stored.size(); ++n) {
    Bytes prefix(stored.begin(), stored.begin() + long(n));
    EXPECT_THROW(readAll(prefix), CArchiveException) << "prefix " << n;
  }
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    Bytes flipped = stored;
    flipped[rng() % flipped.size()] ^= uint8_t(1u << (rng() % 8));
    try {
      readAll(flipped);
    } catch (const CArchiveException&) {
    }
  }
}

namespace {
// A copyable stored class.
class CArchiveLeaf : public CObject {
  DECLARE_SERIAL(CArchiveLeaf)
 public:
  int32_t value = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << value;
    } else {
      ar >> value;
    }
  }
};
IMPLEMENT_SERIAL(CArchiveLeaf, CObject, 2000)
}  // namespace

// Whether an object was written already is kept on the object per archive:
// archives alive at once, archives gone and copies must never see another
// archive's answer.
TEST(Archive, BackReferencesBelongToTheirOwnArchive) {
  CArchiveLeaf a, b;
  a.value = 7;
  b.value = 8;
  auto writeTwice = [&](CArchive& ar) {
    ar.WriteObject(&a);
    ar.WriteObject(&a);
  };
  const Bytes alone = Store(writeTwice);

  CArchive outer(CArchive::store);
  outer.WriteObject(&b);
  outer.WriteObject(&a);
  // An archive opened while the other still stores: fresh indexes, its own back references.
  EXPECT_EQ(Store(writeTwice), alone);
  outer.WriteObject(&a);
  outer.WriteObject(&b);
  const Bytes outerBytes = outer.TakeBytes();
  EXPECT_EQ(outerBytes, Store([&](CArchive& ar) {
              ar.WriteObject(&b);
              ar.WriteObject(&a);
              ar.WriteObject(&a);
              ar.WriteObject(&b);
            }));

  // An object the inner archive wrote first, then the outer one while the inner lives.
  CArchive first(CArchive::store);
  first.WriteObject(&a);
  CArchive second(CArchive::store);
  second.WriteObject(&b);
  second.WriteObject(&a);
  second.WriteObject(&a);
  first.WriteObject(&a);
  EXPECT_EQ(first.TakeBytes(), alone);
  EXPECT_EQ(second.TakeBytes(), Store([&](CArchive& ar) {
              ar.WriteObject(&b);
              ar.WriteObject(&a);
              ar.WriteObject(&a);
            }));

  // A copy of a stored object is another object.
  CArchive withCopy(CArchive::store);
  withCopy.WriteObject(&a);
  CArchiveLeaf copy;
  copy = a;
  const CArchiveLeaf constructed(a);
  withCopy.WriteObject(&copy);
  withCopy.WriteObject(&constructed);
  const Bytes withCopyBytes = withCopy.TakeBytes();
  CArchive in(withCopyBytes);
  std::unique_ptr<CArchiveLeaf> readA = in.ReadOwned<CArchiveLeaf>();
  std::unique_ptr<CArchiveLeaf> readCopy = in.ReadOwned<CArchiveLeaf>();
  std::unique_ptr<CArchiveLeaf> readConstructed = in.ReadOwned<CArchiveLeaf>();
  ASSERT_NE(readCopy, nullptr);
  ASSERT_NE(readConstructed, nullptr);
  EXPECT_EQ(readCopy->value, 7);
  EXPECT_EQ(readConstructed->value, 7);
}

// An owner may drop what it read before the load ends; a later reference to
// it is refused, never followed into freed memory.
TEST(Archive, AReferenceToAnObjectItsOwnerDroppedIsRefused) {
  CArchiveLeaf leaf;
  const Bytes stored = Store([&](CArchive& ar) {
    ar.WriteObject(&leaf);
    ar.WriteObject(&leaf);
  });
  CArchive in(stored);
  std::unique_ptr<CArchiveLeaf> read = in.ReadOwned<CArchiveLeaf>();
  ASSERT_NE(read, nullptr);
  read.reset();
  try {
    in.ReadReference(RUNTIME_CLASS(CArchiveLeaf));
    FAIL() << "the reference was followed";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
}

// Objects read by an archive that still lives carry its stamps; a save of
// them must still write each once and refer back to it after, also when
// that archive goes midway and another archive then takes its stamps over,
// and beside the objects of a second live reader.
TEST(Archive, ObjectsOfALiveReaderAreWrittenOnceAndReferredBackTo) {
  CArchiveLeaf first, second;
  first.value = 1;
  second.value = 2;
  const auto writeBoth = [](CArchive& ar, const CObject* a, const CObject* b) {
    ar.WriteObject(a);
    ar.WriteObject(b);
  };
  const Bytes stored = Store([&](CArchive& ar) { writeBoth(ar, &first, &second); });
  // The pattern every save below writes: a, b, a, b, a.
  const auto pattern = [&](CArchive& ar, const CObject* a, const CObject* b) {
    for (int i = 0; i < 5; ++i) ar.WriteObject(i % 2 == 0 ? a : b);
  };
  const Bytes expected = Store([&](CArchive& ar) { pattern(ar, &first, &second); });

  auto reader = std::make_unique<CArchive>(stored);
  const std::unique_ptr<CArchiveLeaf> a = reader->ReadOwned<CArchiveLeaf>();
  const std::unique_ptr<CArchiveLeaf> b = reader->ReadOwned<CArchiveLeaf>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Store([&](CArchive& ar) { pattern(ar, a.get(), b.get()); }), expected) << "the reader lives";

  {
    CArchive out(CArchive::store);
    out.WriteObject(a.get());
    out.WriteObject(b.get());
    reader.reset();
    // The reader's stamps are free now: an archive opened meanwhile takes them.
    EXPECT_EQ(Store([&](CArchive& ar) { pattern(ar, a.get(), b.get()); }), expected) << "a nested save";
    for (int i = 2; i < 5; ++i) out.WriteObject(i % 2 == 0 ? a.get() : b.get());
    EXPECT_EQ(out.TakeBytes(), expected) << "the reader went midway";
  }

  // The second reader's object stands at the same index in its archive.
  const Bytes storedSecond = Store([&](CArchive& ar) { ar.WriteObject(&second); });
  CArchive readerOne(stored), readerTwo(storedSecond);
  const std::unique_ptr<CArchiveLeaf> one = readerOne.ReadOwned<CArchiveLeaf>();
  const std::unique_ptr<CArchiveLeaf> two = readerTwo.ReadOwned<CArchiveLeaf>();
  ASSERT_TRUE(one && two);
  EXPECT_EQ(Store([&](CArchive& ar) { pattern(ar, one.get(), two.get()); }), expected) << "two readers";
}
