/*
 * Works out where the data files lie, names the report files and fills in whatever the folder
 * lacks. The paths are held as UTF-8 strings in SDataPaths and become fs::path only where the file
 * system is touched, through PathOf and Utf8Of. EnsureDataFolder drives the rest: it first probes
 * the databases already present, then makes the folders, then writes each missing file. New files
 * grow under a ".partial" name and reach their final name by a rename.
 */
#include "reportapp/AppData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "korvel/KvCondition.h"
#include "korvel/KvDatabase.h"

namespace fs = std::filesystem;

namespace {

// Goes through char8_t so that the bytes are taken as UTF-8 whatever the narrow encoding is; the
// Chinese file names depend on it.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The name is quoted in the SQL but the declared type goes in as it stands, so it may carry a
// collation or a constraint. Column order matters, because InsertStatement binds values by
// position.
struct STable {
  const char* name;
  std::vector<std::pair<const char*, const char*>> columns;  // name, declared type
};

// The case database. User names and name initials compare without case;
// the examination number is an integer and names one report file.
const std::vector<STable> kCaseTables = {
    {"用户", {{"用户", "TEXT COLLATE NOCASE"}, {"密码", "TEXT"}, {"密码记忆", "INTEGER"}, {"级别", "TEXT"}}},
    {"检查",
     {{"姓名", "TEXT"}, {"性别", "TEXT"}, {"年龄", "INTEGER"}, {"检查号", "INTEGER UNIQUE"}, {"科室", "TEXT"},
      {"病房", "TEXT"}, {"床号", "INTEGER"}, {"住院号", "INTEGER"}, {"住址", "TEXT"}, {"诊断", "TEXT"},
      {"检查日期", "TEXT"}, {"文本日期", "TEXT"}, {"拼音", "TEXT COLLATE NOCASE"}, {"打印", "TEXT"}}},
    {"备份", {{"医院名称", "TEXT"}, {"医院地址", "TEXT"}, {"医院电话", "TEXT"}}},
    {"地址", {{"地址", "TEXT"}}},
    {"科室", {{"科室", "TEXT"}}},
    {"诊断", {{"诊断", "TEXT"}}},
};

// A few diagnosis templates of each region: the diagnosis and its findings.
const std::vector<std::vector<std::pair<const char*, const char*>>> kTemplates = {
    {{"颅脑未见异常", "颅骨骨质完整，脑实质内未见异常密度影，脑室系统大小形态正常，中线结构居中。"},
     {"脑梗塞", "脑实质内见斑片状低密度影，边界欠清，邻近脑沟变浅，中线结构居中。"},
     {"脑出血", "脑实质内见团块状高密度影，周围见低密度水肿带，邻近脑室受压。"}},
    {{"鼻窦炎", "鼻窦黏膜增厚，窦腔内见软组织密度影，窦壁骨质未见破坏。"},
     {"颈部未见异常", "颈部软组织结构对称，未见肿大淋巴结，甲状腺形态密度正常。"}},
    {{"胸部未见异常", "两肺纹理清晰，肺野内未见异常密度影，纵隔居中，心影大小正常。"},
     {"肺炎", "肺内见斑片状模糊影，边界不清，支气管血管束增粗。"},
     {"胸腔积液", "胸腔内见弧形液性密度影，邻近肺组织受压。"}},
    {{"腹部未见异常", "肝、胆、胰、脾形态大小正常，密度均匀，腹腔内未见积液。"},
     {"胆囊结石", "胆囊内见高密度结节影，胆囊壁未见增厚。"}},
    {{"肾结石", "肾盂内见结节状高密度影，肾盂肾盏未见扩张。"},
     {"泌尿系未见异常", "双肾形态大小正常，实质密度均匀，输尿管及膀胱未见异常。"}},
    {{"肾上腺未见异常", "双侧肾上腺形态大小正常，未见结节。"},
     {"甲状腺结节", "甲状腺内见低密度结节，边界清楚。"}},
    {{"腰椎间盘突出", "椎间盘向后突出，压迫硬膜囊，椎管未见狭窄。"},
     {"脊柱未见异常", "椎体排列整齐，骨质结构完整，椎间隙未见变窄。"}},
    {{"骨折", "骨皮质连续性中断，断端对位可，周围软组织肿胀。"},
     {"四肢未见异常", "骨质结构完整，关节间隙正常，周围软组织未见异常。"}},
};

std::string CreateStatement(const STable& table) {
  std::string sql = "CREATE TABLE " + KvQuotedName(table.name) + " (";
  for (size_t i = 0; i < table.columns.size(); ++i)
    sql += (i ? ", " : "") + KvQuotedName(table.columns[i].first) + " " + table.columns[i].second;
  return sql + ")";
}

// Three values give "VALUES (?, ?, ?)". No columns are named, so the count must equal the table's
// column count and the values must follow its order.
std::string InsertStatement(const std::string& table, size_t values) {
  std::string sql = "INSERT INTO " + KvQuotedName(table) + " VALUES (";
  for (size_t i = 0; i < values; ++i) sql += i ? ", ?" : "?";
  return sql + ")";
}

// Stops at the first statement that fails. The statements before it are not undone here:
// WriteDatabase then skips the commit and deletes the partial file.
bool WriteCaseDefault(CKvConnection& db) {
  for (const STable& table : kCaseTables)
    if (!db.Execute(CreateStatement(table))) return false;
  // The lists of the day and the name search find their rows by these.
  for (const char* column : {"文本日期", "拼音"})
    if (!db.Execute("CREATE INDEX " + KvQuotedName(std::string("检查_") + column) + " ON " + KvQuotedName("检查") + " (" +
                    KvQuotedName(column) + ")"))
      return false;
  // The last-user row first, then the one hospital row, empty.
  return db.Execute(InsertStatement("用户", 4), {std::string("退出记录"), std::string(), int64_t(0), std::string()}) &&
         db.Execute(InsertStatement("备份", 3), {std::string(), std::string(), std::string()});
}

// Region r takes its rows from kTemplates[r], so both lists need the same length and order. A
// region added to kRegions alone would read past the end of kTemplates.
bool WriteTemplateDefault(CKvConnection& db) {
  for (size_t r = 0; r < std::size(kRegions); ++r) {
    if (!db.Execute(CreateStatement({kRegions[r], {{"诊断", "TEXT"}, {"表现", "TEXT"}}}))) return false;
    for (const auto& [diagnosis, findings] : kTemplates[r])
      if (!db.Execute(InsertStatement(kRegions[r], 2), {std::string(diagnosis), std::string(findings)})) return false;
  }
  return true;
}

// A database is made whole beside its place and only then takes it, so that
// a start cut short never leaves half a default behind.
bool WriteDatabase(const fs::path& path, const std::string& password, bool (*write)(CKvConnection&)) {
  // Lying in the same folder as the target keeps the rename within one file system.
  const fs::path partial = path.string() + ".partial";
  std::error_code error;
  // Clears what an interrupted run may have left, so that the new database starts from nothing. A
  // file that is not there is no error.
  fs::remove(partial, error);
  bool written = false;
  {
    // The block destroys the connection before the file is renamed or removed below.
    CKvConnection db;
    written = db.Open(Utf8Of(partial), password, EKvOpen::kCreate) && db.BeginTransaction() && write(db) &&
              db.CommitTransaction();
  }
  if (written) fs::rename(partial, path, error);
  if (!written || error) fs::remove(partial, error);
  return written && !error;
}

const unsigned char kBaseTemplate[] = {
#include "BaseTemplate.inc"
};

bool WriteFileWhole(const fs::path& path, const std::string& bytes) {
  const fs::path partial = path.string() + ".partial";
  std::error_code error;
  {
    // A failed open needs no test of its own: the stream stays in its failed state through the
    // write, and the check after the flush catches it. Truncating disposes of an older partial
    // file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
      fs::remove(partial, error);
      return false;
    }
  }
  fs::rename(partial, path, error);
  if (error) fs::remove(partial, error);
  return !error;
}

