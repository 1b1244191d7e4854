/*
 * Reads tables through ODBC as rows of GB2312 text. Open connects and learns the driver's quote
 * characters, Tables lists the catalog, and SelectAll runs a query and returns a COdbcRows whose
 * Next fetches a row and reads it column by column. Each COdbcRows owns its statement but only
 * refers to its connection, so it has to be destroyed before the connection is closed or goes
 * away. Driver failures on an open connection go through Fail, which masks the password and
 * throws.
 */
#include "platform/Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>

#include "platform/Gb2312.h"

namespace {

bool Succeeded(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// The length must already be cut to what the buffer holds: drivers report the full length even
// when they truncated the text.
std::string FromDriver(const SQLCHAR* text, size_t length) {
  return Utf8ToGb2312(std::string_view(reinterpret_cast<const char*>(text), length));
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The value of PWD= or PASSWORD= in a connection text, braces taken off.
std::string PasswordIn(const std::string& connection) {
  size_t at = 0;
  // Goes through the parts between semicolons and returns the first password that is not empty:
  // "DSN=x;UID=u;PWD=p" gives "p". Keys are compared in lower case, so "Pwd" counts too.
  while (at < connection.size()) {
    const size_t end = connection.find(';', at);
    const std::string part = connection.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t equals = part.find('=');
    if (equals != std::string::npos) {
      const std::string key = Lower(part.substr(0, equals));
      std::string value = part.substr(equals + 1);
      if (value.size() >= 2 && value.front() == '{' && value.back() == '}') value = value.substr(1, value.size() - 2);
      if ((key == "pwd" || key == "password") && !value.empty()) return value;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {};
}

void RemoveAll(std::string& text, const std::string& secret) {
  // An empty text is found at every position, so without this check the loop would never end.
  if (secret.empty()) return;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) text.replace(at, secret.size(), "***");
}

std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::string text;
  // Diagnostic records count from 1, and the first call that fails marks the end of the list.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length))) break;
    if (!text.empty()) text += "\n";
    text += "[" + std::string(reinterpret_cast<const char*>(state)) + "] " +
            FromDriver(message, size_t(std::min<SQLSMALLINT>(length, SQLSMALLINT(sizeof message - 1))));
  }
  return text.empty() ? "ODBC error" : text;
}

}  // namespace

std::string SOdbcTable::Entry() const { return owner.empty() ? "[" + name + "]" : "[" + owner + "].[" + name + "]"; }

COdbcConnection::COdbcConnection() {
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) throw COdbcException("ODBC environment");
  // The version has to be set before a connection is allocated on the environment.
  SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

COdbcConnection::~COdbcConnection() {
  Close();
  SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

std::vector<SOdbcDataSource> COdbcConnection::DataSources() {
  std::vector<SOdbcDataSource> sources;
  // Being static, this has no connection's environment to use, so it makes its own and frees it at
  // the end. If that fails the list is just empty.
  SQLHENV env = SQL_NULL_HENV;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return sources;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
  SQLCHAR description[512];
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
       Succeeded(SQLDataSources(env, direction, name, sizeof name, &nameLength, description, sizeof description,
                                &descriptionLength));
       direction = SQL_FETCH_NEXT) {
    sources.push_back({FromDriver(name, size_t(std::min<SQLSMALLINT>(nameLength, SQL_MAX_DSN_LENGTH))),
                       FromDriver(description, size_t(std::min<SQLSMALLINT>(descriptionLength, 511)))});
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return sources;
}

void COdbcConnection::Open(const std::string& source) {
  Close();
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc))) {
    // IsOpen and Close go by m_dbc, so a failed allocation must leave it null.
    m_dbc = nullptr;
    throw COdbcException("ODBC connection");
  }
  // A text without "=" is taken as a bare source name: "sales" becomes "DSN=sales;".
  const std::string text = Gb2312ToUtf8(source.find('=') != std::string::npos ? source : "DSN=" + source + ";");
  // Taken before connecting, since the driver's message on a failed connection may quote the
  // connection text.
  m_password = PasswordIn(text);
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  const SQLRETURN r = SQLDriverConnect(m_dbc, nullptr, const_cast<SQLCHAR*>(reinterpret_cast<const SQLCHAR*>(text.c_str())),
                                       SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
  if (!Succeeded(r)) {
    // The diagnostics belong to the handle and must be read before it is freed.
    std::string message = Diagnostics(SQL_HANDLE_DBC, m_dbc);
    // The message is GB2312 by now while m_password is UTF-8, so both spellings are searched for.
    RemoveAll(message, Utf8ToGb2312(m_password));
    RemoveAll(message, m_password);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    m_dbc = nullptr;
    m_password.clear();
    throw COdbcException(message);
  }
  // Starts as zeros, so a driver that reports nothing leads to the fallback quote below.
  SQLCHAR quote[8] = {};
  SQLSMALLINT quoteLength = 0;
  SQLGetInfo(m_dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &quoteLength);
  m_quote = std::string(reinterpret_cast<const char*>(quote), size_t(std::clamp<SQLSMALLINT>(quoteLength, 0, 7)));
  // A space means the driver quotes nothing; the standard quote is safer.
  if (m_quote.empty() || m_quote == " ") m_quote = "\"";
}

