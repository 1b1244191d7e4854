#pragma once
// What the database editor reads from a sheet's database file and writes
// back: the data table as field names and records of text. Writing replaces
// the table whole inside one transaction, so a failure leaves the old table
// and its records as they were.

#include <string>
#include <vector>

struct SDataTableText {
  std::vector<std::string> fields;
  // Each record holds one text per field; an empty text is null in the file.
  std::vector<std::vector<std::string>> records;
};

// The file's data table for editing; a missing file is made with the
// placeholder table "FirstTable" of the one field "Week". The placeholder,
// and a file without a table, read as no fields and no records. Answers the
// editor's message when the file cannot be read or made, empty when it can.
std::string ReadForEditing(const std::string& path, SDataTableText& table);

// The names the fields are stored under: an empty heading becomes "Col" and
// its zero-based index.
std::vector<std::string> StoredFieldNames(const std::vector<std::string>& headings);
// Whether a heading has the name, the case of ASCII letters aside (the file
// cannot hold two such fields).
bool HasFieldNamed(const std::vector<std::string>& headings, const std::string& name);

// Replaces the data table by "FirstTable" holding these fields and records.
// Nothing is touched for a table without fields; two fields whose stored
// names differ only in letter case are refused before anything is written. Answers the
// editor's message when it could not be written (the file as it was), empty
// when it was.
std::string WriteFromEditing(const std::string& path, const SDataTableText& table);
