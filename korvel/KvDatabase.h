#pragma once
// The run time's database library: a connection to a database file and
// record sets over its tables, as a program reaches its data. Texts are
// UTF-8; truth values are stored as 0 and 1, dates as ISO text. Values go to
// the engine only as bound parameters and names only quoted.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvel/KvCondition.h"
#include "korvel/KvDate.h"

enum class EKvOpen { kExisting, kCreate };

class CKvConnection {
 public:
  CKvConnection();
  ~CKvConnection();
  CKvConnection(const CKvConnection&) = delete;
  CKvConnection& operator=(const CKvConnection&) = delete;

  // Opens a database file; a missing file is an error unless `mode` asks to
  // create it. The password is accepted for the program's sake: the files
  // have none, and it is never kept or logged.
  bool Open(const std::string& path, const std::string& password, EKvOpen mode = EKvOpen::kExisting);
  void Close();
  bool IsOpen() const;
  // What the last failure was, for the program's own log.
  const std::string& LastError() const;

  // Statements of the program's own making, never of typed text: creating
  // its tables and indices. Values still go as parameters.
  bool Execute(const std::string& sql, const std::vector<KvValue>& values = {});

  // Makes the file keep a write-ahead log beside it, from now on, and logs
  // this connection's commits; false where the file cannot keep one.
  bool KeepCommitLog();
  // Where the file keeps a write-ahead log, this connection's commits go to
  // it and wait for the disk only when the log is folded into the file: a
  // crash of the program loses no committed transaction, and a loss of power
  // keeps the file whole but may lose the last commits. False, with commits
  // waiting for the disk, where the file keeps none.
  bool LogCommits();

  bool BeginTransaction();
  bool CommitTransaction();
  bool RollbackTransaction();

  // Sees the text of each statement run (parameters, never values), for
  // tests and a program's trace; null stops it.
  void SetStatementObserver(std::function<void(const std::string& sql)> observer);

 private:
  friend class CKvRecordSet;
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};

// Connections kept open by file for a program's run, so that the engine's
// schema and page cache outlive each handler. A file is looked at whenever
// its connection is handed out and no handler holds it: one that is not the
// file the connection knows (replaced, removed, or written by someone else
// since) gets a new connection, or none.
class CKvConnections {
 public:
  CKvConnections();
  ~CKvConnections();
  CKvConnections(const CKvConnections&) = delete;
  CKvConnections& operator=(const CKvConnections&) = delete;

  // The file's connection, logging its commits where the file keeps a log
  // (LogCommits); null, with the error in LastError(), when it does not open.
  std::shared_ptr<CKvConnection> Open(const std::string& path, const std::string& password);
  // Lets every connection go; one a handler still holds closes with it.
  void CloseAll();
  const std::string& LastError() const;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};

// A table, or the rows of it that meet a condition, in table order, with one
// current record. Reads and writes go by column name; a write changes the
// current record and reaches the file when the record is saved.
class CKvRecordSet {
 public:
  explicit CKvRecordSet(CKvConnection& connection);
  ~CKvRecordSet();
  CKvRecordSet(const CKvRecordSet&) = delete;
  CKvRecordSet& operator=(const CKvRecordSet&) = delete;

  // At the first record; false for a table that does not exist or a
  // condition, or a column to walk, it lacks. Opened inside a transaction
  // to be walked, the set finds its records with the columns `walked` in
  // one query, instead of reading them record by record.
  bool Open(const std::string& table, const CKvCondition& condition = {}, const std::vector<std::string>& walked = {});
  void Close();
  bool IsOpen() const;

  void MoveFirst();
  void MoveNext();
  // n records on (back when negative); past either end is the end.
  void Move(int64_t n);
  bool IsEnd() const;
  int64_t RecordCount() const;
  // The first record, in table order, that meets the condition besides the
  // set's own; at the end and false when there is none.
  bool FindFirst(const CKvCondition& condition);

  // False without a current record or for an unknown column; an empty
  // field reads as "", 0, false and nothing.
  bool GetText(const std::string& column, std::string& value);
  bool GetInt(const std::string& column, int64_t& value);
  bool GetBool(const std::string& column, bool& value);
  bool GetDate(const std::string& column, SKvDateTime& value);

  // False without a current record, for an unknown column, or for a text
  // that is no number in a number column.
  bool SetText(const std::string& column, const std::string& value);
  bool SetInt(const std::string& column, int64_t value);
  bool SetBool(const std::string& column, bool value);
  bool SetDate(const std::string& column, const SKvDateTime& value);

  // A new record, empty, becomes the current one; it exists only once saved,
  // and a write to it that failed keeps the save from storing it.
  void AddNew();
  // Stores the current record's writes (or the new record, which stays
  // current at the end of the set); true when there was nothing to store.
  bool Update();
  // Removes the current record; the next one becomes current.
  bool Delete();

  const std::string& LastError() const;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};
