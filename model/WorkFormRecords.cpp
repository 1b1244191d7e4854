// A work sheet's database: the file beside the document, the current record
// and the objects bound to its fields by name. Each operation opens the file,
// does its work and closes it again.

#include "model/FieldRecord.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/Gb2312.h"

namespace {

constexpr char kFolderSuffix[] = ".files";
constexpr char kFileExtension[] = ".mdb";

bool CannotBeInFileName(unsigned char c) {
  switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|': return true;
    default: return c < 0x20 || c == 0x7F;
  }
}

// Two-byte characters stay whole: their second byte may be any of the
// single-byte marks above.
std::string FileNameOf(const std::string& sheetName) {
  // An empty name and the two directory names all become "_", so the file name never starts from
  // nothing or from dots alone.
  if (sheetName.empty() || sheetName == "." || sheetName == "..") return "_";
  std::string name;
  for (size_t pos = 0; pos < sheetName.size();) {
    const size_t length = CharLengthAt(sheetName, pos);
    if (length == 1 && CannotBeInFileName(static_cast<unsigned char>(sheetName[pos]))) {
      name += '_';
    } else {
      name.append(sheetName, pos, length);
    }
    pos += length;
  }
  return name;
}

// The sheet's data table open in `db`; false when the sheet has no file.
bool OpenDataTable(const std::string& path, CDatabase& db, std::string& table) {
  // Testing for the file before Open lets a sheet without one report false instead of raising an
  // error.
  if (path.empty() || !FileExists(path)) return false;
  db.Open(path);
  table = db.GetFirstTableName();
  // A file without a table throws. ShowRecord and GetRecordCount catch that and treat it as no
  // data; SaveRecord, AddRecord and DeleteRecord let it reach their caller.
  if (table.empty()) throw CDatabaseException("the database has no table");
  return true;
}

// The current record's row id: the one its show kept, else the one at its index.
std::optional<int64_t> RowIdOf(const CDatabase& db, const std::string& table, int index,
                               std::optional<int64_t> kept) {
  // The kept id wins because an index can come to mean another row once rows before it are gone.
  if (kept) return kept;
  if (std::optional<SDatabaseRecord> record = db.GetRecordAt(table, index)) return record->rowId;
  return std::nullopt;
}

}  // namespace

// For "/docs/a.b.doc" and the sheet "S1" this gives "/docs/a.b.files/S1.mdb": only the last
// extension is dropped.
std::string CWorkForm::DatabasePathFor(const std::string& documentPath, const std::string& sheetName) {
  const size_t slash = documentPath.rfind('/');
  const size_t dot = documentPath.rfind('.');
  // A dot before the last slash belongs to a folder, as in "/my.docs/report". Such a path has no
  // extension and gives an empty result, which the callers read as no database.
  if (slash == std::string::npos || dot == std::string::npos || dot < slash) return {};
  return documentPath.substr(0, slash + 1) + documentPath.substr(slash + 1, dot - slash - 1) + kFolderSuffix + "/" +
         FileNameOf(sheetName) + kFileExtension;
}

std::string CWorkForm::GetDatabasePath() const {
  return m_pDocument != nullptr ? DatabasePathFor(m_pDocument->GetPathName(), m_strName) : std::string();
}

bool CWorkForm::HasDatabase() const {
  const std::string path = GetDatabasePath();
  return !path.empty() && FileExists(path);
}

