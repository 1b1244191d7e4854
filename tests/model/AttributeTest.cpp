/*
 * Checks attribute objects, and lists of them, against the exact bytes they store. RecordCases
 * supplies one table of constructors and expected records, which the round trip, truncation and
 * cloning tests walk, so a new row is covered by all three. The other tests cover comparison, the
 * ownership rules of CAttrib_FollowObj, damaged lists and the table of attribute ids. Bad input is
 * expected to end in a CArchiveException, and where the kind of damage matters its cause is
 * checked as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/Attribute.h"
#include "model/AttributeList.h"
#include "model/BasicObj.h"
#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The attribute's own record, without the object framing.
Bytes Record(CAttribute& a) {
  // Serialize is called directly and not through StoreObject, so the class information that lets a
  // reader create the right object is absent. A changed id or value width then shows up by itself.
  CArchive ar(CArchive::store);
  a.Serialize(ar);
  return ar.TakeBytes();
}


const std::string kSong = "\xCB\xCE\xCC\xE5";  // 宋体

// make is a function because a unique_ptr could not be copied out of the table; each test builds
// its own attribute from it.
struct RecordCase {
  const char* name;
  std::function<std::unique_ptr<CAttribute>()> make;
  Bytes record;
};

// A record starts with the id in two bytes, and the value follows in the form its class gives it.
// The base class row is the minimum, an id with no value. These bytes are the stored format, so a
// mismatch after an edit means that the format has changed.
std::vector<RecordCase> RecordCases() {
  return {
      {"Int", [] { return std::make_unique<CAttrib_Int>(kAttribWeight, 700); }, {0x04, 0x00, 0xBC, 0x02, 0x00, 0x00}},
      {"IntNegative", [] { return std::make_unique<CAttrib_Int>(kAttribFontSize, -9); },
       {0x02, 0x00, 0xF7, 0xFF, 0xFF, 0xFF}},
      {"String", [] { return std::make_unique<CAttrib_String>(kAttribFaceName, kSong); },
       {0x01, 0x00, 0x04, 0xCB, 0xCE, 0xCC, 0xE5}},
      {"Color", [] { return std::make_unique<CAttrib_Color>(kAttribTextColor, RGB(0xFF, 0, 0x10)); },
       {0x03, 0x00, 0xFF, 0x00, 0x10, 0x00}},
      {"HyperLink", [] { return std::make_unique<CAttrib_HyperLink>(2, "ab"); },
       {0x0C, 0x00, 0x02, 0x00, 0x02, 'a', 'b'}},
      {"ToNxtRow", [] { return std::make_unique<CAttrib_ToNxtRow>(30); }, {0x0F, 0x00, 0x1E, 0x00, 0x00, 0x00}},
      {"FollowObjNone", [] { return std::make_unique<CAttrib_FollowObj>(nullptr); }, {0x1D, 0x00, 0x00, 0x00}},
      {"Base", [] { return std::make_unique<CAttribute>(7); }, {0x07, 0x00}},
  };
}

}  // namespace

TEST(Attribute, RecordsByteForByteAndRoundTrip) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.name);
    auto a = c.make();
    EXPECT_EQ(Record(*a), c.record);

    // The round trip uses StoreObject, whose bytes name the class, since LoadObject is told only
    // the base type and must find the derived one in the data.
    auto back = LoadObject<CAttribute>(StoreObject(a.get()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRuntimeClass(), a->GetRuntimeClass());
    EXPECT_EQ(back->GetID(), a->GetID());
    EXPECT_EQ(back->GetValue(), a->GetValue());
    // Storing the loaded copy again catches a field that was read wrongly but takes no part in
    // GetValue.
    EXPECT_EQ(Record(*back), c.record);
  }
}

TEST(Attribute, EveryTruncatedRecordFailsCleanly) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.name);
    auto a = c.make();
    const Bytes full = StoreObject(a.get());
    // Cuts run from one byte to one less than the full length; the complete record must load, so
    // it is left out.
    for (size_t n = 1; n < full.size(); ++n) {
      const Bytes cut(full.begin(), full.begin() + n);
      CArchive ar(cut);
      EXPECT_THROW(ar.ReadOwned<CAttribute>(), CArchiveException) << n;
    }
  }
}

TEST(Attribute, FactoryStatesAndValues) {
  // Created by its factory without reading, the line spacing holds 10.
  std::unique_ptr<CObject> made = RUNTIME_CLASS(CAttrib_ToNxtRow)->CreateObject();
  auto* spacing = DynamicDowncast<CAttrib_ToNxtRow>(made.get());
  ASSERT_NE(spacing, nullptr);
  // The factory is given no id, so the object has id 0, unlike the constructor used in
  // RecordCases, which sets the id of a line spacing by itself.
  EXPECT_EQ(spacing->GetID(), 0);
  EXPECT_EQ(spacing->GetInt(), 10);

  // The base has no value of its own and answers with the integer 0, so GetValue alone does not
  // tell it from an integer attribute that holds 0.
  EXPECT_EQ(CAttribute(5).GetValue(), CAttribValue(int32_t(0)));
  EXPECT_EQ(AttribInt(CAttrib_Color(3, 0xFFFFFF).GetValue()), 0xFFFFFF);
  EXPECT_EQ(AttribText(CAttrib_String(19, "X").GetValue()), "X");
  // A value read as another kind is empty rather than garbage.
  EXPECT_EQ(AttribText(CAttrib_Int(1, 5).GetValue()), "");
  // The id 29 is that of the attribute referring to an object, yet the answer is null: the kind of
  // the value decides, not the id.
  EXPECT_EQ(AttribObject(CAttrib_String(29, "x").GetValue()), nullptr);
}

TEST(Attribute, Differs) {
  // The result is 0 for equal and 1 for different, so a true answer means a difference.
  EXPECT_EQ(CAttrib_Int(4, 700).Differs(CAttrib_Int(4, 700)), 0);
  EXPECT_EQ(CAttrib_Int(4, 700).Differs(CAttrib_Int(4, 400)), 1);
  EXPECT_EQ(CAttrib_String(1, kSong).Differs(CAttrib_String(1, kSong)), 0);
  EXPECT_EQ(CAttrib_String(1, "Arial").Differs(CAttrib_String(1, "arial")), 1);
  EXPECT_EQ(CAttrib_Color(3, 1).Differs(CAttrib_Color(3, 2)), 1);
  EXPECT_EQ(CAttrib_ToNxtRow(20).Differs(CAttrib_ToNxtRow(20)), 0);
  // A hyperlink differs when either its kind or its target differs.
  EXPECT_EQ(CAttrib_HyperLink(1, "a").Differs(CAttrib_HyperLink(1, "a")), 0);
  EXPECT_EQ(CAttrib_HyperLink(1, "a").Differs(CAttrib_HyperLink(1, "b")), 1);
  EXPECT_EQ(CAttrib_HyperLink(1, "a").Differs(CAttrib_HyperLink(2, "a")), 1);
  EXPECT_EQ(CAttrib_HyperLink(1, "a").Differs(CAttrib_HyperLink(2, "b")), 1);
  // Objects are never compared by value.
  EXPECT_EQ(CAttrib_FollowObj(nullptr).Differs(CAttrib_FollowObj(nullptr)), 0);
  // Another class always differs; the base always answers 1.
  EXPECT_EQ(CAttrib_Int(3, 0).Differs(CAttrib_Color(3, 0)), 1);
  EXPECT_EQ(CAttribute(3).Differs(CAttribute(3)), 1);
}

TEST(Attribute, CloneCopiesIdAndValue) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.name);
    auto a = c.make();
    auto clone = a->Clone();
    if (a->GetRuntimeClass() == RUNTIME_CLASS(CAttribute)) {
      // The base class gives null instead of a clone, so code that clones through a CAttribute
      // pointer has to allow for it.
      EXPECT_EQ(clone, nullptr);
      continue;
    }
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetRuntimeClass(), a->GetRuntimeClass());
    EXPECT_EQ(clone->GetID(), a->GetID());
    EXPECT_EQ(clone->Differs(*a), 0);
    EXPECT_EQ(Record(*clone), c.record);
  }
}

TEST(Attribute, CopyFromAnotherClassChangesNothing) {
  CAttrib_Int target(4, 700);
  // The classes must match before anything is copied. Neither the id 1 nor the text gets through,
  // so a refused copy leaves no half-changed target.
  target.CopyFrom(CAttrib_String(1, "x"));
  EXPECT_EQ(target.GetID(), 4);
  EXPECT_EQ(target.GetInt(), 700);
}

TEST(AttribFollowObj, CloneOwnsItsOwnCopyAndKeepsTheId) {
  CBasicObj picture(CRect(1, 2, 3, 4));
  CAttrib_FollowObj borrowed(&picture);
  // Referring to an object does not own it.
  EXPECT_EQ(borrowed.TakeObject(), nullptr);

  auto clone = borrowed.Clone();
  ASSERT_NE(clone, nullptr);
  // The id stays 29, so that the cloned object is not dropped as an unknown entry.
  EXPECT_EQ(clone->GetID(), kAttribFollowObj);
  auto* follow = static_cast<CAttrib_FollowObj*>(clone.get());
  ASSERT_NE(follow->GetObject(), nullptr);
  // Clone copies the object and not just the reference: the rectangle matches but the address does
  // not, so the clone does not depend on picture staying alive.
  EXPECT_NE(follow->GetObject(), &picture);
  EXPECT_EQ(follow->GetObject()->GetRect(), CRect(1, 2, 3, 4));

  // Taken over, the clone is the taker's; the attribute still refers to it.
  std::unique_ptr<CBasicObj> taken = follow->TakeObject();
  EXPECT_EQ(taken.get(), follow->GetObject());
  // A second TakeObject gives null although GetObject still answers, which keeps the object from
  // getting two owners. Once taken is destroyed, the pointer left in the attribute must not be
  // used.
  EXPECT_EQ(follow->TakeObject(), nullptr);

  // A clone of an empty one holds nothing.
  auto empty = CAttrib_FollowObj(nullptr).Clone();
  EXPECT_EQ(static_cast<CAttrib_FollowObj*>(empty.get())->GetObject(), nullptr);
}

TEST(AttribFollowObj, ReadsItsObjectAndOwnsItUntilTaken) {
  const Bytes bytes = LoadHexFixture("attributes/follow-obj.hex");
  {
    auto a = LoadObject<CAttribute>(bytes);
    auto* follow = DynamicDowncast<CAttrib_FollowObj>(a.get());
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetID(), kAttribFollowObj);
    ASSERT_NE(follow->GetObject(), nullptr);
    EXPECT_EQ(follow->GetObject()->GetRect(), CRect(10, 20, 30, 40));
    EXPECT_EQ(AttribObject(follow->GetValue()), follow->GetObject());
    // Not taken: deleted with the attribute (the leak checker watches).
  }
  CBasicObj obj(CRect(10, 20, 30, 40));
  CAttrib_FollowObj written(&obj);
  // The object was owned when read and is only borrowed here, but the bytes are the same:
  // ownership is not part of the record.
  EXPECT_EQ(StoreObject(&written), bytes);
}

TEST(AttribFollowObj, RefusesAnEmbeddedObjectThatIsNoDocumentObject) {
  // The embedded object is a CAttrib_Int, which is not a CBasicObj.
  const Bytes bytes = {0xFF, 0xFF, 0xD0, 0x07, 0x11, 0x00, 'C', 'A', 't', 't', 'r', 'i', 'b', '_', 'F', 'o', 'l', 'l',
                       'o', 'w', 'O', 'b', 'j', 0x1D, 0x00, 0xFF, 0xFF, 0xD0, 0x07, 0x0B, 0x00, 'C', 'A', 't', 't',
                       'r', 'i', 'b', '_', 'I', 'n', 't', 0x04, 0x00, 0x01, 0x00, 0x00, 0x00};
  CArchive ar(bytes);
  try {
    ar.ReadOwned<CAttribute>();
    FAIL() << "accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

TEST(AttribList, StoredListByteForByte) {
  CAttribList list;
  list.push_back(std::make_unique<CAttrib_Int>(kAttribWeight, 700));
  list.push_back(std::make_unique<CAttrib_String>(kAttribFaceName, kSong));
  list.push_back(std::make_unique<CAttrib_Int>(kAttribWeight, 400));
  CArchive out(CArchive::store);
  WriteAttribList(out, list);
  const Bytes bytes = LoadHexFixture("attributes/int-and-string-list.hex");
  EXPECT_EQ(out.TakeBytes(), bytes);

  CAttribList read;
  // One entry is there before the read, so 1 + 3 gives the 4 checked below, and a reader that
  // cleared the list first would be caught.
  read.push_back(std::make_unique<CAttrib_Int>(kAttribItalic, 1));
  CArchive in(bytes);
  ReadAttribList(in, read);
  // Reading appends in stored order.
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0]->GetID(), kAttribItalic);
  EXPECT_EQ(read[1]->GetValue(), CAttribValue(int32_t(700)));
  EXPECT_EQ(read[2]->GetValue(), CAttribValue(kSong));
  EXPECT_EQ(read[3]->GetValue(), CAttribValue(int32_t(400)));
}

TEST(AttribList, CorruptAndTruncatedListsFailCleanly) {
  const Bytes good = LoadHexFixture("attributes/int-and-string-list.hex");
  // Starts at 0, unlike the test of single attributes: with no bytes at all, even the count cannot
  // be read.
  for (size_t n = 0; n < good.size(); ++n) {
    CAttribList list;
    const Bytes cut(good.begin(), good.begin() + n);
    CArchive ar(cut);
    EXPECT_THROW(ReadAttribList(ar, list), CArchiveException) << n;
  }
  struct Case {
    const char* name;
    Bytes bytes;
    CArchiveException::Cause cause;
  } cases[] = {
      // A count far beyond the data.
      {"count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, CArchiveException::endOfFile},
      // An entry that is a document object, not an attribute.
      {"class",
       {0x01, 0x00, 0xFF, 0xFF, 0xD0, 0x07, 0x09, 0x00, 'C', 'B', 'a', 's', 'i', 'c', 'O', 'b', 'j', 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       CArchiveException::badClass},
      // An unknown class name.
      {"unknown", {0x01, 0x00, 0xFF, 0xFF, 0xD0, 0x07, 0x03, 0x00, 'C', 'Z', 'z', 0x01, 0x00}, CArchiveException::badClass},
      // A class index never read.
      {"index", {0x01, 0x00, 0x05, 0x80, 0x01, 0x00}, CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAttribList list;
    CArchive ar(c.bytes);
    try {
      ReadAttribList(ar, list);
      // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the whole test.
      ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
    }
  }
}

TEST(AttribList, NullEntriesAreDropped) {
  CAttribList list;
  const Bytes bytes = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
  CArchive ar(bytes);
  ReadAttribList(ar, list);
  EXPECT_TRUE(list.empty());
}

TEST(AttribList, RemoveAttribUsesTheLowSixteenBitsAndKeepsOrder) {
  CAttribList list;
  list.push_back(std::make_unique<CAttrib_Int>(kAttribWeight, 700));
  list.push_back(std::make_unique<CAttrib_Int>(kAttribItalic, 1));
  list.push_back(std::make_unique<CAttrib_Int>(kAttribWeight, 400));
  list.push_back(std::make_unique<CAttrib_Int>(kAttribUnderline, 1));
  // The bit above the low sixteen is ignored, so this asks for kAttribWeight and removes both
  // entries with that id, the first and the third.
  RemoveAttrib(list, 0x10000 | kAttribWeight);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->GetID(), kAttribItalic);
  EXPECT_EQ(list[1]->GetID(), kAttribUnderline);
  EXPECT_EQ(FindAttrib(list, kAttribUnderline), list[1].get());
  EXPECT_EQ(FindAttrib(list, kAttribWeight), nullptr);
}

TEST(AttribIds, TableNamesEveryIdOnceWithItsClass) {
  EXPECT_EQ(FindAttribId(13), nullptr);
  EXPECT_EQ(FindAttribId(30), nullptr);
  EXPECT_EQ(FindAttribId(0), nullptr);
  EXPECT_EQ(FindAttribId(38), nullptr);
  int known = 0;
  // Each id that is found adds 1, so 37 ids less the gaps at 13 and 30 give 35. An id added to the
  // table changes this count.
  for (int id = 1; id <= 37; ++id) known += FindAttribId(id) != nullptr;
  EXPECT_EQ(known, 35);
  EXPECT_EQ(FindAttribId(kAttribLineSpace)->kind, AttribKind::kToNxtRow);
  EXPECT_EQ(FindAttribId(kAttribBackColor)->kind, AttribKind::kColor);
  // Despite its name this color is kept as a plain integer, unlike kAttribBackColor, so code must
  // go by kind and not by the name.
  EXPECT_EQ(FindAttribId(kAttribRightLineColor)->kind, AttribKind::kInt);
  EXPECT_EQ(FindAttribId(kAttribEmend)->kind, AttribKind::kEmend);
  EXPECT_EQ(FindAttribId(kAttribItemList)->record, AttribRecord::kTextBox);
}
