/*
 * Keeps one SQLite connection and runs table and record operations on it, turning the caller's
 * GB2312 text into UTF-8 on the way in and back on the way out. An operation prepares a CStatement
 * on an open handle, binds its values and steps it; a failure in any of these throws
 * CDatabaseException with SQLite's message. Values travel as parameters, but table and field names
 * cannot, so they enter the SQL through Quoted. Open or Create must come first.
 * CDatabaseTransaction rolls back on leaving its scope unless its Commit succeeded.
 */
#include "platform/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/File.h"
#include "platform/FileName.h"
#include "platform/Gb2312.h"

namespace {

constexpr char kPreferredTable[] = "FirstTable";
// Each operation opens the file, reads a few pages and closes it again: a
// small cache is enough, and it keeps what one operation holds independent
// of how large the file is.
constexpr char kSmallCache[] = "PRAGMA cache_size = -64";

// sqlite3_errmsg describes the connection's latest call, so this must run before the handle is
// used again or closed.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw CDatabaseException(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no database"));
}

// Owns one prepared statement and finalizes it however the scope ends; a copy would finalize it
// twice. Parameters are numbered from 1, columns from 0.
class CStatement {
 public:
  CStatement(sqlite3* db, const std::string& sql, const char* what = "cannot prepare") : m_db(db) {
    // A failed prepare leaves the statement null, so nothing leaks although the destructor does
    // not run after a throw here. Only the first statement in sql is compiled.
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) Fail(db, what);
  }
  ~CStatement() { sqlite3_finalize(m_stmt); }
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;

  void BindText(int index, const std::string& gbText) {
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the converted string
    // dies at the end of this line.
    Check(sqlite3_bind_text(m_stmt, index, Gb2312ToUtf8(gbText).c_str(), -1, SQLITE_TRANSIENT));
  }
  // No value is stored as NULL, which stays distinct from an empty text.
  void BindValue(int index, const std::optional<std::string>& gbText) {
    if (gbText) {
      BindText(index, *gbText);
    } else {
      Check(sqlite3_bind_null(m_stmt, index));
    }
  }
  void BindInt(int index, int64_t value) { Check(sqlite3_bind_int64(m_stmt, index, value)); }
  // True for a row, false at the end.
  bool Step(const char* what) {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail(m_db, what);
    return false;
  }
  int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
  int ColumnCount() const { return sqlite3_column_count(m_stmt); }
  std::string ColumnName(int column) const {
    const char* name = sqlite3_column_name(m_stmt, column);
    return name != nullptr ? Utf8ToGb2312(name) : std::string();
  }
  // Null and blob columns give an empty string, so callers cannot tell them from empty text.
  std::string Text(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
      case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(m_stmt, column));
      case SQLITE_FLOAT: {
        char text[40];
        // Fifteen digits show 0.1 as 0.1; seventeen would show 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.15g", sqlite3_column_double(m_stmt, column));
        return text;
      }
      case SQLITE_TEXT: {
        // The text is fetched before its length, since fetching may convert the value and change
        // the byte count.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return Utf8ToGb2312(std::string_view(bytes, size_t(sqlite3_column_bytes(m_stmt, column))));
      }
      default: return {};
    }
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail(m_db, "cannot bind a value");
  }
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

sqlite3* Require(const CDatabase& db) {
  if (!db.IsOpen()) throw CDatabaseException("the database is not open");
  return db.Handle();
}

// Conversion comes before quoting, because in UTF-8 a quote byte is never part of another
// character.
std::string Quoted(const std::string& gbName) { return QuoteIdentifier(Gb2312ToUtf8(gbName)); }

}  // namespace

// An inner quote is doubled so that it does not end the name: a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

CDatabase::CDatabase() = default;
CDatabase::~CDatabase() { Close(); }