void CWorkForm::ShowRecord(int index) {
  CDatabase db;
  std::string table;
  std::optional<SDatabaseRecord> record;
  std::vector<std::string> fields;
  try {
    if (!OpenDataTable(GetDatabasePath(), db, table)) return;
    const int count = db.CountRecords(table);
    // An index in range becomes the current one. One that is out of range and not kLastRecord
    // leaves the current record where it was, so the call then only refills the objects.
    if (index >= 0 && index < count) {
      m_nCurrentRecord = index;
    } else if (index == kLastRecord) {
      m_nCurrentRecord = count - 1;
    }
    // Brings the index back into range after rows have gone: index 2 with two rows left becomes 1.
    // With an empty table it ends up negative, meaning no record.
    if (m_nCurrentRecord >= count) m_nCurrentRecord = count - 1;
    if (m_nCurrentRecord < 0 && count > 0) m_nCurrentRecord = 0;
    // Dropped before the reads that can throw, so that a failure cannot leave the old row's id
    // beside a new index.
    m_nCurrentRowId.reset();
    fields = db.GetFieldNames(table);
    record = db.GetRecordAt(table, m_nCurrentRecord);
  } catch (const CDatabaseException&) {
    return;
  }
  if (record) m_nCurrentRowId = record->rowId;
  // Names and values pair up by position. Without a record every bound field is set to empty text,
  // so an emptied table also clears the sheet.
  for (size_t i = 0; i < fields.size(); ++i)
    SetNamedValue(fields[i], record && i < record->values.size() ? record->values[i] : std::string());
}

void CWorkForm::FillFromRecord() {
  // Showing the current index fills the objects without moving it.
  ShowRecord(m_nCurrentRecord);
}

// Errors count as zero records; HasDatabase tells whether there is a file at all.
int CWorkForm::GetRecordCount() const {
  try {
    CDatabase db;
    std::string table;
    return OpenDataTable(GetDatabasePath(), db, table) ? db.CountRecords(table) : 0;
  } catch (const CDatabaseException&) {
    return 0;
  }
}

CWorkForm::RecordSave CWorkForm::SaveRecord() {
  CDatabase db;
  std::string table;
  if (!OpenDataTable(GetDatabasePath(), db, table)) return RecordSave::kNoDatabase;
  // The row is settled before the pages are read, so a sheet with no current record returns
  // without collecting anything.
  const std::optional<int64_t> rowId = RowIdOf(db, table, m_nCurrentRecord, m_nCurrentRowId);
  if (!rowId) return RecordSave::kNoRecord;
  CFieldRecord collected;
  for (const auto& page : m_pages) page->WriteToRecord(collected);
  std::vector<FieldValue> values;
  // Only fields that both the table and the pages know are written, under the table's own
  // spelling. Letter case is ignored in the match, and empty text is stored as null.
  for (const std::string& field : db.GetFieldNames(table)) {
    for (const auto& [name, text] : collected.Fields()) {
      if (EqualsNoCase(name, field))
        values.emplace_back(field, text.empty() ? std::nullopt : std::optional<std::string>(text));
    }
  }
  CDatabaseTransaction transaction(db);
  db.UpdateRecord(table, *rowId, values);
  transaction.Commit();
  // Reached only after the commit, and keeps later saves on this same row even when it was found
  // by index.
  m_nCurrentRowId = rowId;
  return RecordSave::kSaved;
}

void CWorkForm::AddRecord() {
  {
    // The inner scope closes the database before ShowRecord opens the same file again.
    CDatabase db;
    std::string table;
    if (!OpenDataTable(GetDatabasePath(), db, table)) return;
    db.AddRecord(table);
  }
  ShowRecord(kLastRecord);
}

void CWorkForm::DeleteRecord() {
  {
    CDatabase db;
    std::string table;
    if (!OpenDataTable(GetDatabasePath(), db, table)) return;
    const std::optional<int64_t> rowId = RowIdOf(db, table, m_nCurrentRecord, m_nCurrentRowId);
    if (!rowId) return;
    db.DeleteRecord(table, *rowId);
    // ShowRecord can return early on an error, so the deleted row's id must be gone before it
    // runs, or a later save would aim at that row.
    m_nCurrentRowId.reset();
  }
  // The index stays, so the following record moves into view; after deleting the last of three,
  // index 2 is clamped to 1.
  ShowRecord(m_nCurrentRecord);
}

CBasicObj* CWorkForm::FindCellByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& page : m_pages) {
    if (CBasicObj* cell = page->FindNamedObject(name)) return cell;
  }
  return nullptr;
}

void CWorkForm::SaveFieldValues(CViewServices* view) {
  for (const auto& page : m_pages) page->SaveFieldValues(view);
}

void CWorkForm::LoadFieldValues(CViewServices* view) {
  for (const auto& page : m_pages) page->LoadFieldValues(view);
}
