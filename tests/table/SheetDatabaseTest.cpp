// A work sheet's records on real database files: the file's place, moving
// through the records, saving, adding and deleting, with text boxes and table
// cells bound by field name.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/AllocationPeak.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/TextFrame.h"

namespace {

// The document's last extension gives way to ".files", and without an extension there is no path
// at all; a dot in a folder name, as in /a.d/b, does not count as one. In the sheet name, marks
// that file names cannot hold and control characters become "_", so "../x" turns into ".._x" and
// cannot leave the folder. The names "", "." and ".." become a single "_".
TEST(SheetDatabasePath, DerivedFromTheDocumentAndTheSheetName) {
  struct Case {
    const char* document;
    const char* sheet;
    const char* path;
  } cases[] = {
      {"/a/b.kdc", "S1", "/a/b.files/S1.mdb"},
      {"/a/b", "S1", ""},
      {"/a.d/b", "S1", ""},
      {"", "S1", ""},
      {"/a/b.c.kdc", "S1", "/a/b.c.files/S1.mdb"},
      {"/a/b.kdc", "../x", "/a/b.files/.._x.mdb"},
      {"/a/b.kdc", "..", "/a/b.files/_.mdb"},
      {"/a/b.kdc", ".", "/a/b.files/_.mdb"},
      {"/a/b.kdc", "", "/a/b.files/_.mdb"},
      {"/a/b.kdc", "a\\b:c*d?e\"f<g>h|i\x01j\x7f", "/a/b.files/a_b_c_d_e_f_g_h_i_j_.mdb"},
      // The second byte of a two-byte character may look like a mark.
      {"/a/b.kdc", "\x81\x5C\x81|", "/a/b.files/\x81\x5C\x81|.mdb"},
  };
  for (const Case& c : cases) EXPECT_EQ(CWorkForm::DatabasePathFor(c.document, c.sheet), c.path) << c.sheet;
}

class SheetDatabaseTest : public ::testing::Test {
 protected:
  // The database path is derived from the document's path and the sheet's name, so both are set
  // before it is compared. The folder is made here but the file is not: a test that calls neither
  // MakeFile nor MakeRecords runs without a database.
  void SetUp() override {
    m_document.NewDocument();
    m_document.SetPathName(m_folder.Path() + "/b.kdc");
    m_sheet = m_document.GetWorkForm(0);
    m_sheet->SetName("S1");
    ASSERT_EQ(::mkdir((m_folder.Path() + "/b.files").c_str(), 0700), 0);
    m_path = m_folder.Path() + "/b.files/S1.mdb";
    ASSERT_EQ(m_sheet->GetDatabasePath(), m_path);
  }
  // The data table "FirstTable" with the fields Name and Age and these rows.
  void MakeFile(const std::vector<std::pair<std::string, std::string>>& rows) {
    CDatabase db;
    db.Create(m_path);
    db.CreateTable("FirstTable", {"Name", "Age"});
    for (const auto& [name, age] : rows) db.AddRecord("FirstTable", {name, age});
  }
  void MakeRecords(int count) {
    std::vector<std::pair<std::string, std::string>> rows;
    // Record i holds "n" and i as its name and i as its age, so the text shown in either field
    // tells which record it came from.
    for (int i = 0; i < count; ++i) rows.emplace_back("n" + std::to_string(i), std::to_string(i));
    MakeFile(rows);
  }
  CTextFrame* AddBox(const std::string& field) {
    auto box = std::make_unique<CTextFrame>(nullptr, CRect(0, 0, 2000, 500));
    box->SetFieldName(field);
    // The page takes ownership of the box; the plain pointer handed back is good for as long as
    // the page keeps the object.
    CTextFrame* raw = box.get();
    m_sheet->GetPage(0)->AppendObject(std::move(box));
    return raw;
  }
  CTableCell* AddCell(const std::string& field) {
    auto table = std::make_unique<CTableFrame>(&m_document, CRect(0, 0, 2000, 500), 1, 1);
    CTableCell* cell = table->GetCell(0, 0);
    cell->SetFieldName(field);
    m_sheet->GetPage(0)->AppendObject(std::move(table));
    return cell;
  }
  // Name and Age of every record in order, null as "<null>".
  std::vector<std::string> Rows() {
    // Reads the file through SQLite directly, so the check does not lean on the database classes
    // that wrote it.
    sqlite3* db = nullptr;
    sqlite3_open(m_path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // Joining a null with || gives null for the whole row, and a std::string cannot be built from
    // the null pointer that would come back; coalesce puts a readable word in its place. The order
    // by rowid is the order in which the records were added.
    sqlite3_prepare_v2(db, "SELECT coalesce(Name, '<null>') || ',' || coalesce(Age, '<null>') FROM FirstTable "
                           "ORDER BY rowid", -1, &s, nullptr);
    std::vector<std::string> rows;
    while (sqlite3_step(s) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  }

  // Declared first and so destroyed last: the folder outlives the document whose files lie in it.
  CScopedConfigFolder m_folder;
  CVexelData m_document;
  CWorkForm* m_sheet = nullptr;
  std::string m_path;
};

// A request outside the records leaves the index where it was: -5 asked for at record 2 stays at 2
// and is not pulled to 0. The request 5 is one past the last of five records, so the index stays
// at 4.
TEST_F(SheetDatabaseTest, NavigationKeepsTheIndexWithinTheRecordsAndFillsEveryBoundObject) {
  MakeRecords(5);
  // The field in the table is called "Name": the box and the cell are bound to it in other letter
  // cases and must still be filled.
  CTextFrame* box = AddBox("name");
  CTableCell* cell = AddCell("NAME");
  CTableCell* age = AddCell("Age");
  // A box bound to a field that the table lacks must not keep the others from being filled.
  AddBox("Nothing");
  struct Step {
    int requested;
    int index;
  } steps[] = {
      {CWorkForm::kLastRecord, 4}, {5, 4}, {3, 3}, {0, 0}, {-1, 0}, {2, 2}, {-5, 2}, {4, 4},
  };
  for (const Step& step : steps) {
    m_sheet->ShowRecord(step.requested);
    EXPECT_EQ(m_sheet->GetCurrentRecord(), step.index) << step.requested;
    EXPECT_EQ(box->GetText(), "n" + std::to_string(step.index));
    EXPECT_EQ(cell->GetText(), "n" + std::to_string(step.index));
    EXPECT_EQ(age->GetText(), std::to_string(step.index));
  }
  EXPECT_EQ(m_sheet->GetRecordCount(), 5);
}

// With a file but no records the index is -1, and the old text goes because there is no record
// behind it. Saving then reports kNoRecord, and deleting leaves the table as it is.
TEST_F(SheetDatabaseTest, AnEmptyTableShowsNoRecordAndEmptiesTheBoundObjects) {
  MakeFile({});
  CTextFrame* box = AddBox("Name");
  CViewServices view;
  box->SetText(&view, "old");
  m_sheet->ShowRecord(0);
  EXPECT_EQ(m_sheet->GetCurrentRecord(), -1);
  EXPECT_EQ(box->GetText(), "");
  EXPECT_EQ(m_sheet->SaveRecord(), CWorkForm::RecordSave::kNoRecord);
  m_sheet->DeleteRecord();
  EXPECT_EQ(Rows(), std::vector<std::string>{}) << "no record added or removed";
}

// Unlike the empty table, a missing file leaves the index at 0 and the bound text untouched. None
// of the calls may create the file as a side effect.
TEST_F(SheetDatabaseTest, WithoutAFileNothingHappens) {
  CTextFrame* box = AddBox("Name");
  CViewServices view;
  box->SetText(&view, "kept");
  m_sheet->ShowRecord(3);
  m_sheet->AddRecord();
  EXPECT_EQ(m_sheet->SaveRecord(), CWorkForm::RecordSave::kNoDatabase);
  EXPECT_EQ(m_sheet->GetRecordCount(), 0);
  EXPECT_EQ(m_sheet->GetCurrentRecord(), 0);
  EXPECT_EQ(box->GetText(), "kept");
  EXPECT_FALSE(FileExists(m_path));
  // A document without a path yields an empty database path, so the sheet has no database either.
  m_document.SetPathName("");
  EXPECT_FALSE(m_sheet->HasDatabase());
}

TEST_F(SheetDatabaseTest, AddingShowsTheNewEmptyRecordAndDeletingShowsTheOneAtItsPlace) {
  MakeRecords(3);
  CTextFrame* box = AddBox("Name");
  m_sheet->ShowRecord(2);
  // Record 2 was the last of three, so the index steps back to 1, the new last record.
  m_sheet->DeleteRecord();
  EXPECT_EQ(m_sheet->GetCurrentRecord(), 1);
  EXPECT_EQ(box->GetText(), "n1");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"n0,0", "n1,1"}));
  m_sheet->ShowRecord(0);
  // Deleting record 0 of two moves n1 into its place: the index can stay at 0 while the box now
  // shows n1.
  m_sheet->DeleteRecord();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"n1,1"}));
  EXPECT_EQ(box->GetText(), "n1");
  m_sheet->AddRecord();
  // One record was left, so the new one is at index 1. Its fields are null in the file and show as
  // empty text.
  EXPECT_EQ(m_sheet->GetCurrentRecord(), 1);
  EXPECT_EQ(box->GetText(), "");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"n1,1", "<null>,<null>"}));
}

