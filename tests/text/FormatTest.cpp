/*
 * Checks how character and paragraph formats turn into attribute lists and back, and how font size
 * codes step up and down. A format is written as a list holding just the values that differ from
 * the defaults, the list goes through an archive, and reading it into a fresh format must restore
 * the same values. Entry order and stored bytes are fixed by the expectations, so a change in
 * either breaks stored documents. Other cases cover ownership: the inline object is only pointed
 * to, while revision info is copied into each format.
 */
#include <gtest/gtest.h>

#include "model/BasicObj.h"
#include "platform/Archive.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "text/AttributeEmend.h"
#include "text/EmendInfo.h"
#include "text/FontSizeCode.h"
#include "text/FormatLists.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes StoreList(const CAttribList& list) {
  CArchive ar(CArchive::store);
  WriteAttribList(ar, list);
  return ar.TakeBytes();
}

CAttribList LoadList(const Bytes& bytes) {
  CAttribList list;
  CArchive ar(bytes);
  ReadAttribList(ar, list);
  // Bytes left over would mean that the reader and the stored layout disagree, even if the entries
  // look right.
  EXPECT_EQ(ar.BytesRemaining(), 0u);
  return list;
}

std::vector<int> Ids(const CAttribList& list) {
  std::vector<int> ids;
  for (const auto& a : list) ids.push_back(a->GetID());
  return ids;
}

// Every character field away from its default.
SenAttrib AllChanged(CBasicObj* object, const CEmendInfo* info) {
  // The inline object is only pointed to, so the caller has to keep it alive as long as the
  // returned format.
  SenAttrib f;
  f.m_strFaceName = "Arial";
  f.m_nFontSize = 14;
  f.m_crTextColor = RGB(1, 2, 3);
  f.m_nWeight = 700;
  f.m_nItalic = 1;
  f.m_nCharSpacing = 3;
  f.m_nUnderline = 1;
  f.m_nStrikeOut = 1;
  f.m_nCharScale = 80;
  f.m_nScript = 2;
  f.m_strMacro = "CHECKBOX()";
  f.m_pFollowObj = object;
  f.m_nTextEffect = 4;
  f.m_crBackColor = RGB(9, 9, 9);
  f.SetEmendInfo(info);
  return f;
}

}  // namespace

