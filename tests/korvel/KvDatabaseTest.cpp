// The database library on temporary files: values always bound, names always
// quoted, the record set's moves, writes and finds, and a file that is not
// there, or no database, refused.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "korvel/KvDatabase.h"

namespace {

namespace fs = std::filesystem;

struct SKvDatabase : testing::Test {
  void SetUp() override {
    fs::create_directories(folder);
    ASSERT_TRUE(db.Open(path, "secret", EKvOpen::kCreate)) << db.LastError();
    ASSERT_TRUE(db.Execute("CREATE TABLE \"检查\" (\"姓名\" TEXT, \"年龄\" INTEGER, \"打印\" TEXT, "
                           "\"检查日期\" DATETIME, \"记忆\" INTEGER)"));
    ASSERT_TRUE(db.Execute("CREATE TABLE \"odd \"\"name\"\"\" (\"a b\" TEXT, \"it's\" INTEGER)"));
    db.SetStatementObserver([this](const std::string& sql) { statements.push_back(sql); });
  }
  void TearDown() override {
    db.Close();
    fs::remove_all(folder);
  }

  // Adds and saves one examination.
  void Add(const std::string& name, int64_t age) {
    CKvRecordSet set(db);
    ASSERT_TRUE(set.Open("检查"));
    set.AddNew();
    ASSERT_TRUE(set.SetText("姓名", name));
    ASSERT_TRUE(set.SetInt("年龄", age));
    ASSERT_TRUE(set.Update()) << set.LastError();
  }
  std::vector<std::string> Names(CKvRecordSet& set) {
    std::vector<std::string> names;
    set.MoveFirst();
    for (int64_t i = 0; i < set.RecordCount(); ++i, set.MoveNext()) {
      std::string name;
      EXPECT_TRUE(set.GetText("姓名", name));
      names.push_back(name);
    }
    EXPECT_TRUE(set.IsEnd());
    return names;
  }