void COdbcConnection::Close() {
  // Makes repeated calls harmless; Open and the destructor both call this without asking whether a
  // connection is open.
  if (m_dbc == nullptr) return;
  SQLDisconnect(m_dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
  m_dbc = nullptr;
  m_password.clear();
}

void COdbcConnection::Fail(short handleType, void* handle) const {
  // Reads the handle before throwing, since the unwinding may destroy the COdbcRows that frees it.
  std::string message = Diagnostics(handleType, handle);
  RemoveAll(message, Utf8ToGb2312(m_password));
  RemoveAll(message, m_password);
  throw COdbcException(message);
}

std::vector<SOdbcTable> COdbcConnection::Tables() {
  if (m_dbc == nullptr) throw COdbcException("ODBC connection not open");
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt))) Fail(SQL_HANDLE_DBC, m_dbc);
  // Owns the statement from here on, so each throw below frees it.
  COdbcRows rows(*this, stmt);
  SQLCHAR type[] = "TABLE";
  SQLRETURN r;
  // A driver working asynchronously answers SQL_STILL_EXECUTING until it is done; the same call is
  // repeated to poll it.
  do {
    r = SQLTables(stmt, nullptr, 0, nullptr, 0, nullptr, 0, type, SQL_NTS);
  } while (r == SQL_STILL_EXECUTING);
  if (!Succeeded(r)) Fail(SQL_HANDLE_STMT, stmt);
  std::vector<SOdbcTable> tables;
  std::vector<std::string> values;
  // Next reads as many values as there are column names, so five blank ones stand for the five
  // columns SQLTables returns. Of these, index 1 is the schema, used as the owner, and index 2 the
  // table name.
  rows.m_columns.assign(5, std::string());
  while (rows.Next(values)) tables.push_back({values[1], values[2]});
  std::sort(tables.begin(), tables.end(), [](const SOdbcTable& a, const SOdbcTable& b) { return a.Entry() < b.Entry(); });
  return tables;
}

// With the quote ", the name a"b becomes "a""b". Needs the m_quote that Open sets and never leaves
// empty; with an empty one the loop would not advance.
std::string COdbcConnection::QuoteIdentifier(const std::string& name) const {
  std::string quoted = m_quote;
  for (size_t at = 0; at < name.size();) {
    if (name.compare(at, m_quote.size(), m_quote) == 0) {
      quoted += m_quote + m_quote;
      at += m_quote.size();
    } else {
      quoted += name[at++];
    }
  }
  return quoted + m_quote;
}