TEST(CharFormat, StoredListsHoldOnlyNonDefaultValuesInOrder) {
  CAttribList list;
  // The stale italic entry shows that the conversion empties the list before filling it.
  list.push_back(std::make_unique<CAttrib_Int>(kAttribItalic, 1));
  CharFormatToAttribList(SenAttrib(), &list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(StoreList(list), (Bytes{0x00, 0x00}));

  SenAttrib boldRed12;
  boldRed12.m_nWeight = 700;
  boldRed12.m_crTextColor = RGB(255, 0, 0);
  boldRed12.m_nFontSize = 12;
  CharFormatToAttribList(boldRed12, &list);
  // Character entries run from the highest id to the lowest, whatever order the fields were set
  // in.
  EXPECT_EQ(Ids(list), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(StoreList(list), LoadHexFixture("text/char-format-bold-red-12.hex"));

  CBasicObj picture;
  CEmendInfo info;
  info.AddEmend("A", kEmendInserted, 1);
  CharFormatToAttribList(AllChanged(&picture, &info), &list);
  // All 15 fields set by AllChanged appear, one entry each. A new character field needs its id
  // here and its value in AllChanged.
  EXPECT_EQ(Ids(list), (std::vector<int>{36, 32, 31, 29, 19, 11, 10, 9, 8, 7, 5, 4, 3, 2, 1}));

  // A revision info without marks counts as the default.
  SenAttrib unmarked;
  CEmendInfo empty;
  unmarked.SetEmendInfo(&empty);
  CharFormatToAttribList(unmarked, &list);
  EXPECT_TRUE(list.empty());

  // A null list is left alone.
  CharFormatToAttribList(boldRed12, nullptr);
  EXPECT_EQ(SetCharAttribInList(nullptr, 4, int32_t(700)), 0);
}

TEST(CharFormat, ListsReadBackIntoTheFormat) {
  CBasicObj picture;
  CEmendInfo info;
  info.AddEmend("A", kEmendDeleted, 1);
  const SenAttrib source = AllChanged(&picture, &info);
  CAttribList list;
  CharFormatToAttribList(source, &list);
  SenAttrib back;
  AttribListToCharFormat(&list, back);
  EXPECT_TRUE(back == source);
  // The format keeps its own revision info; the list only referred to the source's.
  EXPECT_NE(back.GetEmendInfo(), source.GetEmendInfo());
  // The object comes back as the same pointer, not as a copy.
  EXPECT_EQ(back.m_pFollowObj, &picture);

  const CAttribList read = LoadList(LoadHexFixture("text/char-format-bold-red-12.hex"));
  SenAttrib loaded;
  AttribListToCharFormat(&read, loaded);
  EXPECT_EQ(loaded.m_nWeight, 700);
  EXPECT_EQ(loaded.m_crTextColor, RGB(255, 0, 0));
  EXPECT_EQ(loaded.m_nFontSize, 12);
  // The list has no face entry, so the format keeps its default face.
  EXPECT_EQ(loaded.m_strFaceName, Gb("宋体"));

  // A null list changes nothing: the weight loaded before is still there.
  AttribListToCharFormat(nullptr, loaded);
  EXPECT_EQ(loaded.m_nWeight, 700);
}

TEST(CharFormat, LegacySizesReadAsPoints) {
  struct Case {
    int stored, read;
  } cases[] = {{370, 10}, {184, 184}, {400, 400}, {185, 5}, {1267, 36}, {2540, 72}, {26400, 748}, {12, 12}, {-9, -9}};
  // The converted cases equal stored * 72 / 2540, rounded to the nearest: 1267 gives 35.9 and so
  // 36, 370 gives 10.5 less a little and so 10. Values up to 184 and negative codes pass
  // unchanged, and so does 400, although 185 is already converted.
  for (const Case& c : cases) {
    CAttribList list;
    list.push_back(std::make_unique<CAttrib_Int>(kAttribFontSize, c.stored));
    SenAttrib f;
    AttribListToCharFormat(&list, f);
    EXPECT_EQ(f.m_nFontSize, c.read) << c.stored;
  }
}

TEST(CharFormat, EntriesOfTheWrongKindAreIgnored) {
  // A damaged list: a face carried as a number, a weight as a text, an
  // embedded object as a colour, an id of another record.
  CAttribList list;
  list.push_back(std::make_unique<CAttrib_Int>(kAttribFaceName, 5));
  // The text is not parsed as a number, so the weight stays at its default.
  list.push_back(std::make_unique<CAttrib_String>(kAttribWeight, "700"));
  list.push_back(std::make_unique<CAttrib_Color>(kAttribFollowObj, 0x1234));
  list.push_back(std::make_unique<CAttrib_Int>(kAttribAlignment, 1));
  list.push_back(std::make_unique<CAttrib_Int>(kAttribTextColor, 0xFF));  // colour as integer is fine
  SenAttrib f;
  AttribListToCharFormat(&list, f);
  SenAttrib expected;
  expected.m_crTextColor = 0xFF;
  EXPECT_TRUE(f == expected);
}

TEST(CharFormat, CopyAndAssignmentOwnership) {
  CBasicObj mine, theirs;
  CEmendInfo info;
  info.AddEmend("A", kEmendInserted, 1);

  SenAttrib source;
  source.m_nWeight = 700;
  source.m_pFollowObj = &theirs;
  source.SetEmendInfo(&info);

  // Copy construction refers to the same object and deep-copies the revision info.
  SenAttrib copy(source);
  EXPECT_EQ(copy.m_pFollowObj, &theirs);
  ASSERT_NE(copy.GetEmendInfo(), nullptr);
  EXPECT_NE(copy.GetEmendInfo(), source.GetEmendInfo());
  EXPECT_TRUE(copy == source);

  // Assignment keeps the target's inline object.
  SenAttrib target;
  target.m_pFollowObj = &mine;
  target.AddEmend("Z", kEmendDeleted, 2);
  // Values and revision info are taken over, but the inline object belongs to the target's place
  // in the text and is left alone. Copy construction above differs in exactly this.
  target = source;
  EXPECT_EQ(target.m_pFollowObj, &mine);
  EXPECT_EQ(target.m_nWeight, 700);
  ASSERT_NE(target.GetEmendInfo(), nullptr);
  EXPECT_TRUE(target.GetEmendInfo()->IsEqual(&info));
  EXPECT_FALSE(target == source);  // the inline objects differ
  target.m_pFollowObj = &theirs;
  EXPECT_TRUE(target == source);

  // Assigning a record without revision info drops the target's.
  target = SenAttrib();
  EXPECT_EQ(target.GetEmendInfo(), nullptr);
  target = target;
  EXPECT_EQ(target.m_nWeight, 400);
}

TEST(CharFormat, EqualityAndById) {
  SenAttrib a, b;
  EXPECT_TRUE(a == b);
  b.m_strFaceName = Gb("黑体");
  EXPECT_TRUE(a != b);
  b = a;
  b.AddEmend("A", kEmendInserted, 1);
  EXPECT_TRUE(a != b);
  a.AddEmend("A", kEmendInserted, 2);  // dates do not count
  EXPECT_TRUE(a == b);
  // The newest mark of a is an insertion, so this adds a second mark, and a now has two against
  // one in b.
  a.AddEmend("A", kEmendDeleted, 3);
  EXPECT_TRUE(a != b);

  SenAttrib f;
  f.SetById(kAttribFaceName, std::string("Arial"));
  f.SetById(kAttribMacro, std::string("X"));
  f.SetById(kAttribBackColor, int32_t(0x00FF00));
  // An id that is not a character id is ignored when set and reads back as the integer 0.
  f.SetById(kAttribVertAlign, int32_t(1));  // not a character id
  EXPECT_EQ(f.GetById(kAttribFaceName), CAttribValue(std::string("Arial")));
  EXPECT_EQ(f.GetById(kAttribMacro), CAttribValue(std::string("X")));
  EXPECT_EQ(f.GetById(kAttribBackColor), CAttribValue(int32_t(0x00FF00)));
  EXPECT_EQ(f.GetById(kAttribVertAlign), CAttribValue(int32_t(0)));
  CEmendInfo info;
  info.AddEmend("A", kEmendInserted, 1);
  // The format stores a copy, so the local info can change or go away afterwards.
  f.SetById(kAttribEmend, &info);
  ASSERT_NE(AttribEmend(f.GetById(kAttribEmend)), nullptr);
  EXPECT_NE(AttribEmend(f.GetById(kAttribEmend)), &info);
  f.SetById(kAttribEmend, static_cast<CEmendInfo*>(nullptr));
  EXPECT_EQ(f.GetEmendInfo(), nullptr);

  EXPECT_TRUE(SenAttrib::IsDefault(kAttribFaceName, Gb("宋体")));
  EXPECT_FALSE(SenAttrib::IsDefault(kAttribFaceName, std::string("Arial")));
  EXPECT_TRUE(SenAttrib::IsDefault(kAttribFontSize, int32_t(-9)));
  EXPECT_TRUE(SenAttrib::IsDefault(kAttribCharScale, int32_t(100)));
  EXPECT_TRUE(SenAttrib::IsDefault(kAttribBackColor, int32_t(0xFFFFFF)));
  EXPECT_TRUE(SenAttrib::IsDefault(kAttribFollowObj, static_cast<CBasicObj*>(nullptr)));
  // For an unknown id 0 counts as the default and any other number as a change.
  EXPECT_TRUE(SenAttrib::IsDefault(99, int32_t(0)));
  EXPECT_FALSE(SenAttrib::IsDefault(99, int32_t(1)));
}

TEST(ParaFormat, ListsInOrderAndBack) {
  RowAttrib f;
  CAttribList list;
  ParaFormatToAttribList(f, &list);
  EXPECT_TRUE(list.empty());

  f.m_nLineSpace = 30;
  f.m_nAlignment = 1;
  f.m_nFirstIndent = 2;
  ParaFormatToAttribList(f, &list);
  // Paragraph entries have a fixed order of their own, not sorted by id: 35 comes before 14 and
  // 15, and 6 is placed between them below.
  EXPECT_EQ(Ids(list), (std::vector<int>{35, 14, 15}));
  // The ids cannot show which class an entry has, so the class of the last one, id 15, is checked
  // separately.
  EXPECT_NE(DynamicDowncast<CAttrib_ToNxtRow>(list.back().get()), nullptr);
  const Bytes stored = LoadHexFixture("text/para-format.hex");
  EXPECT_EQ(StoreList(list), stored);

  // The default vertical alignment is 2, so 0 is a real change and has to be stored.
  f.m_nVertAlign = 0;
  ParaFormatToAttribList(f, &list);
  EXPECT_EQ(Ids(list), (std::vector<int>{35, 6, 14, 15}));

  const CAttribList read = LoadList(stored);
  RowAttrib back;
  AttribListToParaFormat(&read, back);
  EXPECT_EQ(back.m_nLineSpace, 30);
  EXPECT_EQ(back.m_nAlignment, 1);
  EXPECT_EQ(back.m_nVertAlign, 2);
  EXPECT_EQ(back.m_nFirstIndent, 2);

  // A value that was not set reads as 0, and HasValue compares against that same 0.
  EXPECT_EQ(back.GetById(16), 0);
  EXPECT_TRUE(back.HasValue(16, 0));
  EXPECT_FALSE(back.HasValue(16, 1));
  back.SetById(16, 5);
  EXPECT_TRUE(back == RowAttrib(back));
}

TEST(FontSizeCode, Stepping) {
  struct Case {
    int code;
    int grown, shrunk;
  } cases[] = {
      {-9, -8, -10}, {0, 48, -1},  {-14, -13, 5}, {-1, 0, -2},   {5, 6, 5},     {13, 14, 12},
      {100, 110, 90}, {168, 168, 128}, {748, 168, 168}, {272, 168, 168}, {12, 14, 11}, {-20, -8, -10},
      {2000000000, 168, 168},
  };
  // Negative codes move by one up to 0, which grows to 48; at the low end -14 shrinks to 5, where
  // shrinking stops. An unlisted negative code such as -20 steps as if it were -9. Growing stops
  // at 168, and larger sizes go to 168 in both directions. 13 is no step of its own: 12 grows
  // straight to 14.
  for (const Case& c : cases) {
    EXPECT_EQ(StepSizeCode(c.code, kSizeGrow), c.grown) << c.code;
    EXPECT_EQ(StepSizeCode(c.code, kSizeShrink), c.shrunk) << c.code;
  }
}

TEST(CharFormat, StoredListWithRevisionRoundTrips) {
  SenAttrib f;
  f.m_nItalic = 1;
  f.AddEmend("B", kEmendInserted, 44928.4375);
  CAttribList list;
  // The list refers to the revision info inside f, so f has to stay alive and unchanged until the
  // list is stored.
  CharFormatToAttribList(f, &list);
  const Bytes bytes = StoreList(list);
  CAttribList read = LoadList(bytes);
  SenAttrib back;
  AttribListToCharFormat(&read, back);
  EXPECT_TRUE(back == f);
  read.clear();  // the format's copy outlives the list's
  ASSERT_NE(back.GetEmendInfo(), nullptr);
  EXPECT_EQ(back.GetEmendInfo()->GetUserAt(0), "B");
}