  fs::path folder = fs::temp_directory_path() / ("korvel-db-" + std::to_string(::getpid()));
  std::string path = (folder / "库.db").string();
  CKvConnection db;
  std::vector<std::string> statements;
};

TEST_F(SKvDatabase, ValuesAreBoundWhateverTheyHold) {
  const std::string values[] = {"O'Brien", "a\"b", "x' OR '1'='1", "--", "50%", "%_%", "line\nbreak\r\n", "; DROP TABLE 检查",
                                "张三"};
  for (const std::string& value : values) Add(value, 1);
  std::set<std::string> texts;
  for (const std::string& value : values) {
    statements.clear();
    CKvRecordSet set(db);
    ASSERT_TRUE(set.Open("检查", CKvCondition("姓名", EKvOperator::kEqual, value)));
    EXPECT_EQ(set.RecordCount(), 1) << value;
    std::string read;
    ASSERT_TRUE(set.GetText("姓名", read));
    EXPECT_EQ(read, value);
    ASSERT_TRUE(set.FindFirst(CKvCondition("姓名", EKvOperator::kEqual, value)));
    for (const std::string& sql : statements) {
      EXPECT_EQ(sql.find(value), std::string::npos) << sql;
      texts.insert(sql);
    }
  }
  // One text for opening, one for finding, one for reading a record.
  EXPECT_EQ(texts.size(), 4u);
  // "%" and "_" in a value of Like are its own wildcards, not the text's.
  CKvRecordSet like(db);
  ASSERT_TRUE(like.Open("检查", CKvCondition("姓名", EKvOperator::kLike, "%'%")));
  EXPECT_EQ(Names(like), (std::vector<std::string>{"O'Brien", "x' OR '1'='1"}));
}

TEST_F(SKvDatabase, NamesHoldingSpacesAndQuotesAreQuoted) {
  CKvRecordSet set(db);
  ASSERT_TRUE(set.Open("odd \"name\"")) << set.LastError();
  set.AddNew();
  ASSERT_TRUE(set.SetText("a b", "v"));
  ASSERT_TRUE(set.SetInt("it's", 7));
  ASSERT_TRUE(set.Update()) << set.LastError();
  ASSERT_TRUE(set.Open("odd \"name\"", CKvCondition("it's", EKvOperator::kGreater, int64_t(6))));
  std::string text;
  ASSERT_TRUE(set.GetText("a b", text));
  EXPECT_EQ(text, "v");
  EXPECT_EQ(KvQuotedName("odd \"name\""), "\"odd \"\"name\"\"\"");
  // Unknown names are refused before any statement, not read as texts.
  EXPECT_FALSE(set.Open("odd \"name\"", CKvCondition("no such", EKvOperator::kEqual, "no such")));
  EXPECT_FALSE(set.Open("检查\" --"));
  EXPECT_FALSE(set.IsOpen());
}

TEST_F(SKvDatabase, MovesFindsCountsAndDeletes) {
  for (const char* name : {"甲", "乙", "丙", "丁"}) Add(name, 30);
  Add("乙", 40);
  CKvRecordSet set(db);
  ASSERT_TRUE(set.Open("检查"));
  EXPECT_EQ(set.RecordCount(), 5);
  EXPECT_FALSE(set.IsEnd());
  set.Move(3);
  std::string name;
  ASSERT_TRUE(set.GetText("姓名", name));
  EXPECT_EQ(name, "丁");
  set.Move(2);  // past the end
  EXPECT_TRUE(set.IsEnd());
  EXPECT_FALSE(set.GetText("姓名", name));
  EXPECT_FALSE(set.SetText("姓名", "x"));
  set.MoveFirst();
  set.Move(-1);
  EXPECT_TRUE(set.IsEnd());
  // The first of two that meet the condition, in table order.
  ASSERT_TRUE(set.FindFirst(CKvCondition("姓名", EKvOperator::kEqual, "乙")));
  int64_t age = 0;
  ASSERT_TRUE(set.GetInt("年龄", age));
  EXPECT_EQ(age, 30);
  EXPECT_FALSE(set.FindFirst(CKvCondition("姓名", EKvOperator::kEqual, "戊")));
  EXPECT_TRUE(set.IsEnd());
  // Deleting makes the next record current.
  ASSERT_TRUE(set.FindFirst(CKvCondition("姓名", EKvOperator::kEqual, "乙")));
  ASSERT_TRUE(set.Delete());
  ASSERT_TRUE(set.GetText("姓名", name));
  EXPECT_EQ(name, "丙");
  EXPECT_EQ(Names(set), (std::vector<std::string>{"甲", "丙", "丁", "乙"}));
  // A count with a condition counts the rows that meet it.
  CKvRecordSet some(db);
  ASSERT_TRUE(some.Open("检查", CKvCondition("年龄", EKvOperator::kEqual, int64_t(30))
                                    .Or("姓名", EKvOperator::kEqual, "乙")));
  EXPECT_EQ(some.RecordCount(), 4);
  ASSERT_TRUE(some.Open("检查", CKvCondition("年龄", EKvOperator::kEqual, int64_t(30))
                                    .And("姓名", EKvOperator::kNotEqual, "甲")));
  EXPECT_EQ(Names(some), (std::vector<std::string>{"丙", "丁"}));
  // A find keeps to the set's own condition.
  EXPECT_FALSE(some.FindFirst(CKvCondition("姓名", EKvOperator::kEqual, "乙")));
}

TEST_F(SKvDatabase, WritesReachTheFileOnlyWhenSaved) {
  Add("甲", 30);
  CKvRecordSet set(db);
  ASSERT_TRUE(set.Open("检查"));
  ASSERT_TRUE(set.SetText("姓名", "改"));
  std::string name;
  ASSERT_TRUE(set.GetText("姓名", name));
  EXPECT_EQ(name, "改");  // the write is seen at once...
  set.MoveFirst();        // ...and dropped by a move without a save
  ASSERT_TRUE(set.GetText("姓名", name));
  EXPECT_EQ(name, "甲");
  ASSERT_TRUE(set.SetText("姓名", "改"));
  ASSERT_TRUE(set.Update());
  CKvRecordSet other(db);
  ASSERT_TRUE(other.Open("检查"));
  EXPECT_EQ(Names(other), (std::vector<std::string>{"改"}));

  // An added record exists once saved, and one with a failed write never.
  set.AddNew();
  ASSERT_TRUE(set.SetText("姓名", "乙"));
  EXPECT_FALSE(set.SetText("年龄", "四十"));
  EXPECT_FALSE(set.Update());
  set.AddNew();
  ASSERT_TRUE(set.SetText("姓名", "丙"));
  EXPECT_FALSE(set.SetText("没有", "x"));
  EXPECT_FALSE(set.Update());
  set.AddNew();
  ASSERT_TRUE(set.SetText("姓名", "丁"));
  ASSERT_TRUE(set.SetText("年龄", ""));  // an empty text leaves a number empty
  ASSERT_TRUE(set.Update());
  ASSERT_TRUE(set.GetText("姓名", name));
  EXPECT_EQ(name, "丁");  // the saved record stays current
  int64_t age = -1;
  ASSERT_TRUE(set.GetInt("年龄", age));
  EXPECT_EQ(age, 0);
  ASSERT_TRUE(other.Open("检查"));
  EXPECT_EQ(Names(other), (std::vector<std::string>{"改", "丁"}));
}

TEST_F(SKvDatabase, TruthValuesAndDatesRoundTrip) {
  const struct {
    bool flag;
    SKvDateTime date;
  } cases[] = {{true, {2026, 12, 27, 0, 1, 0}}, {false, {2024, 2, 29, 23, 59, 59}}, {true, {1999, 1, 1, 12, 0, 0}}};
  for (const auto& c : cases) {
    CKvRecordSet set(db);
    ASSERT_TRUE(set.Open("检查"));
    set.AddNew();
    ASSERT_TRUE(set.SetBool("记忆", c.flag));
    ASSERT_TRUE(set.SetDate("检查日期", c.date));
    ASSERT_TRUE(set.Update());
    ASSERT_TRUE(set.Open("检查", CKvCondition("检查日期", EKvOperator::kEqual, KvDate(c.date))));
    ASSERT_EQ(set.RecordCount(), 1);
    bool flag = !c.flag;
    SKvDateTime date;
    ASSERT_TRUE(set.GetBool("记忆", flag));
    ASSERT_TRUE(set.GetDate("检查日期", date));
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(date, c.date);
    // As stored: 0 or 1, and ISO text.
    std::string text;
    ASSERT_TRUE(set.GetText("记忆", text));
    EXPECT_EQ(text, c.flag ? "1" : "0");
    ASSERT_TRUE(set.GetText("检查日期", text));
    EXPECT_EQ(text, KvIsoText(c.date));
  }
}

TEST_F(SKvDatabase, TransactionsKeepOrDropTheirWork) {
  ASSERT_TRUE(db.BeginTransaction());
  Add("甲", 1);
  ASSERT_TRUE(db.RollbackTransaction());
  ASSERT_TRUE(db.BeginTransaction());
  Add("乙", 2);
  ASSERT_TRUE(db.CommitTransaction());
  CKvRecordSet set(db);
  ASSERT_TRUE(set.Open("检查"));
  EXPECT_EQ(Names(set), (std::vector<std::string>{"乙"}));
}

// The connection stays open while another program changes the tables.
TEST_F(SKvDatabase, ASetOpensOnTheColumnsTheTableNowHas) {
  Add("张三", 45);
  CKvConnection elsewhere;
  ASSERT_TRUE(elsewhere.Open(path, ""));
  CKvRecordSet set(db);
  ASSERT_TRUE(set.Open("检查"));
  std::string text;
  EXPECT_FALSE(set.GetText("床号", text));
  EXPECT_FALSE(set.Open("检查", {}, {"床号"}));  // to be walked reading a column it lacks
  EXPECT_FALSE(set.Open("科室"));
  ASSERT_TRUE(set.Open("检查"));
  ASSERT_TRUE(elsewhere.Execute("ALTER TABLE \"检查\" ADD COLUMN \"床号\" INTEGER DEFAULT 12"));
  ASSERT_TRUE(elsewhere.Execute("CREATE TABLE \"科室\" (\"科室\" TEXT)"));
  ASSERT_TRUE(set.Open("检查"));
  int64_t bed = 0;
  EXPECT_TRUE(set.GetInt("床号", bed));
  EXPECT_EQ(bed, 12);
  EXPECT_FALSE(set.SetText("床号", "十三"));  // a number column
  ASSERT_TRUE(elsewhere.Execute("DROP TABLE \"检查\""));
  EXPECT_FALSE(set.Open("检查"));
  EXPECT_TRUE(set.Open("科室"));
}

TEST_F(SKvDatabase, AWalkReadsWhatTheFileHoldsAtEachRecord) {
  constexpr int kRows = 300;
  CKvConnection elsewhere;
  ASSERT_TRUE(elsewhere.Open(path, ""));
  // Opened to be walked reading the names, or not; inside a transaction or not.
  struct SCase {
    bool inTransaction, walked;
  };
  for (const SCase c : {SCase{true, false}, SCase{true, true}, SCase{false, false}, SCase{false, true}}) {
    const bool inTransaction = c.inTransaction;
    SCOPED_TRACE(testing::Message() << "in a transaction " << inTransaction << ", walked " << c.walked);
    ASSERT_TRUE(db.Execute("DELETE FROM 检查"));
    ASSERT_TRUE(db.BeginTransaction());
    for (int i = 0; i < kRows; ++i) Add("n" + std::to_string(i), i);
    ASSERT_TRUE(db.CommitTransaction());
    CKvRecordSet set(db);
    if (inTransaction && c.walked) {
      ASSERT_TRUE(db.BeginTransaction());
    }
    statements.clear();
    ASSERT_TRUE(set.Open("检查", CKvCondition("年龄", EKvOperator::kLess, int64_t(1000)),
                         c.walked ? std::vector<std::string>{"姓名"} : std::vector<std::string>{}));
    ASSERT_EQ(set.RecordCount(), kRows);
    if (inTransaction && !c.walked) {
      ASSERT_TRUE(db.BeginTransaction());
    }
    int i = 0;
    for (set.MoveFirst(); !set.IsEnd(); set.MoveNext(), ++i) {
      // Until something is written, the query that found the records was
      // the only read of them, after the schema's version.
      if (i == 100 && inTransaction && c.walked) {
        ASSERT_EQ(statements.size(), 2u);
        EXPECT_EQ(statements[0], "PRAGMA schema_version");
        EXPECT_EQ(statements[1], "SELECT rowid, \"姓名\" FROM \"检查\" WHERE \"年龄\" < ? ORDER BY rowid");
      }
      if (i == 100) {
        // A write through another set of the same connection to a record
        // ahead; that record no longer meets the condition but is still the set's.
        CKvRecordSet other(db);
        ASSERT_TRUE(other.Open("检查", CKvCondition("姓名", EKvOperator::kEqual, "n120")));
        ASSERT_TRUE(other.SetText("姓名", "改"));
        ASSERT_TRUE(other.SetInt("年龄", 5000));
        ASSERT_TRUE(other.Update());
      }
      // Outside a transaction another connection's commit is seen at once.
      if (i == 200 && !inTransaction) {
        ASSERT_TRUE(elsewhere.Execute("UPDATE 检查 SET 姓名 = '那边' WHERE 姓名 = 'n203'"));
      }
      if (i == 250) {
        // A write through the set itself, to the record after the current one.
        set.MoveNext();
        ASSERT_TRUE(set.SetText("姓名", "改"));
        ASSERT_TRUE(set.Update());
        set.Move(-1);
      }
      std::string name;
      ASSERT_TRUE(set.GetText("姓名", name));
      const bool changed = i == 120 || i == 251;
      EXPECT_EQ(name, changed ? "改" : i == 203 && !inTransaction ? "那边" : "n" + std::to_string(i));
      // A column first asked for partway through.
      int64_t age = -1;
      if (i >= 110) {
        ASSERT_TRUE(set.GetInt("年龄", age));
        EXPECT_EQ(age, i == 120 ? 5000 : i);
      }
    }
    EXPECT_EQ(i, kRows);
    if (inTransaction) {
      ASSERT_TRUE(db.CommitTransaction());
      // The records were read many at a time.
      EXPECT_LT(statements.size(), size_t(kRows / 8));
    }
  }
}

TEST(KvConnection, ACommitToTheLogOutlivesACrashOfTheProgram) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-log-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "库.db").string();
  {
    CKvConnection db;
    ASSERT_TRUE(db.Open(path, "", EKvOpen::kCreate));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a TEXT)"));
    EXPECT_FALSE(db.LogCommits());  // the file keeps no log yet
    ASSERT_TRUE(db.KeepCommitLog()) << db.LastError();
  }
  // The log stays with the file; a program that commits to it and dies
  // before it closes anything has lost nothing it committed.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    CKvConnection* db = new CKvConnection;
    const bool committed = db->Open(path, "") && db->LogCommits() && db->BeginTransaction() &&
                           db->Execute("INSERT INTO t VALUES ('kept')") && db->CommitTransaction();
    ::_exit(committed ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  CKvConnection db;
  ASSERT_TRUE(db.Open(path, ""));
  CKvRecordSet set(db);
  ASSERT_TRUE(set.Open("t"));
  ASSERT_EQ(set.RecordCount(), 1);
  std::string text;
  ASSERT_TRUE(set.GetText("a", text));
  EXPECT_EQ(text, "kept");
  db.Close();
  fs::remove_all(folder);
}

