#pragma once
// A small database layer in the shape the document code uses: open a
// database file, name its first table, open a record set over a table, move
// through it, edit a record, set a column and update. SQLite files stand in
// for the desktop database files. Texts are GB2312 bytes on this side and
// Unicode in the file; names are always quoted as identifiers and values
// always bound, so no text from a document changes what a statement does.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

class CDatabaseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CDatabase {
 public:
  CDatabase();
  ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // An existing file only: a missing one is an error, never a new database.
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  // The name of the first table defined in the file; empty when it has none.
  std::string GetFirstTableName() const;

  sqlite3* Handle() const { return m_db; }

 private:
  sqlite3* m_db = nullptr;
};

// Every row and column of one table, in the table's row order.
class CRecordSet {
 public:
  explicit CRecordSet(CDatabase& db);
  ~CRecordSet();
  CRecordSet(const CRecordSet&) = delete;
  CRecordSet& operator=(const CRecordSet&) = delete;

  void Open(const std::string& table);
  void Close();
  bool IsEmpty() const { return m_rows.empty(); }
  // Past the last record (or before the first) the set is at its end.
  void MoveFirst();
  void Move(int count);
  bool IsEOF() const { return m_current < 0 || m_current >= int(m_rows.size()); }

  void Edit();
  // Nothing sets the column to null.
  void SetFieldValue(const std::string& column, std::optional<std::string> value);
  // Writes the columns set since Edit into the current record.
  void Update();

 private:
  CDatabase& m_db;
  std::string m_table;
  std::vector<long long> m_rows;  // row ids
  int m_current = -1;
  bool m_editing = false;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_changes;
};

// A name quoted as an SQL identifier: in double quotes, each quote doubled.
std::string QuoteIdentifier(const std::string& name);
