#pragma once
// The ODBC data sources of the driver manager, as the table import reads
// them: the sources it lists, a connection by source name or connection
// text, the catalog's tables, and a table's rows as text. Texts are GB2312
// on this side and the system's UTF-8 on the driver's. Statements are built
// only from the catalog's own owner and name, each quoted as the driver
// quotes identifiers, never from what a list shows. A connection text may
// hold a password: no error text carries it.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The driver's diagnostics, "[state] message" per record.
class COdbcException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SOdbcDataSource {
  std::string name;
  std::string description;
};

struct SOdbcTable {
  std::string owner;
  std::string name;
  // As a list shows it: "[owner].[name]", or "[name]" without an owner.
  std::string Entry() const;
};

class COdbcRows;

class COdbcConnection {
 public:
  COdbcConnection();
  ~COdbcConnection();
  COdbcConnection(const COdbcConnection&) = delete;
  COdbcConnection& operator=(const COdbcConnection&) = delete;

  // The data sources the driver manager knows, user and system ones.
  static std::vector<SOdbcDataSource> DataSources();

  // A data-source name, or a connection text such as "DSN=x;UID=u;PWD=p"
  // (anything holding "="). Closes an open connection first.
  void Open(const std::string& source);
  void Close();
  bool IsOpen() const { return m_dbc != nullptr; }

  // The tables of type "TABLE", sorted by their entries.
  std::vector<SOdbcTable> Tables();
  // The name between the driver's identifier quotes, a quote in it doubled.
  std::string QuoteIdentifier(const std::string& name) const;
  // Every column of every row of the table, forward only.
  std::unique_ptr<COdbcRows> SelectAll(const SOdbcTable& table);

 private:
  [[noreturn]] void Fail(short handleType, void* handle) const;

  void* m_env = nullptr;
  void* m_dbc = nullptr;
  std::string m_password;  // kept only to keep it out of error texts
  std::string m_quote;
  friend class COdbcRows;
};

// An open result: its column names, then its rows one by one. Values of any
// length come whole; null is empty; other types in the driver's text form.
class COdbcRows {
 public:
  ~COdbcRows();
  COdbcRows(const COdbcRows&) = delete;
  COdbcRows& operator=(const COdbcRows&) = delete;

  const std::vector<std::string>& ColumnNames() const { return m_columns; }
  // False after the last row.
  bool Next(std::vector<std::string>& values);

 private:
  friend class COdbcConnection;
  COdbcRows(const COdbcConnection& connection, void* statement);
  std::string ReadValue(int column);

  const COdbcConnection& m_connection;
  void* m_stmt;
  std::vector<std::string> m_columns;
};
