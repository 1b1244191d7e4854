#include <gtest/gtest.h>

#include <fstream>

#include "platform/Database.h"
#include "tests/support/ScopedConfigFolder.h"

namespace {

TEST(Database, NamesAreQuotedAsIdentifiers) {
  EXPECT_EQ(QuoteIdentifier("Name"), "\"Name\"");
  EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(QuoteIdentifier("x]y"), "\"x]y\"");
}

TEST(Database, MissingAndCorruptFilesFailCleanly) {
  CScopedConfigFolder folder;
  CDatabase db;
  EXPECT_THROW(db.Open(folder.Path() + "/missing.db"), CDatabaseException);
  EXPECT_FALSE(db.IsOpen());
  const std::string corrupt = folder.Path() + "/corrupt.db";
  std::ofstream(corrupt) << "SQLite format 3" << std::string(100, '\x7f');
  EXPECT_THROW(
      {
        db.Open(corrupt);
        (void)db.GetFirstTableName();
      },
      CDatabaseException);
  CRecordSet set(db);
  EXPECT_TRUE(set.IsEOF());
  EXPECT_THROW(set.Edit(), CDatabaseException);
}

}  // namespace