// Every bound object's text goes into its field in one update; the later of
// two objects of one field wins, an empty text stores null, and a field the
// table lacks, however it is named, changes nothing.
TEST_F(SheetDatabaseTest, SavingWritesTheBoundTextsIntoTheCurrentRecord) {
  MakeRecords(3);
  CViewServices view;
  CTextFrame* first = AddBox("Name");
  CTableCell* later = AddCell("name");
  CTextFrame* age = AddBox("Age");
  // The quote in this name would end a quoted identifier if the name were pasted into the
  // statement as it is. The table has no such field, so saving must pass it over.
  CTextFrame* stray = AddBox("Age\" = 'x'; DROP TABLE FirstTable; --");
  // Showing a record fills the bound objects, so it has to come before the texts are set or it
  // would overwrite them.
  m_sheet->ShowRecord(1);
  first->SetText(&view, "first");
  later->SetText(&view, "O'Neil' OR 1=1 --");
  age->ClearText(&view);
  stray->SetText(&view, "stray");
  EXPECT_EQ(m_sheet->SaveRecord(), CWorkForm::RecordSave::kSaved);
  // Record 1 alone changes: the cell added after the box wins the field Name, its quotes are
  // stored as typed, and the cleared age becomes null.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"n0,0", "O'Neil' OR 1=1 --,<null>", "n2,2"}));
}

