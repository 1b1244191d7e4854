/*
 * Tests the database layer against real SQLite files in a temporary folder. Most tests write a
 * file through a raw SQLite connection, open it through CDatabase, and then check the values
 * returned or reopen the file raw to see what was stored. The raw connection is closed before the
 * layer opens the file, and the layer is closed before the raw reading. Errors are expected as
 * CDatabaseException, while a record that isn't there comes back as an empty result.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/Database.h"
#include "platform/File.h"
#include "tests/support/ScopedConfigFolder.h"

namespace {

TEST(Database, NamesAreQuotedAsIdentifiers) {
  EXPECT_EQ(QuoteIdentifier("Name"), "\"Name\"");
  // A quote inside the name is doubled, as SQL requires; a closing bracket needs no change because
  // brackets are not the delimiters here.
  EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(QuoteIdentifier("x]y"), "\"x]y\"");
}

TEST(Database, MissingAndCorruptFilesFailCleanly) {
  CScopedConfigFolder folder;
  CDatabase db;
  EXPECT_THROW(db.Open(folder.Path() + "/missing.db"), CDatabaseException);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(FileExists(folder.Path() + "/missing.db")) << "opening never creates";
  const std::string corrupt = folder.Path() + "/corrupt.db";
  std::ofstream(corrupt) << "SQLite format 3" << std::string(100, '\x7f');
  // SQLite may not read the file until the first query, so the exception may come from either call
  // and both stand in the block.
  EXPECT_THROW(
      {
        db.Open(corrupt);
        (void)db.GetFirstTableName();
      },
      CDatabaseException);
  // Closing after a failed open must work, and later calls must throw since no database is open.
  db.Close();
  EXPECT_THROW((void)db.CountRecords("t"), CDatabaseException);
  EXPECT_THROW(db.AddRecord("t"), CDatabaseException);
}

// Raw access to the file, to see what the layer stored.
class RawFile {
 public:
  // Opening this way creates a missing file, which is how the tests make their databases. Used as
  // a temporary, the object closes its connection at the end of the statement.
  explicit RawFile(const std::string& path) { sqlite3_open(path.c_str(), &m_db); }
  ~RawFile() { sqlite3_close(m_db); }
  // ASSERT_EQ returns from the enclosing function on failure, so this must be void, and the
  // calling test still goes on.
  void Exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  // Each row's columns joined by "|".
  std::vector<std::string> Rows(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::vector<std::string> rows;
    // A failed statement gives a single "<error>" row, so the caller's comparison fails and shows
    // it.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return {"<error>"};
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        // SQLite returns a null pointer for NULL, and its text is valid only until the next step,
        // so it is copied into the row at once.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        row += (i > 0 ? "|" : "") + std::string(text != nullptr ? text : "<null>");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(s);
    return rows;
  }

 private:
  sqlite3* m_db = nullptr;
};

class DatabaseFileTest : public ::testing::Test {
 protected:
  // Each test gets its own fixture and thus its own folder. The file holds SQLite data whatever
  // its extension says.
  void SetUp() override { m_path = m_folder.Path() + "/sheet.mdb"; }
  CScopedConfigFolder m_folder;
  std::string m_path;
};

// Values come back as text in GB2312, and go into the file as UTF-8 or null.
TEST_F(DatabaseFileTest, ValuesReadAsTextAndStoreAsUtf8OrNull) {
  RawFile(m_path).Exec(
      "CREATE TABLE t (a, b, c, d, e);"
      "INSERT INTO t VALUES (42, 0.1, NULL, x'00ff', '\xE5\xA7\x93\xE5\x90\x8D');"
      "INSERT INTO t VALUES (-7, 1e300, 'x', 3.0, '');");
  CDatabase db;
  db.Open(m_path);
  ASSERT_EQ(db.CountRecords("t"), 2);
  using Values = std::vector<std::string>;
  // NULL and the blob both read as empty text, and the real 3.0 further down reads as "3".
  EXPECT_EQ(db.GetRecordAt("t", 0)->values, (Values{"42", "0.1", "", "", "\xD0\xD5\xC3\xFB"}));
  EXPECT_EQ(db.GetRecordAt("t", 1)->values, (Values{"-7", "1e+300", "x", "3", ""}));
  EXPECT_FALSE(db.GetRecordAt("t", 2));
  EXPECT_FALSE(db.GetRecordAt("t", -1));

  // Column "B" finds b, as names ignore case. Columns not listed keep their values.
  db.UpdateRecord("t", db.GetRecordAt("t", 1)->rowId,
                  {{"a", std::string("\xD0\xD5")}, {"B", std::nullopt}, {"e", std::string("O'Neil")}});
  // Values fill the columns from the left and the rest become null; with no values at all the
  // whole row is null.
  db.AddRecord("t", {std::string("1"), std::nullopt});
  db.AddRecord("t");
  db.Close();
  // hex() of NULL is an empty string, hence the bare "|null|". The first row was not updated, so
  // its 42 still shows as 3432.
  EXPECT_EQ(RawFile(m_path).Rows("SELECT hex(a), typeof(b), hex(e) FROM t ORDER BY rowid"),
            (Values{"3432|real|E5A793E5908D", "E5A793|null|4F274E65696C", "31|null|", "|null|"}));
}

TEST_F(DatabaseFileTest, TheDataTableIsFirstTableElseTheFirstCreated) {
  struct Case {
    const char* schema;
    const char* table;
  } cases[] = {
      {"", ""},
      {"CREATE TABLE b (x); CREATE TABLE a (x);", "b"},
      {"CREATE TABLE b (x); CREATE TABLE FirstTable (x);", "FirstTable"},
      {"CREATE TABLE b (x); CREATE TABLE a (x); DROP TABLE b;", "a"},
      {"CREATE TABLE b (x); CREATE INDEX i ON b (x); CREATE VIEW v AS SELECT 1;", "b"},
  };
  for (const Case& c : cases) {
    // The previous case's file must go first, or creating table b again would fail.
    std::remove(m_path.c_str());
    // Setting the version makes SQLite write a database even for the empty schema, so that case
    // has a file to open and expects an empty table name.
    RawFile(m_path).Exec(std::string("PRAGMA user_version = 1;") + c.schema);
    CDatabase db;
    db.Open(m_path);
    EXPECT_EQ(db.GetFirstTableName(), c.table) << c.schema;
  }
}

// The value and the field name are bound and quoted: a value shaped like a
// condition finds only itself, letters match in either case.
TEST_F(DatabaseFileTest, FindMatchesTheValueExactlyBoundAndQuoted) {
  RawFile(m_path).Exec(
      "CREATE TABLE t (\"Na]me\" TEXT, n TEXT);"
      "INSERT INTO t VALUES ('O''Neil', '0'), ('x]\" OR 1=1', '1'), ('o''neil', '2'), ('Smith', '3'),"
      "('x]\" OR 1=1 --', '4');");
  CDatabase db;
  db.Open(m_path);
  struct Case {
    std::string value;
    std::vector<int> indexes;
  } cases[] = {
      {"O'Neil", {0, 2}}, {"x]\" OR 1=1", {1}}, {"' OR ''='", {}}, {"SMITH", {3}}, {"Smit", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> found;
    // The search starts below the smallest possible row id, and each hit's row id becomes the next
    // lower bound. The bound must be exclusive or the loop would never end: "O'Neil" finds index
    // 0, then 2, then nothing.
    int64_t after = INT64_MIN;
    while (auto hit = db.FindRecord("t", "Na]me", c.value, after)) {
      found.push_back(hit->index);
      after = hit->rowId;
    }
    EXPECT_EQ(found, c.indexes) << c.value;
  }
  // The odd field name stays one quoted identifier, so it is an unknown column and not a condition
  // that matches every row.
  EXPECT_THROW((void)db.FindRecord("t", "n\" OR 1=1 --", "x", INT64_MIN), CDatabaseException);
}

TEST_F(DatabaseFileTest, ATransactionNotCommittedLeavesTheTablesAsTheyWere) {
  CDatabase db;
  db.Create(m_path);
  EXPECT_THROW(CDatabase().Create(m_path), CDatabaseException) << "never over a file";
  db.CreateTable("FirstTable", {"Week"});
  db.AddRecord("FirstTable", {std::string("1")});
  {
    // Nothing commits the transaction, so leaving the block undoes the created, dropped and
    // renamed tables together. Inside the block the changes are already visible.
    CDatabaseTransaction transaction(db);
    db.CreateTable("New", {"A", "B"});
    db.AddRecord("New", {std::string("a")});
    db.DropTable("FirstTable");
    db.RenameTable("New", "FirstTable");
    EXPECT_EQ(db.GetFieldNames("FirstTable"), (std::vector<std::string>{"A", "B"}));
  }
  EXPECT_EQ(db.GetFieldNames("FirstTable"), std::vector<std::string>{"Week"});
  EXPECT_EQ(db.GetRecordAt("FirstTable", 0)->values, std::vector<std::string>{"1"});
  EXPECT_FALSE(db.HasTable("New"));
  EXPECT_THROW(db.CreateTable("x", {"a", "A"}), CDatabaseException) << "SQLite's names ignore case";
}

// A file from elsewhere runs none of its own code: its triggers stay quiet.
TEST_F(DatabaseFileTest, AForeignFilesTriggersDoNotRun) {
  RawFile(m_path).Exec(
      "CREATE TABLE t (a); CREATE TABLE log (x); INSERT INTO t VALUES ('1');"
      "CREATE TRIGGER tr AFTER UPDATE ON t BEGIN INSERT INTO log VALUES ('ran'); END;");
  CDatabase db;
  db.Open(m_path);
  db.UpdateRecord("t", db.GetRecordAt("t", 0)->rowId, {{"a", std::string("2")}});
  db.Close();
  EXPECT_EQ(RawFile(m_path).Rows("SELECT count(*) FROM log"), std::vector<std::string>{"0"});
  // The new value shows that the update did take place, so the empty log isn't just the result of
  // a failed write.
  EXPECT_EQ(RawFile(m_path).Rows("SELECT a FROM t"), std::vector<std::string>{"2"});
}

TEST_F(DatabaseFileTest, ATruncatedFileFailsCleanly) {
  {
    // The block closes the connection before the bytes are read. The 200 rows of 100 characters
    // spread the table over several pages, so the cuts can fall inside its data.
    RawFile raw(m_path);
    raw.Exec("CREATE TABLE t (a TEXT)");
    for (int i = 0; i < 200; ++i) raw.Exec("INSERT INTO t VALUES ('" + std::string(100, 'x') + "')");
  }
  const std::vector<uint8_t> bytes = ReadFileBytes(m_path);
  // The sizes cover an empty file, a cut inside SQLite's 100-byte header, one right after it, and
  // cuts further into the file.
  for (size_t size : {size_t(0), size_t(50), size_t(100), size_t(4096), bytes.size() / 2}) {
    std::ofstream(m_path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
    CDatabase db;
    // Reading may succeed or throw CDatabaseException; another exception type or a crash fails the
    // test.
    try {
      db.Open(m_path);
      const std::string table = db.GetFirstTableName();
      for (int i = 0; i < db.CountRecords(table); ++i) (void)db.GetRecordAt(table, i);
    } catch (const CDatabaseException&) {
    }
  }
}

}  // namespace
