/*
 * Checks the stored form of whole documents, mostly by saving to memory and loading again. Save
 * and Load wrap Serialize, which returns 1 when a document is opened, returns 0 when the password
 * does not match, and throws CArchiveException on damaged data. Fixtures of older format versions
 * show which fields are missing, inverted or renumbered on reading. Where a load must not disturb
 * the target, the document is saved before and after and the bytes are compared. The file password
 * tests cover the scrambling that such a password goes through and the texts it refuses.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/DocInfo.h"
#include "model/FilePassword.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "tests/support/CancellingUiRunner.h"
#include "tests/support/HexFixture.h"
#include "tests/support/SheetSettings.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Save(CVexelData& doc) {
  CArchive ar(CArchive::store);
  // A failed save is reported here, but the bytes are still returned, so the calling test goes on.
  EXPECT_EQ(doc.Serialize(ar, "", false), 1);
  return ar.TakeBytes();
}

int Load(CVexelData& doc, const Bytes& bytes, const std::string& password = "") {
  CArchive ar(bytes);
  return doc.Serialize(ar, password, false);
}

// The literal is split because a hex escape takes in every hex digit that follows, and the 1 would
// otherwise become part of the last one.
const std::string kSheet1 = "\xB9\xA4\xD7\xF7\xB1\xED" "1";  // 工作表1


}  // namespace

TEST(DocumentFile, NewDocumentIsStoredExactly) {
  CVexelData doc;
  doc.NewDocument();
  // Compares the whole file, so a changed default or field order shows up here even if saving and
  // loading still agree with each other.
  EXPECT_EQ(Save(doc), LoadHexFixture("document/new-2005.hex"));
}

TEST(DocumentFile, Version2000HasNoPasswordAndInvertedProtection) {
  CVexelData doc;
  // The load succeeds with an arbitrary password, as this version has none to compare it with.
  ASSERT_EQ(Load(doc, LoadHexFixture("document/v2000.hex"), "ignored"), 1);
  EXPECT_EQ(doc.m_nFormatVersion, 2000);
  EXPECT_EQ(doc.m_nProtectMode, kProtectReadOnly);
  EXPECT_EQ(doc.m_strProtectPassword, "abc");
  ASSERT_EQ(doc.GetWorkFormCount(), 1);
  CWorkForm* sheet = doc.GetWorkForm(0);
  EXPECT_EQ(sheet->GetId(), kFirstWorkFormId);
  EXPECT_EQ(sheet->GetName(), "S1");
  EXPECT_EQ(sheet->GetPageSetup().orientation, 2);
  EXPECT_EQ(sheet->GetZoom(), 75);
  EXPECT_EQ(sheet->GetPageNumbering().style, 2);
  EXPECT_EQ(sheet->GetPageNumbering().firstNumber, 3);
  EXPECT_EQ(sheet->GetPageNumbering().firstPageUnnumbered, 1);
  EXPECT_EQ(sheet->GetReserve(), 9);
  // Groups a 2000 record lacks keep their defaults.
  EXPECT_EQ(sheet->GetColumnSetup().count, 1);
  EXPECT_EQ(sheet->GetColumnSetup().spacing, 65);
  EXPECT_EQ(sheet->GetWatermark().size, 5000);
  ASSERT_EQ(sheet->GetPageCount(), 1);
  EXPECT_EQ(sheet->GetPage(0)->GetWorkForm(), sheet);
  auto* info = DynamicDowncast<CDocInfo>(doc.GetDocInfoAt(0));
  ASSERT_NE(info, nullptr);
  EXPECT_FLOAT_EQ(info->m_fVersion, 2.0f);
  EXPECT_EQ(info->m_strTitle, "T");
  EXPECT_EQ(info->m_bTrackRevisions, 0);
  EXPECT_TRUE(info->m_objects.empty());
  EXPECT_TRUE(info->m_strEmendStyles.empty());
}

TEST(DocumentFile, StoredProtectionOneInVersion2000OpensUnprotected) {
  Bytes bytes = LoadHexFixture("document/v2000.hex");
  // The stored 1 means no protection in this version, whereas the unmodified fixture opens as
  // read-only.
  bytes[7] = 1;  // the protection mode's first byte
  CVexelData doc;
  ASSERT_EQ(Load(doc, bytes), 1);
  EXPECT_EQ(doc.m_nProtectMode, kProtectNone);
}

TEST(DocumentFile, Version2001OpensWithoutPasswordAndRenumbersIds) {
  CVexelData doc;
  ASSERT_EQ(Load(doc, LoadHexFixture("document/v2001.hex"), "a password given anyway"), 1);
  EXPECT_EQ(doc.m_nProtectMode, kProtectReadOnly);
  ASSERT_EQ(doc.GetWorkFormCount(), 2);
  // Both sheets were stored with id 5; ids are renumbered in tab order.
  EXPECT_EQ(doc.GetWorkFormId(0), 0xE900);
  EXPECT_EQ(doc.GetWorkFormId(1), 0xE901);
  // A stored column count of 0 is read as 1, while the second sheet keeps its 3.
  EXPECT_EQ(doc.GetWorkForm(0)->GetColumnSetup().count, 1);  // stored 0
  EXPECT_EQ(doc.GetWorkForm(0)->GetColumnSetup().spacing, 80);
  EXPECT_EQ(doc.GetWorkForm(1)->GetColumnSetup().count, 3);
  auto* info = DynamicDowncast<CDocInfo>(doc.GetDocInfoAt(0));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_bTrackRevisions, 1);
}

TEST(DocumentFile, Version2002PasswordIsCheckedWithoutPrompt) {
  const Bytes bytes = LoadHexFixture("document/v2002-password.hex");
  CVexelData right;
  ASSERT_EQ(Load(right, bytes, "ab"), 1);
  EXPECT_EQ(right.GetFilePassword(), "ab");
  EXPECT_EQ(right.m_nProtectMode, kProtectFormFill);
  EXPECT_EQ(right.GetWorkForm(0)->GetSheetPassword(), "x");

  // The match is exact: an empty text, other case, a longer text and a mere prefix of ab are each
  // refused, with a return of 0 and not an exception.
  for (const char* wrong : {"", "AB", "abc", "a"}) {
    CVexelData doc;
    EXPECT_EQ(Load(doc, bytes, wrong), 0) << wrong;
    // Refused: a fresh one-sheet document, keeping the stored file password.
    ASSERT_EQ(doc.GetWorkFormCount(), 1);
    EXPECT_EQ(doc.GetWorkFormName(0), kSheet1);
    EXPECT_EQ(doc.GetFilePassword(), "ab");
    EXPECT_EQ(doc.m_nProtectMode, kProtectNone);
  }
}

TEST(DocumentFile, RoundTripOfEveryStoredField) {
  CVexelData doc;
  doc.NewDocument();
  doc.SetFilePasswordText("Secret1");
  doc.m_nProtectMode = kProtectFormFill;
  doc.m_strProtectPassword = "p\xD6\xD0";
  doc.CreateWorkForm(0xE901, "second");
  CWorkForm* sheet = doc.GetWorkForm(1);
  EditColumnSetup(*sheet, [](SColumnSetup& c) { c.count = 2; });
  EditWatermark(*sheet, [](SWatermark& w) {
    w.text = "DRAFT";
    w.direction = 1;
  });
  sheet->SetObjectNameCounter(4);
  EditPageNumbering(*sheet, [](SPageNumbering& n) {
    n.showTotal = 1;
    n.belowFooter = 1;
  });
  sheet->SetSheetPassword("zz");
  sheet->AddPage(std::make_unique<CTablePage>(&doc, CRect(1, 2, 3, 4)));
  CDocInfo* info = doc.GetDocInfo();
  info->m_strTitle = "title";
  info->m_strComments = "comments";
  info->m_strEmendStyles = "<EmendStyleArray/>";
  info->m_bTrackRevisions = 1;
  const Bytes first = Save(doc);

  CVexelData read;
  ASSERT_EQ(Load(read, first, "Secret1"), 1);
  const Bytes second = Save(read);
  // Equal sizes must be asserted before the loop, which indexes both buffers by the length of the
  // first. The loop stops at the first differing byte and names its offset.
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "byte " << i;
  // Two saves would also agree on a field that neither of them writes, so some values are checked
  // directly.
  EXPECT_EQ(read.GetWorkForm(1)->GetSheetPassword(), "zz");
  EXPECT_EQ(read.GetWorkForm(1)->GetPage(1)->GetRect(), CRect(1, 2, 3, 4));
  EXPECT_EQ(read.GetWorkForm(1)->GetPage(1)->GetPageIndex(), 1);
}

TEST(DocumentFile, PasswordWithLeadingDoubleByteCharacterIsNotStored) {
  CVexelData doc;
  doc.NewDocument();
  doc.SetFilePasswordText("\xD6\xD0" "abc");
  const Bytes bytes = Save(doc);
  EXPECT_EQ(doc.GetFilePassword(), "\xD6\xD0" "abc");  // memory keeps it
  CVexelData read;
  // EncodeFilePassword refuses this text, as the table further down shows for the same first
  // character, so the file carries no password and opens with an empty one.
  EXPECT_EQ(Load(read, bytes, ""), 1);
  EXPECT_EQ(read.GetFilePassword(), "");
}

TEST(DocumentFile, TruncatedAndCorruptFilesGiveTypedErrorsAndLeaveTheDocument) {
  CVexelData source;
  source.NewDocument();
  source.CreateWorkForm(0xE901, "two");
  source.GetWorkForm(1)->AddPage(std::make_unique<CTablePage>(&source, CRect(0, 0, 5, 5)));
  const Bytes valid = Save(source);

  CVexelData doc;
  doc.NewDocument();
  // The name sets this document apart from a new one, so a load that reset it before failing would
  // change the saved bytes.
  doc.RenameWorkForm(0, "mine");
  const Bytes before = Save(doc);
  // Covers every length from 0 to one byte short of the full file, all loaded into the same
  // document, so damage from any of them would show in the comparison afterwards.
  for (size_t n = 0; n < valid.size(); ++n) {
    const Bytes prefix(valid.begin(), valid.begin() + long(n));
    EXPECT_THROW(Load(doc, prefix), CArchiveException) << "prefix of " << n << " bytes";
  }
  EXPECT_EQ(Save(doc), before);

  CCancellingUiRunner ui;
  // The fixed seed gives the same sequence of damaged files on each run, so a failure can be
  // repeated.
  std::mt19937 rng(2005);
  for (int i = 0; i < 3000; ++i) {
    Bytes flipped = valid;
    // Flips exactly one bit: the first number picks the byte and the second one of its 8 bits.
    flipped[rng() % flipped.size()] ^= uint8_t(1u << (rng() % 8));
    CVexelData target;
    // The load may succeed, be refused or throw CArchiveException. An exception of another type is
    // not caught here and fails the test.
    try {
      Load(target, flipped);
    } catch (const CArchiveException&) {
    }
  }
}

TEST(FilePassword, ScramblesByPositionAndRefusesDoubleByteStart) {
  // The result depends on the position: a is stored as 0x5B at the start but as 0x5F when it comes
  // third. A refused text is left as it was, so the return value is the only sign that nothing was
  // scrambled. Decoding is tried on accepted texts alone.
  struct Case { std::string plain; bool accepted; std::string stored; } cases[] = {
      {"", true, ""},
      {"ab", true, "\x5B\x5E"},
      {"\r\nab", true, std::string("\x07\x06\x5F\x5B", 4)},
      // A leading paragraph-mark cell is skipped whatever its second byte.
      {"\rAabc", true, std::string("\x07\x3D\x5F\x5B\x5E", 5)},
      {"\r", false, "\r"},
      {"\xD6\xD0", false, "\xD6\xD0"},
      {"\r\n", false, "\r\n"},
      {"\x1F" "a", false, "\x1F" "a"},
  };
  for (const Case& c : cases) {
    std::string text = c.plain;
    EXPECT_EQ(EncodeFilePassword(text), c.accepted) << c.plain;
    EXPECT_EQ(text, c.stored) << c.plain;
    if (c.accepted) {
      DecodeFilePassword(text);
      EXPECT_EQ(text, c.plain);
    }
  }
}

// The stored text ends at its first zero byte; a byte that only becomes zero
// when unscrambled is part of the password. Once the text ended at the
// unscrambled zero instead.
TEST(FilePassword, UnscramblingStopsAtTheFirstStoredZero) {
  // The lengths are given because a zero byte would otherwise end the literal. A leading 0x5B
  // unscrambles to a, which is 0x61 and so 6 higher; 0xFA plus 6 is 0x100, which wraps to zero in
  // a byte, and the b after it must still be read.
  struct Case { std::string stored; std::string plain; } cases[] = {
      {std::string("\x5B\x00\x5E", 3), "a"},
      {std::string("\x00\x5E", 2), ""},
      {std::string("\xFA\x5E", 2), std::string("\x00" "b", 2)},
  };
  for (const Case& c : cases) {
    std::string text = c.stored;
    DecodeFilePassword(text);
    EXPECT_EQ(text, c.plain);
  }
}

// Once saved as empty text: another writer's password that begins with a
// carriage return not followed by a line feed vanished on the next save.
TEST(DocumentFile, PasswordStartingWithABareCarriageReturnSurvivesASave) {
  CVexelData doc;
  doc.NewDocument();
  // The same text as in the scrambling table, here taken through a whole save and load. Reading
  // the password back shows that it was really stored.
  doc.SetFilePasswordText("\rAabc");
  const Bytes bytes = Save(doc);
  CVexelData read;
  EXPECT_EQ(Load(read, bytes, "\rAabc"), 1);
  EXPECT_EQ(read.GetFilePassword(), "\rAabc");
}

// Records carry no length, so bytes after the document information, or page
// settings no page can have, mean the reader slipped out of step: such files
// opened with garbage (no pages, a column count of -1711276024).
TEST(DocumentFile, DamagedFilesAreRefusedAndLeaveTheDocument) {
  CVexelData doc;
  doc.NewDocument();
  doc.RenameWorkForm(0, "mine");
  const Bytes before = Save(doc);
  for (const char* name : {"trailing-byte", "six-columns", "page-height-0", "margins-past-the-page",
                           "negative-margin"}) {
    // Each file has to end in an exception and not in a return of 0, which is the answer to a
    // wrong password.
    EXPECT_THROW(Load(doc, LoadHexFixture(std::string("document/damaged/") + name + ".hex")), CArchiveException)
        << name;
  }
  // One comparison after the loop is enough, since the five loads share the document and a change
  // made by any of them would remain.
  EXPECT_EQ(Save(doc), before);
}