// Opens the file and reads one of its tables, as every handler will.
bool Readable(const fs::path& path, const std::string& password, const std::string& table) {
  // A database that opens but lacks the table counts as unreadable too. The record set is declared
  // after the connection it uses and so is destroyed before it.
  CKvConnection db;
  if (!db.Open(Utf8Of(path), password)) return false;
  CKvRecordSet records(db);
  return records.Open(table);
}

}  // namespace

// An XDG_DATA_HOME that is empty or relative is passed over. Without HOME the folder lies below
// the working directory.
std::string DefaultDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
    return (fs::path(data) / "radmere").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home != nullptr ? home : ".") / ".local" / "share" / "radmere").string();
}

SDataPaths SDataPaths::In(const std::string& folder) {
  const fs::path root = PathOf(folder);
  SDataPaths paths;
  paths.folder = folder;
  paths.caseDatabase = Utf8Of(root / PathOf("库.db"));
  paths.templateDatabase = Utf8Of(root / PathOf("模板") / "CTmb.db");
  paths.baseTemplate = Utf8Of(root / PathOf("模板") / PathOf("基础.kdc"));
  // The slash is added here because the report file names are joined on as plain strings.
  paths.reportFolder = Utf8Of(root / PathOf("检查库")) + "/";
  return paths;
}

