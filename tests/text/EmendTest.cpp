/*
 * Checks the revision marks that record who inserted or deleted text and when, both as a bare
 * CEmendInfo and wrapped in an attribute. Marks are built with AddEmend, then read back through
 * lookups, tip texts and the archive. Stored records are compared with hex fixtures byte by byte,
 * older schemas are read and written again, and damaged records have to end in a
 * CArchiveException. The attribute cases follow ownership: a borrowed info stays with its maker,
 * while a loaded or cloned attribute holds a separate one.
 */
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "platform/OleDate.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "text/AttributeEmend.h"
#include "text/EmendInfo.h"

namespace {

using Bytes = std::vector<uint8_t>;

double Date(int y, int mo, int d, int h, int mi) {
  double date = 0;
  // A date that cannot be converted is reported here, but the helper does not stop the test.
  EXPECT_TRUE(PartsToOleDate(y, mo, d, h, mi, 0, date));
  return date;
}


// Kinds and users of the marks, oldest first, as "B2 A1".
std::string Marks(const CEmendInfo& info) {
  std::string out;
  for (int i = 0; i < info.GetCount(); ++i) {
    if (!out.empty()) out += ' ';
    out += info.GetAt(i)->GetUser() + std::to_string(info.GetAt(i)->GetKind());
  }
  return out;
}

}  // namespace

// The digits printed by Marks are the kinds: 2 for inserted, 1 for deleted. A new mark overwrites
// the newest one if that is a deletion, whatever the new kind is, so A1 gives way to C1 and C1 to
// D2. B2 is an insertion and stays, with later marks added after it.
TEST(EmendInfo, AddEmendReplacesOnlyADeletionMark) {
  CEmendInfo info;
  info.AddEmend("B", kEmendInserted, 1);
  info.AddEmend("A", kEmendDeleted, 2);
  EXPECT_EQ(Marks(info), "B2 A1");
  info.AddEmend("C", kEmendDeleted, 3);
  EXPECT_EQ(Marks(info), "B2 C1");
  info.AddEmend("D", kEmendInserted, 4);
  EXPECT_EQ(Marks(info), "B2 D2");
  EXPECT_EQ(info.GetFirstEmend()->GetUser(), "B");
  EXPECT_EQ(info.GetLastEmend()->GetUser(), "D");
}

TEST(EmendInfo, LookupsAndEquality) {
  CEmendInfo a;
  a.AddEmend("B", kEmendInserted, 10);
  a.AddEmend("A", kEmendDeleted, 20);
  // Positions outside the list, negative ones included, give null or an empty name, and an unknown
  // user gives kind 0, so callers can look up without checking first.
  EXPECT_EQ(a.GetAt(2), nullptr);
  EXPECT_EQ(a.GetAt(-1), nullptr);
  EXPECT_EQ(a.GetUserAt(5), "");
  EXPECT_EQ(a.GetKindByUser("A"), kEmendDeleted);
  EXPECT_EQ(a.GetDateByUser("B"), 10);
  EXPECT_EQ(a.GetKindByUser("Z"), 0);
  EXPECT_EQ(a.FindByUser("Z"), nullptr);

  // The dates do not count.
  CEmendInfo b;
  b.AddEmend("B", kEmendInserted, 11);
  b.AddEmend("A", kEmendDeleted, 99);
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_FALSE(a.IsEqual(nullptr));
  CEmendInfo c;
  c.AddEmend("B", kEmendInserted, 10);
  EXPECT_FALSE(a.IsEqual(&c));
  // Now the counts match and only the case of the second user differs, so names have to be
  // compared case-sensitively.
  c.AddEmend("a", kEmendDeleted, 20);
  EXPECT_FALSE(a.IsEqual(&c));

  // A deep copy: its own marks with the same values.
  CEmendInfo copy(a);
  EXPECT_TRUE(copy.IsEqual(&a));
  EXPECT_NE(copy.GetAt(0), a.GetAt(0));
  EXPECT_EQ(copy.GetAt(1)->GetDate(), 20);
}

TEST(EmendInfo, TipTexts) {
  struct Case {
    uint16_t kind;
    double date;
    std::string tip;
  } cases[] = {
      {kEmendDeleted, Date(2024, 3, 5, 9, 7), "A, 2024-3-5 9:7" + Gb("删除的内容")},
      {kEmendInserted, Date(2023, 12, 25, 23, 59), "A, 2023-12-25 23:59" + Gb("插入的内容")},
      {7, Date(2023, 12, 25, 23, 59), ""},
  };
  // Month, day, hour and minute are printed without padding, so 09:07 becomes 9:7. A kind that is
  // neither inserted nor deleted, such as 7, gives no tip at all.
  for (const Case& c : cases) {
    CEmendInfo info;
    info.AddEmend("A", c.kind, c.date);
    EXPECT_EQ(info.GetTipText(), c.tip);
  }
  EXPECT_EQ(CEmendInfo().GetTipText(), "");
  // A date from a damaged file gives a tip, never a crash.
  CEmendInfo bad;
  bad.AddEmend("A", kEmendDeleted, 1e300);
  EXPECT_FALSE(bad.GetTipText().empty());
}

