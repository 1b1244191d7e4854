// The database editor's reading and writing of a sheet's file: the file made
// on first use, the table replaced whole or not at all.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "exchange/DatabaseEditing.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "tests/support/ScopedConfigFolder.h"

namespace {

// Runs ReadForEditing and WriteFromEditing on a real SQLite file and compares the outcome with the
// file's own content. SetUp only names the path, so the file does not exist until Exec or the code
// under test makes it. Exec prepares tables through raw SQLite, and Table reads the first data
// table back without either function under test. Table takes the field names from CDatabase in
// GB2312 but the records straight from SQLite in UTF-8, so expected lines can mix both encodings.
class DatabaseEditingTest : public ::testing::Test {
 protected:
  void SetUp() override { m_path = m_folder.Path() + "/S1.mdb"; }
  // A failed ASSERT returns from Exec only; the calling test records the failure and goes on.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  // The data table's name, fields and records, null as "<null>".
  std::vector<std::string> Table() {
    CDatabase db;
    db.Open(m_path);
    const std::string name = db.GetFirstTableName();
    std::string fields = name + ":";
    for (const std::string& field : db.GetFieldNames(name)) fields += " " + field;
    std::vector<std::string> lines{fields};
    sqlite3* raw = nullptr;
    sqlite3_open(m_path.c_str(), &raw);
    sqlite3_stmt* s = nullptr;
    // Ordering by rowid returns the records in the order they were inserted, and it needs a table
    // that has a rowid.
    sqlite3_prepare_v2(raw, ("SELECT * FROM " + QuoteIdentifier(name) + " ORDER BY rowid").c_str(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string line;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        // SQLite returns a null pointer for a null value, and a std::string must not be built from
        // one.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        line += (i > 0 ? "," : "") + std::string(text != nullptr ? text : "<null>");
      }
      lines.push_back(line);
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return lines;
  }
  CScopedConfigFolder m_folder;
  std::string m_path;
};

using Lines = std::vector<std::string>;

TEST_F(DatabaseEditingTest, AFirstOpeningMakesThePlaceholderAndShowsNothing) {
  // The table starts with old content, so the read has to clear it and not merely leave it
  // untouched.
  SDataTableText table{{"stale"}, {{"x"}}};
  EXPECT_EQ(ReadForEditing(m_path, table), "");
  EXPECT_TRUE(table.fields.empty());
  EXPECT_TRUE(table.records.empty());
  EXPECT_EQ(Table(), Lines{"FirstTable: Week"});
  // A new column of an empty grid is one empty record under its heading.
  EXPECT_EQ(WriteFromEditing(m_path, {{"A"}, {{""}}}), "");
  // An empty cell is stored as null, not as an empty string.
  EXPECT_EQ(Table(), (Lines{"FirstTable: A", "<null>"}));
}

TEST_F(DatabaseEditingTest, WritingReplacesTheDataTableWithTheGrid) {
  Exec("CREATE TABLE Patients (Name, Age); INSERT INTO Patients VALUES ('Li', 40);"
       "CREATE TABLE Other (x); INSERT INTO Other VALUES (1);");
  SDataTableText table;
  EXPECT_EQ(ReadForEditing(m_path, table), "");
  EXPECT_EQ(table.fields, (Lines{"Name", "Age"}));
  EXPECT_EQ(table.records, std::vector<Lines>{(Lines{"Li", "40"})});
  // An empty heading is named by its place.
  EXPECT_EQ(WriteFromEditing(m_path, {{"Name", "Age", "\xD0\xD5\xC3\xFB", ""}, {{"Wang", "", "\xD0\xD5", "b"}, {"", "3"}}}), "");
  // The unnamed fourth heading becomes Col3 because places count from 0. The second record has two
  // of four values, and the rest are filled with null.
  EXPECT_EQ(Table(), (Lines{"FirstTable: Name Age \xD0\xD5\xC3\xFB Col3", "Wang,<null>,\xE5\xA7\x93,b",
                            "<null>,3,<null>,<null>"}));
  // Fields without records stay fields.
  EXPECT_EQ(WriteFromEditing(m_path, {{"Only"}, {}}), "");
  EXPECT_EQ(ReadForEditing(m_path, table), "");
  EXPECT_EQ(table.fields, Lines{"Only"});
  EXPECT_TRUE(table.records.empty());
}

TEST_F(DatabaseEditingTest, WhatCannotBeWrittenLeavesTheFileAsItWas) {
  // The new table cannot take the name: the old one was already dropped
  // inside the transaction when the rename fails.
  Exec("CREATE TABLE Data (Name); INSERT INTO Data VALUES ('kept'), ('too');"
       "CREATE TABLE Other (x); CREATE INDEX FirstTable ON Other (x);");
  // Comparing the raw bytes catches any change to the file, even one that leaves the records
  // equal.
  const std::vector<uint8_t> before = ReadFileBytes(m_path);
  // A grid without fields writes nothing and reports no failure. Headings clash regardless of
  // case, so "a" meets "A"; and an empty heading at place 1 becomes Col1, which meets "col1".
  struct Case {
    SDataTableText table;
    std::string failure;
  } cases[] = {
      {{}, ""},
      {{{"a", "A"}, {{"1", "2"}}}, "字段名称已存在！"},
      {{{"col1", ""}, {{"1", "2"}}}, "字段名称已存在！"},
      {{{"New"}, {{"1"}}},
       "生成数据库表FirstTable失败!\ncannot rename the table: there is already another table or index with this "
       "name: FirstTable"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Gb2312ToUtf8(WriteFromEditing(m_path, c.table)), c.failure);
    EXPECT_EQ(ReadFileBytes(m_path), before) << c.failure;
  }
  EXPECT_EQ(Table(), (Lines{"Data: Name", "kept", "too"}));
}

TEST_F(DatabaseEditingTest, AFileThatCannotBeReadSaysSoAndShowsNothing) {
  { std::ofstream(m_path) << "SQLite format 3" << std::string(100, '\x7f'); }
  SDataTableText table;
  EXPECT_EQ(Gb2312ToUtf8(ReadForEditing(m_path, table)), "打开数据库失败!");
  EXPECT_TRUE(table.fields.empty());
  // The damaged file has to go first, since Exec opens whatever lies at the path and could not
  // create a table in it.
  std::remove(m_path.c_str());
  Exec("CREATE TABLE w (a PRIMARY KEY) WITHOUT ROWID; INSERT INTO w VALUES ('x');");
  // Here the database itself opens and only its table cannot be read, which gives the second
  // message, with the file's path in it.
  EXPECT_EQ(Gb2312ToUtf8(ReadForEditing(m_path, table)), "打开数据表失败!\n建议备份" + m_path + "后，将其删除。");
  EXPECT_TRUE(table.fields.empty());
}

}  // namespace