// Works byte by byte, which leaves Chinese names whole: every byte of a multi-byte UTF-8 character
// is 0x80 or above and matches none of the tests. "..a/b" becomes "__a_b"; an empty name stays
// empty.
std::string FileNamePart(const std::string& utf8Name) {
  std::string part = utf8Name;
  // For a name made only of dots this is npos, so every dot is replaced and ".." becomes "__".
  const size_t firstNotDot = part.find_first_not_of('.');
  for (size_t i = 0; i < part.size(); ++i) {
    const auto byte = static_cast<unsigned char>(part[i]);
    if (byte < 0x20 || byte == 0x7f || std::string_view("\\/:*?\"<>|").find(part[i]) != std::string_view::npos ||
        i < firstNotDot)
      part[i] = '_';
  }
  return part;
}

std::string SDataPaths::ReportFile(const std::string& name, long long number) const {
  return reportFolder + FileNamePart(name) + "_" + std::to_string(number) + ".kdc";
}

// Name "A1" with number 23 and name "A" with number 123 both give "A123.kdc" here; ReportFile
// keeps them apart as "A1_23.kdc" and "A_123.kdc".
std::string SDataPaths::OlderReportFile(const std::string& name, long long number) const {
  return reportFolder + FileNamePart(name) + std::to_string(number) + ".kdc";
}

const std::string& BuiltInBaseTemplate() {
  // The length is passed explicitly so that zero bytes within the template do not end it. The copy
  // is made on the first call and lasts for the program's run.
  static const std::string bytes(reinterpret_cast<const char*>(kBaseTemplate), sizeof kBaseTemplate);
  return bytes;
}

bool EnsureDataFolder(const SDataPaths& paths, const std::string& password, std::string& brokenFile) {
  const std::pair<const std::string*, const char*> databases[] = {{&paths.caseDatabase, "用户"},
                                                                   {&paths.templateDatabase, kRegions[0]}};
  // Both databases are probed before anything is written, so a broken second one leaves the folder
  // untouched. One table stands for each file: the users, and the first region.
  for (const auto& [path, table] : databases) {
    if (fs::exists(PathOf(*path)) && !Readable(PathOf(*path), password, table)) {
      brokenFile = *path;
      return false;
    }
  }
  std::error_code error;
  // This also makes the data folder itself, where the case database goes.
  fs::create_directories(PathOf(paths.templateDatabase).parent_path(), error);
  fs::create_directories(PathOf(paths.reportFolder), error);
  bool written = true;
  if (!fs::exists(PathOf(paths.caseDatabase)))
    written = WriteDatabase(PathOf(paths.caseDatabase), password, WriteCaseDefault) && written;
  // The call stands to the left of "&& written" so that the template database is still attempted
  // after the case database has failed.
  if (!fs::exists(PathOf(paths.templateDatabase)))
    written = WriteDatabase(PathOf(paths.templateDatabase), password, WriteTemplateDefault) && written;
  // A missing base template only keeps reports from being made; the
  // program still starts.
  if (!fs::exists(PathOf(paths.baseTemplate))) WriteFileWhole(PathOf(paths.baseTemplate), BuiltInBaseTemplate());
  // A failed write leaves no file in place, so a missing case database is the one to name. When
  // both failed, the case database is named.
  if (!written) brokenFile = fs::exists(PathOf(paths.caseDatabase)) ? paths.templateDatabase : paths.caseDatabase;
  return written;
}
