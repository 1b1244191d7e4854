#pragma once
// How every handler reaches a table: its own connection on the database
// file and a record set on the table, whole or with a condition.

#include <string>

#include "korvel/KvCondition.h"
#include "korvel/KvDatabase.h"

class CCaseTable {
 public:
  CCaseTable() : m_records(m_connection) {}
  // False, and every read empty, when the file or the table cannot be opened.
  // A commit need not wait for the disk where the file keeps a log.
  bool Open(const std::string& file, const std::string& password, const std::string& table,
            const CKvCondition& condition = {}) {
    if (!m_connection.Open(file, password)) return false;
    m_connection.LogCommits();
    return m_records.Open(table, condition);
  }
  // Writes that stand or fall together.
  bool Begin() { return m_connection.BeginTransaction(); }
  bool Commit() { return m_connection.CommitTransaction(); }
  void Rollback() { m_connection.RollbackTransaction(); }
  CKvRecordSet& operator*() { return m_records; }
  CKvRecordSet* operator->() { return &m_records; }

  // The text of a column in the current record; empty when there is none.
  std::string Text(const std::string& column) {
    std::string value;
    m_records.GetText(column, value);
    return value;
  }
  bool Bool(const std::string& column) {
    bool value = false;
    m_records.GetBool(column, value);
    return value;
  }

 private:
  CKvConnection m_connection;
  CKvRecordSet m_records;
};
