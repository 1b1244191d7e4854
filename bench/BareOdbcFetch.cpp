/*
 * Opens an ODBC connection and reads a statement's result cell by cell as text. Connect has to
 * succeed before FetchAll, which allocates its statement on m_dbc.
 */
#include "bench/BareOdbcFetch.h"

#include <sql.h>
#include <sqlext.h>

bool CBareOdbcFetch::Connect(const std::string& connection) {
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
  // ODBC requires the version to be set before a connection handle is allocated.
  SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
  std::string text = connection;
  return SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                                        nullptr, SQL_DRIVER_NOPROMPT));
}

CBareOdbcFetch::~CBareOdbcFetch() {
  // The order is fixed: disconnect, free the connection, then the environment it was allocated
  // from.
  if (m_dbc != nullptr) {
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
  }
  if (m_env != nullptr) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

long CBareOdbcFetch::FetchAll(const std::string& sql, std::vector<std::string>& values) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
  std::string text = sql;
  SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
  SQLSMALLINT columns = 0;
  SQLNumResultCols(stmt, &columns);
  // There is one string per column, reused for each row.
  values.resize(size_t(columns));
  long rows = 0;
  while (SQL_SUCCEEDED(SQLFetch(stmt))) {
    for (SQLSMALLINT c = 0; c < columns; ++c) {
      char buffer[4096];
      SQLLEN length = 0;
      SQLGetData(stmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, buffer, sizeof buffer, &length);
      // A NULL value reports the length -1 and becomes an empty string.
      values[size_t(c)].assign(buffer, length > 0 ? size_t(length) : 0);
    }
    ++rows;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return rows;
}