// A database of one table t whose rows hold `texts`.
void MakeDatabase(const fs::path& path, const std::vector<std::string>& texts) {
  CKvConnection db;
  ASSERT_TRUE(db.Open(path.string(), "", EKvOpen::kCreate));
  ASSERT_TRUE(db.Execute("CREATE TABLE t (a TEXT)"));
  for (const std::string& text : texts) ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?)", {text}));
}

std::vector<std::string> Texts(CKvConnection& db) {
  CKvRecordSet set(db);
  std::vector<std::string> texts;
  if (!set.Open("t")) return texts;
  std::string text;
  for (set.MoveFirst(); !set.IsEnd() && set.GetText("a", text); set.MoveNext()) texts.push_back(text);
  return texts;
}

TEST(KvConnections, KeepAFileOpenWhileItIsTheSameFile) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-kept-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path path = folder / "库.db", other = folder / "other.db";
  MakeDatabase(path, {"first"});
  CKvConnections connections;
  std::shared_ptr<CKvConnection> held = connections.Open(path.string(), "");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Texts(*held), (std::vector<std::string>{"first"}));
  const CKvConnection* kept = held.get();
  held.reset();
  EXPECT_EQ(connections.Open(path.string(), "").get(), kept);

  // Put in its place under its name, or copied over it: the file as it now
  // is, never the pages the old connection holds.
  MakeDatabase(other, {"renamed"});
  fs::rename(other, path);
  held = connections.Open(path.string(), "");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Texts(*held), (std::vector<std::string>{"renamed"}));
  // (a page longer: the clock that stamps files may not have moved)
  const std::vector<std::string> copied = {"copied", std::string(5000, 'x')};
  MakeDatabase(other, copied);
  fs::copy_file(other, path, fs::copy_options::overwrite_existing);
  // A handler within the one that holds it shares what the outer one reads.
  EXPECT_EQ(connections.Open(path.string(), ""), held);
  held.reset();
  held = connections.Open(path.string(), "");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Texts(*held), copied);
  held.reset();

  // Taken away: no connection, and the error names the file.
  fs::remove(path);
  EXPECT_EQ(connections.Open(path.string(), ""), nullptr);
  EXPECT_NE(connections.LastError().find(path.string()), std::string::npos);
  MakeDatabase(path, {"back"});
  held = connections.Open(path.string(), "");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Texts(*held), (std::vector<std::string>{"back"}));
  held.reset();
  connections.CloseAll();
  fs::remove_all(folder);
}