TEST(EmendInfo, StoredRecordsByteForByte) {
  const Bytes v2 = LoadHexFixture("text/emend-info-v2.hex");
  auto info = LoadObject<CEmendInfo>(v2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Marks(*info), "B2 A1");
  // With two marks the tip speaks of the newest, A's deletion, and not of B's insertion.
  EXPECT_EQ(info->GetTipText(), "A, 2024-3-5 9:7" + Gb("删除的内容"));
  EXPECT_EQ(StoreObject(info.get()), v2);

  CEmendInfo built;
  // Both dates are OLE day counts: 0.4375 of a day is 10:30, and 0.37986111 of a day is 547
  // minutes, or 9:07, as in the tip above.
  built.AddEmend("B", kEmendInserted, 44928.4375);
  built.AddEmend("A", kEmendDeleted, 45356.37986111111);
  EXPECT_EQ(StoreObject(&built), v2);
}

TEST(EmendInfo, OlderSchemasUpgradeOnRead) {
  auto v1 = LoadObject<CEmendInfo>(LoadHexFixture("text/emend-info-v1.hex"));
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(Marks(*v1), "A1");
  EXPECT_EQ(v1->GetTipText(), "A, 2024-3-5 9:7" + Gb("删除的内容"));
  // Storing writes the current layout, so a record read from an old schema does not come back as
  // its old bytes.
  EXPECT_EQ(StoreObject(v1.get()), LoadHexFixture("text/emend-info-v1-upgraded.hex"));

  auto v0 = LoadObject<CEmendInfo>(LoadHexFixture("text/emend-info-v0.hex"));
  ASSERT_NE(v0, nullptr);
  EXPECT_EQ(v0->GetCount(), 0);
}

TEST(EmendInfo, TruncatedAndCorruptRecordsFailCleanly) {
  for (const char* name : {"text/emend-info-v2.hex", "text/emend-info-v1.hex"}) {
    const Bytes good = LoadHexFixture(name);
    // Every proper prefix of at least one byte is tried, so the read can run out in the middle of
    // any field.
    for (size_t n = 1; n < good.size(); ++n) {
      const Bytes cut(good.begin(), good.begin() + n);
      CArchive ar(cut);
      EXPECT_THROW(ar.ReadOwned<CEmendInfo>(), CArchiveException) << name << " " << n;
    }
  }
  // A mark array whose element is a revision info instead of a mark.
  Bytes nested = LoadHexFixture("text/emend-info-v2.hex");
  const Bytes header(nested.begin(), nested.begin() + 16);
  Bytes bad = header;
  bad.insert(bad.end(), {0x01, 0x00, 0x01, 0x80});
  CArchive ar(bad);
  try {
    ar.ReadOwned<CEmendInfo>();
    // FAIL returns from the test and throws nothing, so the handler below sees only what the read
    // threw.
    FAIL() << "accepted";
  } catch (const CArchiveException& e) {
    // Index 1 is the class of the info being read: not a mark.
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
  // Null marks are dropped rather than kept as holes.
  Bytes holes = header;
  holes.insert(holes.end(), {0x02, 0x00, 0x00, 0x00, 0x00, 0x00});
  auto info = LoadObject<CEmendInfo>(holes);
  EXPECT_EQ(info->GetCount(), 0);
  EXPECT_EQ(info->GetTipText(), "");
}

TEST(AttribEmend, RoundTripOwnsWhatItReads) {
  CEmendInfo info;
  info.AddEmend("B", kEmendInserted, 44928.4375);
  // The info is a local variable, so an attribute built from a pointer must not delete it.
  CAttrib_Emend borrowed(&info);
  EXPECT_EQ(borrowed.GetID(), kAttribEmend);
  const Bytes bytes = StoreObject(&borrowed);

  CArchive ar(bytes);
  // The read asks only for the base class; the record itself decides which attribute is created,
  // hence the downcast.
  auto back = ar.ReadOwned<CAttribute>();
  auto* emend = DynamicDowncast<CAttrib_Emend>(back.get());
  ASSERT_NE(emend, nullptr);
  EXPECT_EQ(emend->GetID(), kAttribEmend);
  ASSERT_NE(emend->GetEmendInfo(), nullptr);
  EXPECT_NE(emend->GetEmendInfo(), &info);
  EXPECT_TRUE(emend->GetEmendInfo()->IsEqual(&info));
  EXPECT_EQ(AttribEmend(emend->GetValue()), emend->GetEmendInfo());

  // A clone keeps the id and holds its own copy.
  auto clone = borrowed.Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetID(), kAttribEmend);
  CEmendInfo* copied = AttribEmend(clone->GetValue());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &info);
  EXPECT_TRUE(copied->IsEqual(&info));
  EXPECT_EQ(clone->Differs(borrowed), 0);
}

TEST(AttribEmend, RefusesARecordOfAnotherClass) {
  // id 36 followed by a CEmend where a CEmendInfo belongs.
  const Bytes bytes = {0xFF, 0xFF, 0xD0, 0x07, 0x0D, 0x00, 'C', 'A', 't', 't', 'r', 'i', 'b', '_', 'E', 'm', 'e',
                       'n', 'd', 0x24, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'E', 'm', 'e', 'n', 'd',
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  CArchive ar(bytes);
  // The value is later handed out as a CEmendInfo pointer, so an object of another class has to
  // stop the read.
  EXPECT_THROW(ar.ReadOwned<CAttribute>(), CArchiveException);
}
