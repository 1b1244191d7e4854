// The ODBC layer against a real SQLite file through the SQLite ODBC driver,
// registered by the test in a private driver manager configuration.

#include "platform/Odbc.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/GbText.h"
#include "tests/support/OdbcSource.h"

namespace {

// ASSERT_EQ returns from this function alone, which is why it must be void: a failed statement is
// recorded with SQLite's message and the caller carries on with its next one.
void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

class OdbcSource : public testing::Test {
 protected:
  // Runs once for the suite and before any SetUp, so the file is built with SQLite itself even
  // when the driver is missing. The tests share it and only read from it.
  static void SetUpTestSuite() {
    source = new COdbcTestSource("platform");
    database = new std::string(source->Database());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database->c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE Patients(name TEXT, age INTEGER, note TEXT)");
    Exec(db, "INSERT INTO Patients VALUES('张三', 42, 'a\nb\tc')");
    Exec(db, "INSERT INTO Patients VALUES('李四', NULL, '" + std::string(10000, 'x') + "')");
    Exec(db, "CREATE TABLE Codes(code TEXT)");
    // SQL doubles a quote inside a quoted name, so the table is really called we"ird]name.
    Exec(db, "CREATE TABLE \"we\"\"ird]name\"(a TEXT)");
    Exec(db, "INSERT INTO \"we\"\"ird]name\" VALUES('kept')");
    sqlite3_close(db);
  }
  static void TearDownTestSuite() {
    delete database;
    delete source;
    database = nullptr;
    source = nullptr;
  }
  // A skip raised in SetUp keeps the test's body from running, so no test tries to connect without
  // the driver.
  void SetUp() override {
    if (COdbcTestSource::SqliteDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  }

  static std::vector<std::string> Entries(COdbcConnection& connection) {
    std::vector<std::string> entries;
    for (const SOdbcTable& table : connection.Tables()) entries.push_back(table.Entry());
    return entries;
  }
  // The result points into the caller's vector, which must outlive it; null when no table has that
  // name.
  static const SOdbcTable* Find(const std::vector<SOdbcTable>& tables, const std::string& name) {
    for (const SOdbcTable& t : tables)
      if (t.name == name) return &t;
    return nullptr;
  }

  static COdbcTestSource* source;
  static std::string* database;
};
COdbcTestSource* OdbcSource::source = nullptr;
std::string* OdbcSource::database = nullptr;

TEST_F(OdbcSource, TheDriverManagersSourcesAndTheirTablesAreListed) {
  bool listed = false;
  for (const SOdbcDataSource& source : COdbcConnection::DataSources()) listed = listed || source.name == "VexelLab";
  EXPECT_TRUE(listed);
  // The comparison is ordered: Codes comes before Patients although it was created after it. Entry
  // leaves the inner bracket single.
  const std::vector<std::string> expected{"[Codes]", "[Patients]", "[we\"ird]name]"};
  // Open takes either a bare source name or a whole connection string, and both must reach the
  // same tables.
  for (const std::string& source : {std::string("VexelLab"), "DRIVER=SQLite3;Database=" + *database + ";"}) {
    COdbcConnection connection;
    connection.Open(source);
    ASSERT_TRUE(connection.IsOpen()) << source;
    EXPECT_EQ(Entries(connection), expected) << source;
  }
  EXPECT_EQ((SOdbcTable{"dbo", "Patients"}).Entry(), "[dbo].[Patients]");
}

TEST_F(OdbcSource, RowsComeAsTextWholeWithNullEmpty) {
  COdbcConnection connection;
  connection.Open("VexelLab");
  const std::vector<SOdbcTable> tables = connection.Tables();
  ASSERT_NE(Find(tables, "Patients"), nullptr);
  std::unique_ptr<COdbcRows> rows = connection.SelectAll(*Find(tables, "Patients"));
  EXPECT_EQ(rows->ColumnNames(), (std::vector<std::string>{"name", "age", "note"}));
  std::vector<std::string> values;
  ASSERT_TRUE(rows->Next(values));
  EXPECT_EQ(values, (std::vector<std::string>{Gb("张三"), "42", "a\nb\tc"}));
  ASSERT_TRUE(rows->Next(values));
  EXPECT_EQ(values[0], Gb("李四"));
  // NULL arrives as an empty string, so the row alone cannot tell it from empty text.
  EXPECT_EQ(values[1], "");
  EXPECT_EQ(values[2], std::string(10000, 'x'));
  EXPECT_FALSE(rows->Next(values));

  // A table without records has its column names only; a name with the
  // quote and a bracket in it is quoted, never read as part of the statement.
  std::unique_ptr<COdbcRows> empty = connection.SelectAll(*Find(tables, "Codes"));
  EXPECT_EQ(empty->ColumnNames(), std::vector<std::string>{"code"});
  EXPECT_FALSE(empty->Next(values));
  std::unique_ptr<COdbcRows> odd = connection.SelectAll(*Find(tables, "we\"ird]name"));
  ASSERT_TRUE(odd->Next(values));
  EXPECT_EQ(values, std::vector<std::string>{"kept"});
  // Only the quote is doubled: a"b becomes "a""b".
  EXPECT_EQ(connection.QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST_F(OdbcSource, ErrorsCarryTheDriversDiagnosticsButNeverThePassword) {
  // The driver manager names the driver it could not load, which here is
  // the password's text; the message keeps the rest of what it said.
  COdbcConnection connection;
  struct SCase {
    const char* text;
    // Whether the driver's message repeats the password's text, and so must show *** in its place.
    bool namesIt;
  };
  // In the first case the driver's name equals the password, so the error would quote it. In the
  // second only the database path contains it, and no mask is expected.
  for (const SCase c : {SCase{"DRIVER=s3cret-word;UID=doctor;PWD={s3cret-word};", true},
                        SCase{"DRIVER=SQLite3;Database=/no/such/folder/s3cret-word.db;NoCreat=1;PWD=s3cret-word", false}}) {
    try {
      connection.Open(c.text);
      ADD_FAILURE() << "opened " << c.text;
    } catch (const COdbcException& e) {
      const std::string message = e.what();
      // ODBC diagnostics start with bracketed component names, so a bracket shows that the
      // driver's own text got through.
      EXPECT_NE(message.find("["), std::string::npos) << message;
      EXPECT_EQ(message.find("s3cret-word"), std::string::npos) << message;
      EXPECT_EQ(message.find("***") != std::string::npos, c.namesIt) << message;
    }
    // A failed Open leaves the object closed but reusable: the next case and the valid source
    // below open the same one.
    EXPECT_FALSE(connection.IsOpen());
  }

  connection.Open("VexelLab");
  // A missing table is reported by SelectAll itself, before any row is asked for.
  EXPECT_THROW(connection.SelectAll(SOdbcTable{"", "Dropped"}), COdbcException);
}

}  // namespace
