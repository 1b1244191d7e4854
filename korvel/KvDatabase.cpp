#include "korvel/KvDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kBusyTimeoutMs = 2000;

// How a column's declared type makes SQLite keep values; only the integer
// and real columns refuse a text that is no number.
enum class EAffinity { kText, kInteger, kReal, kOther };

EAffinity AffinityOf(std::string declared) {
  std::transform(declared.begin(), declared.end(), declared.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  if (declared.find("INT") != std::string::npos) return EAffinity::kInteger;
  if (declared.find("CHAR") != std::string::npos || declared.find("CLOB") != std::string::npos ||
      declared.find("TEXT") != std::string::npos)
    return EAffinity::kText;
  if (declared.find("REAL") != std::string::npos || declared.find("FLOA") != std::string::npos ||
      declared.find("DOUB") != std::string::npos)
    return EAffinity::kReal;
  return EAffinity::kOther;
}

struct SColumn {
  std::string name;
  EAffinity affinity;
};

// A flag for each column of a table, a byte each: a record set tests and
// copies them at every record it reads.
using ColumnFlags = std::vector<char>;

std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::string NumberText(double value) {
  char text[32];
  auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, ptr) : std::string();
}

bool Bind(sqlite3_stmt* statement, int index, const KvValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value))
    return sqlite3_bind_int64(statement, index, *whole) == SQLITE_OK;
  if (const auto* number = std::get_if<double>(&value))
    return sqlite3_bind_double(statement, index, *number) == SQLITE_OK;
  if (const auto* text = std::get_if<std::string>(&value))
    return sqlite3_bind_text(statement, index, text->data(), int(text->size()), SQLITE_TRANSIENT) == SQLITE_OK;
  return sqlite3_bind_null(statement, index) == SQLITE_OK;
}

// Made in place: a record set reads thousands of them at a time.
void ReadColumn(sqlite3_stmt* statement, int index, KvValue& value) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      value.emplace<int64_t>(sqlite3_column_int64(statement, index));
      return;
    case SQLITE_FLOAT:
      value.emplace<double>(sqlite3_column_double(statement, index));
      return;
    case SQLITE_NULL:
      value.emplace<std::monostate>();
      return;
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      value.emplace<std::string>(text != nullptr ? text : "", size_t(sqlite3_column_bytes(statement, index)));
    }
  }
}

}  // namespace

// ---- the connection ----

struct CKvConnection::SImpl {
  sqlite3* db = nullptr;
  std::string error;
  std::function<void(const std::string&)> observer;
  // Prepared once per text: record sets open the same few statements often.
  std::unordered_map<std::string, sqlite3_stmt*> statements;
  // Counts the statements that may change what a read gives (writes, and
  // the start and end of transactions); rows read ahead are good only while
  // it stands still inside a transaction.
  uint64_t changes = 0;
  // The columns of each table opened, as of a version of the schema: a
  // connection kept open reads them again only once the schema changed.
  struct SKnownColumns {
    int64_t schemaVersion = -1;
    std::vector<SColumn> columns;
  };
  std::unordered_map<std::string, SKnownColumns> knownColumns;

  ~SImpl() { Close(); }

  void Close() {
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    statements.clear();
    knownColumns.clear();
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }

  bool Fail(const std::string& what) {
    error = what + (db != nullptr ? std::string(": ") + sqlite3_errmsg(db) : std::string());
    return false;
  }

  // The statement reset, with the values bound; null (and the error) when
  // the engine refuses it.
  sqlite3_stmt* Prepare(const std::string& sql, const std::vector<KvValue>& values) {
    if (db == nullptr) {
      error = "the connection is not open";
      return nullptr;
    }
    sqlite3_stmt*& statement = statements[sql];
    if (statement == nullptr &&
        sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
      statements.erase(sql);
      Fail("cannot prepare a statement");
      return nullptr;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < values.size(); ++i) {
      if (!Bind(statement, int(i + 1), values[i])) {
        Fail("cannot bind a value");
        return nullptr;
      }
    }
    if (observer) observer(sql);
    return statement;
  }