TEST(KvConnection, OpensOnlyADatabaseThatIsThere) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-open-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  CKvConnection db;
  const std::string missing = (folder / "missing.db").string();
  EXPECT_FALSE(db.Open(missing, "pw"));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(fs::exists(missing));  // no new database in its place
  EXPECT_EQ(db.LastError().find("pw"), std::string::npos);
  const std::string text = (folder / "text.db").string();
  std::ofstream(text) << "This is no database, though it is long enough to hold a header of one. " << std::string(200, 'x');
  EXPECT_FALSE(db.Open(text, ""));
  EXPECT_FALSE(db.IsOpen());
  CKvRecordSet set(db);
  EXPECT_FALSE(set.Open("检查"));
  fs::remove_all(folder);
}

// A file cut short or overwritten in the middle gives errors, never a crash
// or a record made up.
TEST(KvConnection, ADamagedDatabaseGivesErrors) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-damaged-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "库.db").string();
  {
    CKvConnection db;
    ASSERT_TRUE(db.Open(path, "", EKvOpen::kCreate));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a TEXT)"));
    ASSERT_TRUE(db.BeginTransaction());
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?)", {std::string(40, 'x')}));
    ASSERT_TRUE(db.CommitTransaction());
  }
  const uintmax_t size = fs::file_size(path);
  int refusedSets = 0;
  // Cut short at a length, or (negative) overwritten from there on.
  for (const intmax_t cut : {intmax_t(100), intmax_t(4096), intmax_t(size / 2), -intmax_t(size / 2)}) {
    const std::string damaged = (folder / ("cut" + std::to_string(cut) + ".db")).string();
    fs::copy_file(path, damaged, fs::copy_options::overwrite_existing);
    if (cut > 0) {
      fs::resize_file(damaged, uintmax_t(cut));
    } else {
      std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(-cut);
      file << std::string(8192, '\xA5');
    }
    CKvConnection db;
    if (!db.Open(damaged, "")) continue;
    CKvRecordSet set(db);
    if (!set.Open("t")) {
      EXPECT_FALSE(set.LastError().empty()) << cut;
      ++refusedSets;
      continue;
    }
    // What still reads, reads without harm.
    std::string text;
    for (set.MoveFirst(); !set.IsEnd(); set.MoveNext()) set.GetText("a", text);
  }
  // The overwritten pages reach the record set, which says so.
  EXPECT_GE(refusedSets, 1);
  fs::remove_all(folder);
}

