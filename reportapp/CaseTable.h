#pragma once
// How every handler reaches a table: the file's connection, kept open for
// the program's run, and a record set of its own on the table, whole or
// with a condition.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvel/KvCondition.h"
#include "korvel/KvDatabase.h"

class CCaseTable {
 public:
  explicit CCaseTable(CKvConnections& connections)
      : m_connections(connections),
        m_connection(std::make_shared<CKvConnection>()),
        m_records(std::make_unique<CKvRecordSet>(*m_connection)) {}
  // False, and every read empty, when the file or the table cannot be opened.
  bool Open(const std::string& file, const std::string& password, const std::string& table,
            const CKvCondition& condition = {}) {
    return Connect(file, password) && m_records->Open(table, condition);
  }
  // Each row that meets the condition as the current record, in table
  // order, all in one read transaction in which `columns` are read: the
  // file is locked and checked once, and the rows come with those columns
  // at once. False, with no row seen, when the file or the table cannot be
  // opened.
  bool Walk(const std::string& file, const std::string& password, const std::string& table,
            const CKvCondition& condition, const std::vector<std::string>& columns,
            const std::function<void()>& row) {
    if (!Connect(file, password)) return false;
    const bool reading = Begin();
    const bool opened = m_records->Open(table, condition, columns);
    if (opened)
      for (m_records->MoveFirst(); !m_records->IsEnd(); m_records->MoveNext()) row();
    if (reading) Commit();
    return opened;
  }
  // Writes that stand or fall together.
  bool Begin() { return m_connection->BeginTransaction(); }
  bool Commit() { return m_connection->CommitTransaction(); }
  void Rollback() { m_connection->RollbackTransaction(); }
  CKvRecordSet& operator*() { return *m_records; }
  CKvRecordSet* operator->() { return m_records.get(); }

  // The text of a column in the current record; empty when there is none.
  std::string Text(const std::string& column) {
    std::string value;
    m_records->GetText(column, value);
    return value;
  }
  bool Bool(const std::string& column) {
    bool value = false;
    m_records->GetBool(column, value);
    return value;
  }

 private:
  // The file's connection, with a record set of its own on it.
  bool Connect(const std::string& file, const std::string& password) {
    std::shared_ptr<CKvConnection> connection = m_connections.Open(file, password);
    if (connection == nullptr) return false;
    m_records.reset();
    m_connection = std::move(connection);
    m_records = std::make_unique<CKvRecordSet>(*m_connection);
    return true;
  }

  CKvConnections& m_connections;
  std::shared_ptr<CKvConnection> m_connection;
  std::unique_ptr<CKvRecordSet> m_records;
};