  // Runs a statement that returns no rows.
  bool Run(const std::string& sql, const std::vector<KvValue>& values) {
    ++changes;
    sqlite3_stmt* statement = Prepare(sql, values);
    if (statement == nullptr) return false;
    int step = sqlite3_step(statement);
    while (step == SQLITE_ROW) step = sqlite3_step(statement);
    sqlite3_reset(statement);
    return step == SQLITE_DONE || Fail("a statement failed");
  }

  // Whether the journal mode the statement sets or reads is the write-ahead log.
  bool JournalMode(const std::string& sql) {
    sqlite3_stmt* statement = Prepare(sql, {});
    if (statement == nullptr) return false;
    const auto* mode =
        sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : nullptr;
    const bool logged = mode != nullptr && std::string_view(mode) == "wal";
    sqlite3_reset(statement);
    ++changes;
    return logged;
  }

  // The table's columns, none for a table the schema lacks; null (and the
  // error) when the file cannot be read.
  const std::vector<SColumn>* Columns(const std::string& table) {
    sqlite3_stmt* version = Prepare("PRAGMA schema_version", {});
    if (version == nullptr) return nullptr;
    const bool read = sqlite3_step(version) == SQLITE_ROW;
    const int64_t schemaVersion = read ? sqlite3_column_int64(version, 0) : -1;
    sqlite3_reset(version);
    if (!read) {
      Fail("cannot read the schema");
      return nullptr;
    }
    SKnownColumns& known = knownColumns[table];
    if (known.schemaVersion == schemaVersion) return &known.columns;
    known = {};
    sqlite3_stmt* statement = Prepare("SELECT name, type FROM pragma_table_info(?)", {table});
    if (statement == nullptr) return nullptr;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      known.columns.push_back({name != nullptr ? name : "", AffinityOf(type != nullptr ? type : "")});
    }
    sqlite3_reset(statement);
    if (step != SQLITE_DONE) {
      known = {};
      Fail("cannot read the columns of " + table);
      return nullptr;
    }
    known.schemaVersion = schemaVersion;
    return &known.columns;
  }

  // The first column of every row.
  bool Rowids(const std::string& sql, const std::vector<KvValue>& values, std::vector<int64_t>& rowids) {
    sqlite3_stmt* statement = Prepare(sql, values);
    if (statement == nullptr) return false;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) rowids.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_reset(statement);
    return step == SQLITE_DONE || Fail("a query failed");
  }
};

CKvConnection::CKvConnection() : m_impl(std::make_unique<SImpl>()) {}

CKvConnection::~CKvConnection() = default;