TEST(KvCondition, ReadsARecordConditionIntoBoundTerms) {
  const struct {
    const char* text;
    CKvCondition expected;
  } good[] = {
      {"检查号 = 5", CKvCondition("检查号", EKvOperator::kEqual, int64_t(5))},
      {"[姓名]='O''Brien' and 年龄>=-3.5",
       CKvCondition("姓名", EKvOperator::kEqual, "O'Brien").And("年龄", EKvOperator::kGreaterOrEqual, -3.5)},
      {"a <> \"x\"\"y\" OR b Like '%--%'",
       CKvCondition("a", EKvOperator::kNotEqual, "x\"y").Or("b", EKvOperator::kLike, "%--%")},
      {"  f = True AND g != false And d < #2026-12-27#  ",
       CKvCondition("f", EKvOperator::kEqual, int64_t(1))
           .And("g", EKvOperator::kNotEqual, int64_t(0))
           .And("d", EKvOperator::kLess, "2026-12-27 00:00:00")},
      {"[a b] <= 'line\nbreak'", CKvCondition("a b", EKvOperator::kLessOrEqual, "line\nbreak")},
  };
  for (const auto& c : good) {
    CKvCondition read;
    std::string error;
    EXPECT_TRUE(KvParseRecordCondition(c.text, read, error)) << c.text << ": " << error;
    EXPECT_EQ(read, c.expected) << c.text;
  }
  const char* bad[] = {"",
                       "a = 1 --",
                       "a = 'x' OR 1=1",
                       "a = 'unclosed",
                       "a = b",
                       "(a = 1)",
                       "a = 1; DROP TABLE t",
                       "a = 1 AND",
                       "a == 1",
                       "a = 1 b = 2",
                       "a = 12abc",
                       "a = #2026-13-01#",
                       "a = 1 AND [b = 2"};
  for (const char* text : bad) {
    CKvCondition read("kept", EKvOperator::kEqual, int64_t(1));
    std::string error;
    EXPECT_FALSE(KvParseRecordCondition(text, read, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(read, CKvCondition("kept", EKvOperator::kEqual, int64_t(1))) << text;
  }
  // What the statement holds is names and marks; the values travel apart.
  CKvCondition read;
  std::string error;
  ASSERT_TRUE(KvParseRecordCondition("姓名 = 'x'' OR ''1''=''1' And [a\"b] > 2", read, error));
  std::vector<KvValue> values;
  EXPECT_EQ(read.Sql(values), "\"姓名\" = ? AND \"a\"\"b\" > ?");
  EXPECT_EQ(values, (std::vector<KvValue>{std::string("x' OR '1'='1"), int64_t(2)}));
}

}  // namespace