// A file marked read-only stays unwritten even for a user who could write it.
void CDatabase::Open(const std::string& path) {
  OpenWith(path, FileIsReadOnly(path) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

void CDatabase::Create(const std::string& path) {
  // SQLITE_OPEN_CREATE would simply open an existing file, so that case is refused first.
  if (FileExists(path)) throw CDatabaseException("the database file exists: " + path);
  OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // An empty database is no file until a page is written.
  Execute("PRAGMA user_version = 0", "cannot create the database");
}

void CDatabase::OpenWith(const std::string& path, int flags) {
  // The old connection goes first, so a failed open leaves the database closed rather than on the
  // former file.
  Close();
  const std::string native = NativeFileName(path);
  if (sqlite3_open_v2(native.c_str(), &m_db, flags | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. It holds the message, so the text
    // is copied before Close releases it.
    const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    Close();
    throw CDatabaseException("cannot open the database: " + message);
  }
  // These settings belong to the connection, not the file, and so are made at every open. They
  // include turning off the file's triggers and views.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // A quoted name that no column has is an error, never a text to compare.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  try {
    // A negative cache size counts in KiB, so this allows 64 KiB. If it fails, the connection is
    // closed again before the error goes on.
    Execute(kSmallCache, "cannot open the database");
  } catch (...) {
    Close();
    throw;
  }
}

void CDatabase::Close() {
  if (m_db != nullptr) sqlite3_close_v2(m_db);
  // The null handle makes a second Close do nothing, which the destructor relies on after an
  // explicit one.
  m_db = nullptr;
}

void CDatabase::Execute(const std::string& sql, const char* what) {
  CStatement s(Require(*this), sql, what);
  while (s.Step(what)) {
  }
}

std::string CDatabase::GetFirstTableName() const {
  sqlite3* db = Require(*this);
  // "FirstTable" is what the editor writes; other files name their data table
  // by being the first one made.
  CStatement s(db,
               "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
               "ORDER BY name <> ? COLLATE NOCASE, rowid LIMIT 1");
  // The comparison in ORDER BY is 0 for this name and 1 for others, so it sorts first whatever its
  // rowid. The underscore in the LIKE pattern is escaped because it would otherwise match any
  // character.
  s.BindText(1, kPreferredTable);
  return s.Step("cannot read the table definitions") ? s.Text(0) : std::string();
}

bool CDatabase::HasTable(const std::string& table) const {
  CStatement s(Require(*this), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  s.BindText(1, table);
  return s.Step("cannot read the table definitions");
}

std::vector<std::string> CDatabase::GetFieldNames(const std::string& table) const {
  // Preparing is enough to learn the column names, so the statement is never stepped.
  CStatement s(Require(*this), "SELECT * FROM " + Quoted(table) + " LIMIT 0");
  std::vector<std::string> names;
  for (int i = 0; i < s.ColumnCount(); ++i) names.push_back(s.ColumnName(i));
  return names;
}

int CDatabase::CountRecords(const std::string& table) const {
  CStatement s(Require(*this), "SELECT COUNT(*) FROM " + Quoted(table));
  if (!s.Step("cannot count the records")) return 0;
  const int64_t count = s.Int(0);
  return count > INT_MAX ? INT_MAX : int(count);
}

std::optional<SDatabaseRecord> CDatabase::GetRecordAt(const std::string& table, int index) const {
  // SQLite takes a negative offset as 0, which would return the first record.
  if (index < 0) return std::nullopt;
  CStatement s(Require(*this), "SELECT rowid, * FROM " + Quoted(table) + " ORDER BY rowid LIMIT 1 OFFSET ?");
  s.BindInt(1, index);
  if (!s.Step("cannot read the record")) return std::nullopt;
  SDatabaseRecord record;
  record.rowId = s.Int(0);
  // Column 0 is the rowid, so the fields start at 1.
  for (int column = 1; column < s.ColumnCount(); ++column) record.values.push_back(s.Text(column));
  return record;
}

// Values fill the table's leading fields in order; fields beyond them get their defaults, while a
// missing value within the list stores NULL.
void CDatabase::AddRecord(const std::string& table, const std::vector<std::optional<std::string>>& values) {
  const std::vector<std::string> fields = values.empty() ? std::vector<std::string>() : GetFieldNames(table);
  if (values.size() > fields.size()) throw CDatabaseException("more values than fields");
  std::string sql = "INSERT INTO " + Quoted(table);
  if (values.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (size_t i = 0; i < values.size(); ++i) {
      names += (i > 0 ? ", " : "") + Quoted(fields[i]);
      marks += i > 0 ? ", ?" : "?";
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  CStatement s(Require(*this), sql);
  for (size_t i = 0; i < values.size(); ++i) s.BindValue(int(i) + 1, values[i]);
  s.Step("cannot add the record");
}

void CDatabase::UpdateRecord(const std::string& table, int64_t rowId, const std::vector<FieldValue>& values) {
  // An UPDATE with nothing to set would be a syntax error.
  if (values.empty()) return;
  std::string sql = "UPDATE " + Quoted(table) + " SET ";
  for (size_t i = 0; i < values.size(); ++i) sql += (i > 0 ? ", " : "") + Quoted(values[i].first) + " = ?";
  sql += " WHERE rowid = ?";
  CStatement s(Require(*this), sql);
  int index = 1;
  for (const auto& [field, value] : values) s.BindValue(index++, value);
  // The rowid's marker comes last: after two values index is 3.
  s.BindInt(index, rowId);
  s.Step("cannot update the record");
  // SQLite counts matched rows even when their values stay the same, so zero means that no record
  // has this rowid.
  if (sqlite3_changes(Handle()) == 0) throw CDatabaseException("the record is gone");
}

void CDatabase::DeleteRecord(const std::string& table, int64_t rowId) {
  // Unlike an update, deleting a record that no longer exists is no error.
  CStatement s(Require(*this), "DELETE FROM " + Quoted(table) + " WHERE rowid = ?");
  s.BindInt(1, rowId);
  s.Step("cannot delete the record");
}

// Finds the next record after afterRowId whose whole field equals the value, ignoring the case of
// ASCII letters. Passing the found rowId back in continues the search.
std::optional<CDatabase::SFound> CDatabase::FindRecord(const std::string& table, const std::string& field,
                                                       const std::string& value, int64_t afterRowId) const {
  CStatement s(Require(*this), "SELECT rowid FROM " + Quoted(table) + " WHERE rowid > ? AND " + Quoted(field) +
                                   " = ? COLLATE NOCASE ORDER BY rowid LIMIT 1");
  s.BindInt(1, afterRowId);
  s.BindText(2, value);
  if (!s.Step("cannot find the record")) return std::nullopt;
  SFound found{s.Int(0), 0};
  CStatement position(Handle(), "SELECT COUNT(*) FROM " + Quoted(table) + " WHERE rowid < ?");
  position.BindInt(1, found.rowId);
  // The index is the number of records with a smaller rowid, the order GetRecordAt uses: among
  // rowids 2, 5 and 9, record 5 has index 1.
  if (position.Step("cannot find the record")) found.index = int(std::min<int64_t>(position.Int(0), INT_MAX));
  return found;
}

void CDatabase::CreateTable(const std::string& table, const std::vector<std::string>& fields) {
  if (fields.empty()) throw CDatabaseException("a table needs a field");
  std::string sql = "CREATE TABLE " + Quoted(table) + " (";
  // SQLite does not enforce the length 50; the type only makes the column prefer text.
  for (size_t i = 0; i < fields.size(); ++i) sql += (i > 0 ? ", " : "") + Quoted(fields[i]) + " VARCHAR(50)";
  Execute(sql + ")", "cannot create the table");
}

void CDatabase::DropTable(const std::string& table) { Execute("DROP TABLE " + Quoted(table), "cannot drop the table"); }

void CDatabase::RenameTable(const std::string& from, const std::string& to) {
  Execute("ALTER TABLE " + Quoted(from) + " RENAME TO " + Quoted(to), "cannot rename the table");
}

// IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not at the
// first change.
void CDatabase::BeginTransaction() { Execute("BEGIN IMMEDIATE", "cannot begin a transaction"); }
void CDatabase::Commit() { Execute("COMMIT", "cannot commit"); }
void CDatabase::Rollback() {
  // Autocommit is 0 only inside a transaction. SQLite ends one by itself after some errors, and a
  // ROLLBACK would then fail.
  if (IsOpen() && sqlite3_get_autocommit(m_db) == 0) Execute("ROLLBACK", "cannot roll back");
}

CDatabaseTransaction::~CDatabaseTransaction() {
  if (m_done) return;
  try {
    m_db.Rollback();
  } catch (const CDatabaseException&) {
    // Closing the connection rolls back what is left.
  }
}

void CDatabaseTransaction::Commit() {
  m_db.Commit();
  // Reached only if the commit succeeded; after a throw the destructor still rolls back.
  m_done = true;
}