bool CKvConnection::Open(const std::string& path, const std::string& /*password*/, EKvOpen mode) {
  Close();
  // A connection serves one thread, the program's: the engine need not
  // lock it at every call, as it would for a connection shared by threads.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == EKvOpen::kCreate ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &m_impl->db, flags, nullptr) != SQLITE_OK) {
    m_impl->Fail("cannot open " + path);
    Close();
    return false;
  }
  sqlite3_busy_timeout(m_impl->db, kBusyTimeoutMs);
  // A double-quoted name the table lacks must never turn into a text.
  sqlite3_db_config(m_impl->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(m_impl->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Reading the schema tells a database from any other file.
  if (!m_impl->Run("PRAGMA schema_version", {})) {
    m_impl->Fail(path + " cannot be read as a database");
    Close();
    return false;
  }
  return true;
}

void CKvConnection::Close() { m_impl->Close(); }

bool CKvConnection::IsOpen() const { return m_impl->db != nullptr; }

const std::string& CKvConnection::LastError() const { return m_impl->error; }

bool CKvConnection::Execute(const std::string& sql, const std::vector<KvValue>& values) {
  return m_impl->Run(sql, values);
}

bool CKvConnection::KeepCommitLog() { return m_impl->JournalMode("PRAGMA journal_mode = WAL") && LogCommits(); }

bool CKvConnection::LogCommits() {
  // Only with the log: without it the file could be damaged by a loss of power.
  return m_impl->JournalMode("PRAGMA journal_mode") ? m_impl->Run("PRAGMA synchronous = NORMAL", {})
                                                     : m_impl->Fail("the file keeps no log");
}

bool CKvConnection::BeginTransaction() { return m_impl->Run("BEGIN", {}); }

bool CKvConnection::CommitTransaction() { return m_impl->Run("COMMIT", {}); }

bool CKvConnection::RollbackTransaction() { return m_impl->Run("ROLLBACK", {}); }

void CKvConnection::SetStatementObserver(std::function<void(const std::string& sql)> observer) {
  m_impl->observer = std::move(observer);
}

// ---- the connections kept open ----

namespace {

// What tells one file from another at a path, or from itself written since.
struct SFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  static std::optional<SFileIdentity> Of(const std::string& path) {
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return SFileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  }
  bool operator==(const SFileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

}  // namespace

struct CKvConnections::SImpl {
  struct SKept {
    std::shared_ptr<CKvConnection> connection;
    SFileIdentity identity;
  };
  std::map<std::string, SKept> kept;
  std::string error;
};

CKvConnections::CKvConnections() : m_impl(std::make_unique<SImpl>()) {}

CKvConnections::~CKvConnections() = default;

std::shared_ptr<CKvConnection> CKvConnections::Open(const std::string& path, const std::string& password) {
  const auto it = m_impl->kept.find(path);
  // A handler that holds it keeps the file it has, and so does one within it.
  if (it != m_impl->kept.end() && it->second.connection.use_count() > 1) return it->second.connection;
  const std::optional<SFileIdentity> identity = SFileIdentity::Of(path);
  if (it != m_impl->kept.end()) {
    if (identity && *identity == it->second.identity) return it->second.connection;
    m_impl->kept.erase(it);
  }
  auto connection = std::make_shared<CKvConnection>();
  // Taken before it opens: a change from now on is seen at the next hand-out.
  if (!identity || !connection->Open(path, password)) {
    m_impl->error = identity ? connection->LastError() : "cannot open " + path;
    return nullptr;
  }
  connection->LogCommits();
  m_impl->kept[path] = {connection, *identity};
  return connection;
}

void CKvConnections::CloseAll() { m_impl->kept.clear(); }

const std::string& CKvConnections::LastError() const { return m_impl->error; }

// ---- the record set ----

struct CKvRecordSet::SImpl {
  explicit SImpl(CKvConnection::SImpl& connection) : db(connection) {}

  CKvConnection::SImpl& db;
  bool open = false;
  std::string table;
  std::vector<SColumn> columns;
  // Every field read finds its column by name.
  std::unordered_map<std::string, size_t> columnIndex;
  std::string where;  // the set's own condition, with its values
  std::vector<KvValue> whereValues;
  std::vector<int64_t> rowids;  // ascending: table order
  size_t pos = 0;
  // Where the current record was read, among the records ahead, and the
  // writes not yet saved.
  std::optional<size_t> loadedPos;
  std::map<size_t, KvValue> pending;
  // Records read with the current one, for the positions from `aheadFrom`
  // on: whether each was read, and its values of the columns
  // `aheadColumns`, one record after another. Only those columns are kept,
  // so a set read whole costs no more than its columns asked for.
  std::vector<char> aheadThere;
  std::vector<KvValue> aheadValues;
  std::vector<size_t> aheadColumns;
  std::vector<int> aheadOffset;  // of each column among `aheadColumns`; -1 for none
  size_t aheadFrom = 0;
  uint64_t aheadChanges = 0;
  // The columns the program has read from the set: a walk reads only these
  // ahead, and any other when it is asked for.
  ColumnFlags asked;
  bool adding = false;
  bool writeFailed = false;
  std::string error;

  bool Fail(const std::string& what) {
    error = what;
    return false;
  }

  void Reset() {
    open = false;
    table.clear();
    columns.clear();
    columnIndex.clear();
    where.clear();
    whereValues.clear();
    rowids.clear();
    pos = 0;
    aheadThere.clear();
    aheadValues.clear();
    asked.clear();
    Discard();
  }

  void Discard() {
    loadedPos.reset();
    pending.clear();
    adding = false;
    writeFailed = false;
  }

  std::optional<size_t> ColumnIndex(const std::string& name) const {
    const auto it = columnIndex.find(name);
    return it != columnIndex.end() ? std::optional<size_t>(it->second) : std::nullopt;
  }

  bool KnowsColumns(const CKvCondition& condition) {
    for (const SKvTerm& term : condition.Terms())
      if (!ColumnIndex(term.column)) return Fail("no column " + term.column + " in " + table);
    return true;
  }

  bool ReadColumns() {
    const std::vector<SColumn>* known = db.Columns(table);
    if (known == nullptr) return Fail(db.error);
    columns = *known;
    for (size_t i = 0; i < columns.size(); ++i) columnIndex.emplace(columns[i].name, i);
    asked.assign(columns.size(), false);
    return !columns.empty() || Fail("no table " + table);
  }

  bool HasRecord() const { return adding || pos < rowids.size(); }

  // The field as it stands for the program: a pending write, or as read.
  const KvValue* Field(const std::string& column) {
    const auto index = ColumnIndex(column);
    if (!index || !HasRecord()) return nullptr;
    if (const auto it = pending.find(*index); it != pending.end()) return &it->second;
    static const KvValue kEmpty;
    if (adding) return &kEmpty;
    asked[*index] = true;
    if ((loadedPos != pos || aheadOffset[*index] < 0) && !Load(*index)) return nullptr;
    return &aheadValues[(pos - aheadFrom) * aheadColumns.size() + size_t(aheadOffset[*index])];
  }

  // The current record, with `column`, among the records ahead.
  bool Load(size_t column) {
    const bool readAhead = Steady() && pos >= aheadFrom && pos - aheadFrom < aheadThere.size() &&
                           aheadThere[pos - aheadFrom] && aheadOffset[column] >= 0;
    loadedPos.reset();
    if (!readAhead && !ReadAhead()) return false;
    if (!aheadThere[pos - aheadFrom]) return Fail("the record is gone from " + table);
    loadedPos = pos;
    return true;
  }

  // Inside a transaction nothing else changes the records this connection
  // reads until it writes or the transaction ends.
  bool Steady() const { return sqlite3_get_autocommit(db.db) == 0 && db.changes == aheadChanges; }

  // Makes room for `count` records ahead from the current one, with the
  // columns of `holds`.
  void Expect(size_t count, const ColumnFlags& holds) {
    aheadFrom = pos;
    aheadColumns.clear();
    aheadOffset.assign(columns.size(), -1);
    for (size_t i = 0; i < columns.size(); ++i) {
      if (!holds[i]) continue;
      aheadOffset[i] = int(aheadColumns.size());
      aheadColumns.push_back(i);
    }
    aheadThere.assign(count, false);
    aheadValues.assign(count * aheadColumns.size(), {});
  }

  // The names of the columns asked for, each after a comma.
  std::string AskedNames() const {
    std::string names;
    for (size_t i = 0; i < columns.size(); ++i)
      if (asked[i]) names += ", " + KvQuotedName(columns[i].name);
    return names;
  }

  // The current record whole, and inside a transaction, when the set is
  // walked from one record to the next, the records after it with the
  // columns asked for: the rows of the set's own condition between the two,
  // as the query that found them reads them, twice as many at each step up
  // to a limit, so that a record found alone is still read alone.
  bool ReadAhead() {
    constexpr size_t kMostAhead = 64;
    const size_t before = aheadThere.size();
    const bool walking = Steady() && before != 0 && pos == aheadFrom + before;
    const size_t count = std::min(walking ? std::min(2 * before, kMostAhead) : 1, rowids.size() - pos);
    const ColumnFlags whole(columns.size(), true);
    Expect(count, count > 1 ? asked : whole);
    if (count > 1) {
      std::vector<KvValue> values = {rowids[pos], rowids[pos + count - 1]};
      values.insert(values.end(), whereValues.begin(), whereValues.end());
      if (!ReadRows("SELECT rowid" + AskedNames() + " FROM " + KvQuotedName(table) + " WHERE rowid BETWEEN ? AND ?" +
                        (where.empty() ? "" : " AND (" + where + ")") + " ORDER BY rowid",
                    values, false))
        return false;
    }
    // Rows that no longer meet the condition are still the set's.
    for (size_t slot = 0; slot < count; ++slot)
      if (!aheadThere[slot] &&
          !ReadRows("SELECT rowid, * FROM " + KvQuotedName(table) + " WHERE rowid = ?", {rowids[pos + slot]}, true))
        return false;
    aheadChanges = db.changes;
    return true;
  }

  // Each row of the query that is one of the set's records ahead, its
  // columns after the rowid the table's whole or those kept ahead.
  bool ReadRows(const std::string& sql, const std::vector<KvValue>& values, bool whole) {
    sqlite3_stmt* statement = db.Prepare(sql, values);
    if (statement == nullptr) return Fail(db.error);
    const auto first = rowids.begin() + std::ptrdiff_t(aheadFrom);
    const auto last = first + std::ptrdiff_t(aheadThere.size());
    // A row of another shape is not read: the table changed since the set was opened.
    const bool shaped = size_t(sqlite3_column_count(statement)) == 1 + (whole ? columns.size() : aheadColumns.size());
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      const int64_t rowid = sqlite3_column_int64(statement, 0);
      const auto at = std::lower_bound(first, last, rowid);
      if (shaped && at != last && *at == rowid) Take(statement, whole, size_t(at - first));
    }
    sqlite3_reset(statement);
    if (step == SQLITE_DONE) return true;
    aheadThere.clear();
    return Fail("cannot read " + table + ": " + sqlite3_errmsg(db.db));
  }

  // The set's records, found with the columns asked for by the query that
  // finds them, as they stand inside the transaction.
  bool ReadRecords(const std::string& sql) {
    sqlite3_stmt* statement = db.Prepare(sql, whereValues);
    if (statement == nullptr) return Fail(db.error);
    Expect(0, asked);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      rowids.push_back(sqlite3_column_int64(statement, 0));
      aheadThere.push_back(false);
      aheadValues.resize(aheadValues.size() + aheadColumns.size());
      Take(statement, false, rowids.size() - 1);
    }
    sqlite3_reset(statement);
    aheadChanges = db.changes;
    return step == SQLITE_DONE || Fail("cannot read " + table + ": " + sqlite3_errmsg(db.db));
  }

  // The row of the statement as the record ahead in `slot`; its columns
  // after the rowid are the table's whole or those kept ahead.
  void Take(sqlite3_stmt* statement, bool whole, size_t slot) {
    KvValue* value = &aheadValues[slot * aheadColumns.size()];
    for (size_t k = 0; k < aheadColumns.size(); ++k)
      ReadColumn(statement, int(whole ? aheadColumns[k] : k) + 1, value[k]);
    aheadThere[slot] = true;
  }

  // Marks the columns a walk will read as asked for.
  bool Asks(const std::vector<std::string>& walked) {
    for (const std::string& name : walked) {
      const auto index = ColumnIndex(name);
      if (!index) return Fail("no column " + name + " in " + table);
      asked[*index] = true;
    }
    return true;
  }

  bool Write(const std::string& column, KvValue value) {
    const auto index = ColumnIndex(column);
    if (!HasRecord() || !index) {
      writeFailed = writeFailed || adding;
      return Fail(!index ? "no column " + column + " in " + table : "no current record");
    }
    pending[*index] = std::move(value);
    return true;
  }

  void MoveTo(size_t position) {
    Discard();
    pos = std::min(position, rowids.size());
  }

  bool Insert() {
    std::string names, marks;
    std::vector<KvValue> values;
    for (const auto& [index, value] : pending) {
      names += (names.empty() ? "" : ", ") + KvQuotedName(columns[index].name);
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(value);
    }
    const std::string sql = "INSERT INTO " + KvQuotedName(table) +
                            (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
    if (!db.Run(sql, values)) return Fail(db.error);
    const int64_t rowid = sqlite3_last_insert_rowid(db.db);
    const auto at = std::lower_bound(rowids.begin(), rowids.end(), rowid);
    const size_t position = size_t(at - rowids.begin());
    rowids.insert(at, rowid);
    MoveTo(position);
    return true;
  }

  bool Change() {
    std::string sets;
    std::vector<KvValue> values;
    for (const auto& [index, value] : pending) {
      sets += (sets.empty() ? "" : ", ") + KvQuotedName(columns[index].name) + " = ?";
      values.push_back(value);
    }
    values.emplace_back(std::in_place_type<int64_t>, rowids[pos]);
    const bool done = db.Run("UPDATE " + KvQuotedName(table) + " SET " + sets + " WHERE rowid = ?", values);
    MoveTo(pos);
    return done || Fail(db.error);
  }
};

CKvRecordSet::CKvRecordSet(CKvConnection& connection) : m_impl(std::make_unique<SImpl>(*connection.m_impl)) {}

CKvRecordSet::~CKvRecordSet() = default;

bool CKvRecordSet::Open(const std::string& table, const CKvCondition& condition,
                        const std::vector<std::string>& walked) {
  SImpl& s = *m_impl;
  s.Reset();
  s.table = table;
  if (!s.ReadColumns() || !s.KnowsColumns(condition) || !s.Asks(walked)) {
    s.Reset();
    return false;
  }
  s.where = condition.Sql(s.whereValues);
  // Inside a transaction the records found stay as found until a write.
  const bool withRecords = !walked.empty() && sqlite3_get_autocommit(s.db.db) == 0;
  const std::string sql = "SELECT rowid" + (withRecords ? s.AskedNames() : std::string()) + " FROM " +
                          KvQuotedName(table) + (s.where.empty() ? "" : " WHERE " + s.where) + " ORDER BY rowid";
  if (withRecords ? !s.ReadRecords(sql) : !s.db.Rowids(sql, s.whereValues, s.rowids)) {
    if (!withRecords) s.error = s.db.error;
    s.Reset();
    return false;
  }
  s.open = true;
  return true;
}

void CKvRecordSet::Close() { m_impl->Reset(); }

bool CKvRecordSet::IsOpen() const { return m_impl->open; }

void CKvRecordSet::MoveFirst() { m_impl->MoveTo(0); }

void CKvRecordSet::MoveNext() { Move(1); }

void CKvRecordSet::Move(int64_t n) {
  SImpl& s = *m_impl;
  const int64_t target = int64_t(s.pos) + n;
  s.MoveTo(target < 0 ? s.rowids.size() : size_t(target));
}

bool CKvRecordSet::IsEnd() const { return !m_impl->HasRecord(); }

int64_t CKvRecordSet::RecordCount() const { return int64_t(m_impl->rowids.size()); }

bool CKvRecordSet::FindFirst(const CKvCondition& condition) {
  SImpl& s = *m_impl;
  if (!s.open || !s.KnowsColumns(condition)) {
    s.MoveTo(s.rowids.size());
    return false;
  }
  std::vector<KvValue> values = s.whereValues;
  const std::string wanted = condition.Sql(values);
  std::string sql = "SELECT rowid FROM " + KvQuotedName(s.table);
  if (!s.where.empty() || !wanted.empty()) sql += " WHERE ";
  if (!s.where.empty()) sql += "(" + s.where + ")" + (wanted.empty() ? "" : " AND ");
  if (!wanted.empty()) sql += "(" + wanted + ")";
  sql += " ORDER BY rowid LIMIT 1";
  std::vector<int64_t> found;
  if (!s.db.Rowids(sql, values, found)) return s.Fail(s.db.error);
  const auto at = found.empty() ? s.rowids.end() : std::lower_bound(s.rowids.begin(), s.rowids.end(), found[0]);
  const bool hit = at != s.rowids.end() && *at == found[0];
  s.MoveTo(hit ? size_t(at - s.rowids.begin()) : s.rowids.size());
  return hit;
}

bool CKvRecordSet::GetText(const std::string& column, std::string& value) {
  const KvValue* field = m_impl->Field(column);
  if (field == nullptr) return false;
  if (const auto* text = std::get_if<std::string>(field))
    value = *text;
  else if (const auto* whole = std::get_if<int64_t>(field))
    value = std::to_string(*whole);
  else if (const auto* number = std::get_if<double>(field))
    value = NumberText(*number);
  else
    value.clear();
  return true;
}

bool CKvRecordSet::GetInt(const std::string& column, int64_t& value) {
  const KvValue* field = m_impl->Field(column);
  if (field == nullptr) return false;
  if (const auto* whole = std::get_if<int64_t>(field)) {
    value = *whole;
  } else if (const auto* number = std::get_if<double>(field)) {
    value = std::llround(*number);
  } else if (const auto* text = std::get_if<std::string>(field)) {
    const auto parsed = Number(*text);
    if (!text->empty() && !parsed) return m_impl->Fail(column + " holds no number");
    value = parsed ? std::llround(*parsed) : 0;
  } else {
    value = 0;
  }
  return true;
}

bool CKvRecordSet::GetBool(const std::string& column, bool& value) {
  int64_t number = 0;
  if (!GetInt(column, number)) return false;
  value = number != 0;
  return true;
}

bool CKvRecordSet::GetDate(const std::string& column, SKvDateTime& value) {
  const KvValue* field = m_impl->Field(column);
  if (field == nullptr) return false;
  if (std::holds_alternative<std::monostate>(*field)) {
    value = SKvDateTime();
    return true;
  }
  const auto* text = std::get_if<std::string>(field);
  const auto date = text != nullptr ? KvParseIsoText(*text) : std::nullopt;
  if (!date) return m_impl->Fail(column + " holds no date");
  value = *date;
  return true;
}

bool CKvRecordSet::SetText(const std::string& column, const std::string& value) {
  SImpl& s = *m_impl;
  const auto index = s.ColumnIndex(column);
  const EAffinity affinity = index ? s.columns[*index].affinity : EAffinity::kText;
  if (affinity == EAffinity::kInteger || affinity == EAffinity::kReal) {
    if (value.empty()) return s.Write(column, std::monostate());
    if (const auto whole = WholeNumber(value)) return s.Write(column, *whole);
    const auto number = Number(value);
    if (!number || (affinity == EAffinity::kInteger && *number != std::floor(*number))) {
      s.writeFailed = s.writeFailed || s.adding;
      return s.Fail(column + " takes a number");
    }
    return s.Write(column, *number);
  }
  return s.Write(column, value);
}

bool CKvRecordSet::SetInt(const std::string& column, int64_t value) { return m_impl->Write(column, value); }

bool CKvRecordSet::SetBool(const std::string& column, bool value) { return m_impl->Write(column, KvBool(value)); }

bool CKvRecordSet::SetDate(const std::string& column, const SKvDateTime& value) {
  return m_impl->Write(column, KvDate(value));
}

void CKvRecordSet::AddNew() {
  SImpl& s = *m_impl;
  if (!s.open) return;
  s.Discard();
  s.adding = true;
}

bool CKvRecordSet::Update() {
  SImpl& s = *m_impl;
  if (s.adding) {
    if (s.writeFailed) {
      s.MoveTo(s.pos);
      return s.Fail("a write to the new record failed; it was not stored");
    }
    return s.Insert();
  }
  if (s.pending.empty()) return true;
  if (s.pos >= s.rowids.size()) return s.Fail("no current record");
  return s.Change();
}

bool CKvRecordSet::Delete() {
  SImpl& s = *m_impl;
  if (s.adding) {
    s.MoveTo(s.pos);
    return true;
  }
  if (s.pos >= s.rowids.size()) return s.Fail("no current record");
  if (!s.db.Run("DELETE FROM " + KvQuotedName(s.table) + " WHERE rowid = ?", {KvValue(s.rowids[s.pos])}))
    return s.Fail(s.db.error);
  s.rowids.erase(s.rowids.begin() + std::ptrdiff_t(s.pos));
  s.MoveTo(s.pos);
  return true;
}

const std::string& CKvRecordSet::LastError() const { return m_impl->error; }
