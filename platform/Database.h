#pragma once
// A small database layer in the shape the document code uses: open or create
// a database file, name its data table, count, read, add, update, delete and
// find records by their position, and create, drop and rename tables inside
// a transaction. SQLite files stand in for the desktop database files. Texts
// are GB2312 bytes on this side and UTF-8 in the file; names are always quoted
// as identifiers and values always bound, so no text from a document changes
// what a statement does. Files may come from anywhere: the connection runs in
// defensive mode, with extensions and the schema's side effects off.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

class CDatabaseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One record as text: integers in decimal, reals with 15 significant digits,
// null and binary values empty. The row id names it for update and delete.
struct SDatabaseRecord {
  int64_t rowId = 0;
  std::vector<std::string> values;
};

// A field's new value; none stores null.
using FieldValue = std::pair<std::string, std::optional<std::string>>;

class CDatabase {
 public:
  CDatabase();
  ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // An existing file only: a missing one is an error, never a new database.
  void Open(const std::string& path);
  // A new, empty database; refused when the file exists.
  void Create(const std::string& path);
  void Close();
  bool IsOpen() const { return m_db != nullptr; }

  // The data table: "FirstTable" when the file has it, else the first user
  // table created; empty when it has none.
  std::string GetFirstTableName() const;
  bool HasTable(const std::string& table) const;
  std::vector<std::string> GetFieldNames(const std::string& table) const;

  // Records are in row-id order, counted from 0.
  int CountRecords(const std::string& table) const;
  // None for an index outside the records.
  std::optional<SDatabaseRecord> GetRecordAt(const std::string& table, int index) const;
  // A record of the values in field order; fields without one are null.
  void AddRecord(const std::string& table, const std::vector<std::optional<std::string>>& values = {});
  // Nothing happens for an empty list of values.
  void UpdateRecord(const std::string& table, int64_t rowId, const std::vector<FieldValue>& values);
  void DeleteRecord(const std::string& table, int64_t rowId);

  struct SFound {
    int64_t rowId = 0;
    int index = 0;
  };
  // The first record after `afterRowId` whose field equals the value, ASCII
  // letters in either case; none when there is no such record.
  std::optional<SFound> FindRecord(const std::string& table, const std::string& field, const std::string& value,
                                   int64_t afterRowId) const;

  // A table of text fields, each declared with room for 50 characters.
  void CreateTable(const std::string& table, const std::vector<std::string>& fields);
  void DropTable(const std::string& table);
  void RenameTable(const std::string& from, const std::string& to);

  void BeginTransaction();
  void Commit();
  void Rollback();

  sqlite3* Handle() const { return m_db; }

 private:
  void OpenWith(const std::string& path, int flags);
  void Execute(const std::string& sql, const char* what);

  sqlite3* m_db = nullptr;
};

// A transaction that rolls back unless it was committed.
class CDatabaseTransaction {
 public:
  explicit CDatabaseTransaction(CDatabase& db) : m_db(db) { m_db.BeginTransaction(); }
  ~CDatabaseTransaction();
  CDatabaseTransaction(const CDatabaseTransaction&) = delete;
  CDatabaseTransaction& operator=(const CDatabaseTransaction&) = delete;
  void Commit();

 private:
  CDatabase& m_db;
  bool m_done = false;
};

// A name quoted as an SQL identifier: in double quotes, each quote doubled.
std::string QuoteIdentifier(const std::string& name);
