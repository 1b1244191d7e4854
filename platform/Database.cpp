#include "platform/Database.h"

#include <sqlite3.h>

#include "platform/FileName.h"
#include "platform/Gb2312.h"

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw CDatabaseException(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no database"));
}

struct SStatement {
  sqlite3_stmt* stmt = nullptr;
  SStatement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) Fail(db, "cannot prepare");
  }
  ~SStatement() { sqlite3_finalize(stmt); }
  SStatement(const SStatement&) = delete;
  SStatement& operator=(const SStatement&) = delete;
};

sqlite3* Require(const CDatabase& db) {
  if (!db.IsOpen()) throw CDatabaseException("the database is not open");
  return db.Handle();
}

}  // namespace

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

void CDatabase::Open(const std::string& path) {
  Close();
  const std::string native = NativeFileName(path);
  if (sqlite3_open_v2(native.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    Close();
    throw CDatabaseException("cannot open the database: " + message);
  }
}

void CDatabase::Close() {
  if (m_db != nullptr) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

std::string CDatabase::GetFirstTableName() const {
  sqlite3* db = Require(*this);
  SStatement s(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY rowid LIMIT 1");
  const int rc = sqlite3_step(s.stmt);
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) Fail(db, "cannot read the table definitions");
  return Utf8ToGb2312(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
}

CRecordSet::CRecordSet(CDatabase& db) : m_db(db) {}
CRecordSet::~CRecordSet() = default;

void CRecordSet::Open(const std::string& table) {
  sqlite3* db = Require(m_db);
  Close();
  SStatement s(db, "SELECT rowid FROM " + QuoteIdentifier(Gb2312ToUtf8(table)) + " ORDER BY rowid");
  int rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) m_rows.push_back(sqlite3_column_int64(s.stmt, 0));
  if (rc != SQLITE_DONE) Fail(db, "cannot read the table");
  m_table = table;
  m_current = m_rows.empty() ? -1 : 0;
}

void CRecordSet::Close() {
  m_rows.clear();
  m_changes.clear();
  m_table.clear();
  m_current = -1;
  m_editing = false;
}

void CRecordSet::MoveFirst() { m_current = m_rows.empty() ? -1 : 0; }

void CRecordSet::Move(int count) {
  if (!IsEOF()) m_current += count;
}

void CRecordSet::Edit() {
  if (IsEOF()) throw CDatabaseException("no current record");
  m_editing = true;
  m_changes.clear();
}

void CRecordSet::SetFieldValue(const std::string& column, std::optional<std::string> value) {
  if (!m_editing) throw CDatabaseException("the record is not being edited");
  m_changes.emplace_back(column, std::move(value));
}

void CRecordSet::Update() {
  if (!m_editing) throw CDatabaseException("the record is not being edited");
  m_editing = false;
  if (m_changes.empty() || IsEOF()) return;
  sqlite3* db = Require(m_db);
  std::string sql = "UPDATE " + QuoteIdentifier(Gb2312ToUtf8(m_table)) + " SET ";
  for (size_t i = 0; i < m_changes.size(); ++i)
    sql += (i > 0 ? ", " : "") + QuoteIdentifier(Gb2312ToUtf8(m_changes[i].first)) + " = ?";
  sql += " WHERE rowid = ?";
  SStatement s(db, sql);
  int index = 1;
  for (const auto& [column, value] : m_changes) {
    const int rc = value ? sqlite3_bind_text(s.stmt, index, Gb2312ToUtf8(*value).c_str(), -1, SQLITE_TRANSIENT)
                         : sqlite3_bind_null(s.stmt, index);
    if (rc != SQLITE_OK) Fail(db, "cannot bind a value");
    ++index;
  }
  sqlite3_bind_int64(s.stmt, index, m_rows[size_t(m_current)]);
  m_changes.clear();
  if (sqlite3_step(s.stmt) != SQLITE_DONE) Fail(db, "cannot update the record");
}