std::unique_ptr<COdbcRows> COdbcConnection::SelectAll(const SOdbcTable& table) {
  if (m_dbc == nullptr) throw COdbcException("ODBC connection not open");
  // Owner and name are quoted apart, so the dot between them stays a separator while a dot inside
  // a name does not.
  const std::string from = table.owner.empty() ? QuoteIdentifier(table.name)
                                               : QuoteIdentifier(table.owner) + "." + QuoteIdentifier(table.name);
  const std::string statement = Gb2312ToUtf8("SELECT * FROM " + from);
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt))) Fail(SQL_HANDLE_DBC, m_dbc);
  // The constructor is private and open to this class as a friend, which std::make_unique is not.
  std::unique_ptr<COdbcRows> rows(new COdbcRows(*this, stmt));
  SQLRETURN r;
  do {
    r = SQLExecDirect(stmt, const_cast<SQLCHAR*>(reinterpret_cast<const SQLCHAR*>(statement.c_str())), SQL_NTS);
  } while (r == SQL_STILL_EXECUTING);
  if (!Succeeded(r) && r != SQL_NO_DATA) Fail(SQL_HANDLE_STMT, stmt);
  SQLSMALLINT count = 0;
  if (!Succeeded(SQLNumResultCols(stmt, &count))) Fail(SQL_HANDLE_STMT, stmt);
  // ODBC numbers result columns from 1. The names collected here also set how many values Next
  // reads per row.
  for (SQLUSMALLINT column = 1; column <= SQLUSMALLINT(std::max<SQLSMALLINT>(count, 0)); ++column) {
    SQLCHAR name[512] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!Succeeded(SQLDescribeCol(stmt, column, name, sizeof name, &length, &type, &size, &digits, &nullable)))
      Fail(SQL_HANDLE_STMT, stmt);
    rows->m_columns.push_back(FromDriver(name, size_t(std::clamp<SQLSMALLINT>(length, 0, 511))));
  }
  return rows;
}

COdbcRows::COdbcRows(const COdbcConnection& connection, void* statement)
    : m_connection(connection), m_stmt(statement) {}

COdbcRows::~COdbcRows() { SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }

// Replaces the contents of values, so a caller can reuse one vector for all rows. At the end of
// the data it is left as it was.
bool COdbcRows::Next(std::vector<std::string>& values) {
  const SQLRETURN r = SQLFetch(m_stmt);
  if (r == SQL_NO_DATA) return false;
  if (!Succeeded(r)) m_connection.Fail(SQL_HANDLE_STMT, m_stmt);
  values.resize(m_columns.size());
  // Read from left to right because drivers may refuse SQLGetData for a column before the last one
  // read.
  for (size_t column = 0; column < m_columns.size(); ++column) values[column] = ReadValue(int(column) + 1);
  return true;
}

// In pieces until the driver has no more: a value is as long as it is.
std::string COdbcRows::ReadValue(int column) {
  std::string value;
  char buffer[4096];
  // The indicator tells how much was left before this call. A value of 10000 bytes comes as 4095,
  // 4095 and 1810 bytes, with indicators 10000, 5905 and 1810 from a driver that knows the length.
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN r = SQLGetData(m_stmt, SQLUSMALLINT(column), SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    if (r == SQL_NO_DATA) break;
    if (!Succeeded(r)) m_connection.Fail(SQL_HANDLE_STMT, m_stmt);
    if (indicator == SQL_NULL_DATA) return {};
    // A piece fills the buffer but for its terminating zero while more follows.
    const size_t piece = indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof buffer) ? sizeof buffer - 1
                                                                                          : size_t(indicator);
    value.append(buffer, piece);
    // Plain success means this was the last piece; a truncated one comes with
    // SQL_SUCCESS_WITH_INFO and the loop goes on.
    if (r == SQL_SUCCESS) break;
  }
  // Converted only once whole, since a piece may end in the middle of a UTF-8 character.
  return Utf8ToGb2312(value);
}