// A file marked read-only, and one that another program holds locked.
TEST_F(SheetDatabaseTest, AFailedSaveIsReportedAndKeepsTheIndex) {
  MakeRecords(3);
  CViewServices view;
  AddBox("Name")->SetText(&view, "new");
  for (int locked = 0; locked < 2; ++locked) {
    // The record is shown while the file can still be read and written; the failing calls below
    // must leave the index at this 2.
    m_sheet->ShowRecord(2);
    sqlite3* other = nullptr;
    if (locked == 1) {
      ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
      // The exclusive transaction stays open on this second connection, which locks the sheet's
      // own connection out until it is closed.
      ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
      ASSERT_EQ(::chmod(m_path.c_str(), 0400), 0);
    }
    EXPECT_THROW(m_sheet->SaveRecord(), CDatabaseException);
    EXPECT_THROW(m_sheet->AddRecord(), CDatabaseException);
    EXPECT_THROW(m_sheet->DeleteRecord(), CDatabaseException);
    EXPECT_EQ(m_sheet->GetCurrentRecord(), 2);
    // On the read-only pass the pointer is null and the call does nothing. On the locked pass
    // closing rolls the open transaction back and frees the lock, without which Rows could not
    // read the file.
    sqlite3_close(other);
    ::chmod(m_path.c_str(), 0600);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"n0,0", "n1,1", "n2,2"}));
  }
}

// A file that another program made: its first table is the data table.
TEST_F(SheetDatabaseTest, AForeignFileUsesItsFirstCreatedTable) {
  {
    CDatabase db;
    db.Create(m_path);
    // "Patients" is created first but sorts after "Other", so the test tells the order of creation
    // from the order of names.
    db.CreateTable("Patients", {"Name"});
    db.CreateTable("Other", {"Name"});
    db.AddRecord("Patients", {std::string("p")});
    db.AddRecord("Other", {std::string("o")});
  }
  CTextFrame* box = AddBox("Name");
  m_sheet->ShowRecord(0);
  EXPECT_EQ(box->GetText(), "p");
}

// Showing a record reads that record only: what it holds at once does not
// grow with the table.
TEST_F(SheetDatabaseTest, ShowingARecordHoldsAsMuchForAThousandAsForAHundredThousandRecords) {
  if (!CAllocationPeak::IsAvailable()) GTEST_SKIP() << "needs the address sanitizer";
  AddBox("Name");
  auto peakFor = [&](int count) {
    // The second call needs a fresh file at the same path, without the records of the first.
    std::remove(m_path.c_str());
    {
      CDatabase db;
      db.Create(m_path);
      db.CreateTable("FirstTable", {"Name", "Age"});
      // One transaction for all the inserts; otherwise each would be committed to disk by itself,
      // which is very slow for 100000 records.
      CDatabaseTransaction transaction(db);
      for (int i = 0; i < count; ++i) db.AddRecord("FirstTable", {"name " + std::to_string(i), "40"});
      transaction.Commit();
    }
    // This first showing is not measured, so whatever it sets up once stays out of the figure. The
    // peak object is made after it and covers the second showing alone.
    m_sheet->ShowRecord(count - 2);
    EXPECT_EQ(m_sheet->GetCurrentRecord(), count - 2);
    CAllocationPeak peak;
    m_sheet->ShowRecord(count - 2);
    return peak.Peak();
  };
  const size_t small = peakFor(1000);
  const size_t large = peakFor(100000);
  // A tenth is allowed as slack: if the small table peaks at 1000 bytes, the one with a hundred
  // times the records may reach 1100.
  EXPECT_LE(large, small + small / 10) << small;
}

}  // namespace
