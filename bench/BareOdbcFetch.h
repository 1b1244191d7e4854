#pragma once
// The bare ODBC calls that fetch a table's rows into strings, the baseline of
// the table import; kept apart because the driver manager's headers define
// names the platform's own types use.

#include <string>
#include <vector>

class CBareOdbcFetch {
 public:
  // False when the connection text does not connect.
  bool Connect(const std::string& connection);
  ~CBareOdbcFetch();

  // Runs the statement and reads every column of every row as text into
  // `values`, one row after the other; the number of rows.
  long FetchAll(const std::string& sql, std::vector<std::string>& values);

 private:
  void* m_env = nullptr;
  void* m_dbc = nullptr;
};
