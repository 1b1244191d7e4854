/*
 * Reads the first table of a database file as rows of text, and puts edited rows back by building
 * a new table beside the old one and swapping it in. Both directions answer with a string: empty
 * means success, anything else is the message to show, chosen by the stage that failed. They share
 * no open connection; each opens the file for itself. A read that ends without fields makes the
 * matching write do nothing.
 */
#include "exchange/DatabaseEditing.h"

#include <optional>

#include "platform/Database.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"

namespace {

constexpr char kDataTable[] = "FirstTable";
constexpr char kPlaceholderField[] = "Week";
constexpr char kGeneratedField[] = "Col%d";
constexpr int IDS_FIELD_EXISTS = 41676;  // 字段名称已存在！
// 打开数据库失败!
constexpr char kCannotOpen[] = "\xB4\xF2\xBF\xAA\xCA\xFD\xBE\xDD\xBF\xE2\xCA\xA7\xB0\xDC!";
// 打开数据表失败!\n建议备份 ... 后，将其删除。
constexpr char kCannotOpenTable[] = "\xB4\xF2\xBF\xAA\xCA\xFD\xBE\xDD\xB1\xED\xCA\xA7\xB0\xDC!";
constexpr char kBackUpBefore[] = "\n\xBD\xA8\xD2\xE9\xB1\xB8\xB7\xDD";
constexpr char kThenDelete[] = "\xBA\xF3\xA3\xAC\xBD\xAB\xC6\xE4\xC9\xBE\xB3\xFD\xA1\xA3";
// 生成数据库文件失败!
constexpr char kCannotCreate[] = "\xC9\xFA\xB3\xC9\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE\xCA\xA7\xB0\xDC!";
// 生成数据库表FirstTable失败!
constexpr char kCannotCreateTable[] = "\xC9\xFA\xB3\xC9\xCA\xFD\xBE\xDD\xBF\xE2\xB1\xED" "FirstTable\xCA\xA7\xB0\xDC!";

// All four conditions must hold, so a real FirstTable with the single field Week counts as data
// once it has a record.
bool IsPlaceholder(const SDataTableText& table, const std::string& name) {
  return name == kDataTable && table.records.empty() && table.fields.size() == 1 && table.fields[0] == kPlaceholderField;
}

std::string CreatePlaceholder(const std::string& path) {
  CDatabase db;
  try {
    db.Create(path);
  } catch (const CDatabaseException&) {
    return kCannotCreate;
  }
  try {
    db.CreateTable(kDataTable, {kPlaceholderField});
  } catch (const CDatabaseException&) {
    // A file left behind without its table would be found by the next read, which would then not
    // make the placeholder, so it is closed and removed.
    db.Close();
    std::remove(path.c_str());
    return kCannotCreateTable;
  }
  return {};
}

// A name no table of the file has, for the new table until the old one goes.
std::string UnusedTableName(const CDatabase& db) {
  std::string name = std::string("~") + kDataTable;
  while (db.HasTable(name)) name += "~";
  return name;
}

bool HasTwoAlike(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (EqualsNoCase(names[i], names[j])) return true;
    }
  }
  return false;
}

}  // namespace

std::string ReadForEditing(const std::string& path, SDataTableText& table) {
  table = {};
  if (!FileExists(path)) return CreatePlaceholder(path);
  CDatabase db;
  try {
    db.Open(path);
    (void)db.GetFirstTableName();
  } catch (const CDatabaseException&) {
    return kCannotOpen;
  }
  try {
    const std::string name = db.GetFirstTableName();
    if (name.empty()) return {};
    table.fields = db.GetFieldNames(name);
    const int count = db.CountRecords(name);
    for (int i = 0; i < count; ++i) {
      std::optional<SDatabaseRecord> record = db.GetRecordAt(name, i);
      if (!record) break;
      // Keeps the rule of one text per field, whatever number of values the record came with.
      record->values.resize(table.fields.size());
      table.records.push_back(std::move(record->values));
    }
    // Without fields the untouched placeholder looks like no table, and WriteFromEditing leaves
    // the file alone until a field is added.
    if (IsPlaceholder(table, name)) table.fields.clear();
  } catch (const CDatabaseException&) {
    // Drops the rows read before the failure, so the caller does not get half a table.
    table = {};
    return std::string(kCannotOpenTable) + kBackUpBefore + path + kThenDelete;
  }
  return {};
}

std::vector<std::string> StoredFieldNames(const std::vector<std::string>& headings) {
  std::vector<std::string> names;
  for (size_t i = 0; i < headings.size(); ++i)
    names.push_back(headings[i].empty() ? FormatString(kGeneratedField, {int(i)}) : headings[i]);
  return names;
}

bool HasFieldNamed(const std::vector<std::string>& headings, const std::string& name) {
  for (const std::string& heading : headings) {
    if (EqualsNoCase(heading, name)) return true;
  }
  return false;
}

std::string WriteFromEditing(const std::string& path, const SDataTableText& table) {
  if (table.fields.empty()) return {};
  const std::vector<std::string> fields = StoredFieldNames(table.fields);
  // Tested on the stored names, because a generated name can clash with a typed one: an empty
  // first heading and a second one "col0" become Col0 and col0, and are refused.
  if (HasTwoAlike(fields)) return LoadStringRes(IDS_FIELD_EXISTS);
  CDatabase db;
  try {
    db.Open(path);
  } catch (const CDatabaseException&) {
    return kCannotOpen;
  }
  try {
    CDatabaseTransaction transaction(db);
    // Asked before the new table exists, so it can only name a table that was already there.
    const std::string old = db.GetFirstTableName();
    const std::string building = UnusedTableName(db);
    db.CreateTable(building, fields);
    for (const std::vector<std::string>& record : table.records) {
      std::vector<std::optional<std::string>> values;
      for (size_t j = 0; j < fields.size(); ++j) {
        // Short records are filled up with nulls and surplus texts dropped: with three fields, a
        // record of "a" and "" is stored as a, null, null.
        const std::string text = j < record.size() ? record[j] : std::string();
        values.push_back(text.empty() ? std::nullopt : std::optional<std::string>(text));
      }
      db.AddRecord(building, values);
    }
    // The old table may itself be called FirstTable, so it has to go before the rename can take
    // that name.
    if (!old.empty()) db.DropTable(old);
    db.RenameTable(building, kDataTable);
    transaction.Commit();
  } catch (const CDatabaseException& e) {
    return std::string(kCannotCreateTable) + "\n" + e.what();
  }
  return {};
}
