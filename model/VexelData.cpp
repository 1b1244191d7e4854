/*
 * Keeps a document's sheets and information records and moves them to and from an archive. Store
 * and Load share one field order, and the version read tells Load which header fields to expect.
 * Load gathers the content in local variables, then empties the document and takes the content
 * over; a refused file leaves a new document instead. Index lookups end in the range-checked
 * GetWorkForm, so a failed search's -1 becomes null. Prompts go through the installed user
 * interface and do not appear without one.
 */
#include "model/VexelData.h"

#include "model/DocumentUi.h"
#include "model/FilePassword.h"
#include "model/ModelTexts.h"
#include "model/UpperServices.h"
#include "platform/AppName.h"
#include "platform/Archive.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/UiRunner.h"

IMPLEMENT_DYNAMIC(CVexelData, CObject)

namespace {
constexpr int IDS_SHEET = 41446;           // 工作表
constexpr int IDS_NEWER_FORMAT = 41654;    // the file was made by a newer version
constexpr int IDS_FILE_PASSWORD = 41669;   // 文件密码
constexpr char kIdentification[] = "Vexel Document";

// Restores the ruler-update switch however the prompt ends.
struct RulerUpdatesSuspended {
  explicit RulerUpdatesSuspended(int& on) : m_on(on) { m_on = 0; }
  ~RulerUpdatesSuspended() { m_on = 1; }
  RulerUpdatesSuspended(const RulerUpdatesSuspended&) = delete;
  RulerUpdatesSuspended& operator=(const RulerUpdatesSuspended&) = delete;
  int& m_on;
};
}  // namespace

CVexelData::CVexelData() { Reset(); }

CVexelData::~CVexelData() { DeleteAll(); }

// Resets the header values and flags only; sheets and document information are left to DeleteAll.
// The character set and header flag match the defaults Load uses for files that lack them.
void CVexelData::Reset() {
  m_nHeaderFlag = 1;
  m_nDocType = 1;
  m_nFormatVersion = kFormatVersion;
  m_strIdentification = kIdentification;
  m_nCharSet = 134;
  m_nProtectMode = kProtectNone;
  m_strProtectPassword.clear();
  m_strFilePassword.clear();
  m_bModified = 0;
  m_bOpenedElsewhere = 0;
  m_evaluation.ClearCrossSheetFlag();
}

// Destroys the sheets from last to first, then the information records, and resets the header
// last. Callers that want header values to survive must assign them afterwards, as Load does.
void CVexelData::DeleteAll() {
  while (!m_workForms.empty()) m_workForms.pop_back();
  while (!m_docInfos.empty()) m_docInfos.pop_back();
  Reset();
}

// The document is emptied first, then gets one sheet, named with the resource text plus "1", and
// one blank information record. Returns 0 if the sheet could not be made.
int CVexelData::NewDocument() {
  DeleteAll();
  if (CreateWorkForm(kFirstWorkFormId, LoadStringRes(IDS_SHEET) + "1") == nullptr) return 0;
  m_docInfos.push_back(std::make_unique<CDocInfo>());
  return 1;
}

// Needs both a separator and a dot in the file name, else the title is empty. Only the last
// extension goes: "C:\docs\plan.v2.dat" gives "plan.v2".
std::string CVexelData::GetFileTitle() const {
  const size_t slash = m_strPathName.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  const std::string name = m_strPathName.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  return name.substr(0, dot);
}

int CVexelData::Serialize(CArchive& ar, const std::string& password, bool prompt) {
  return ar.IsStoring() ? Store(ar) : Load(ar, password, prompt);
}

// The order of the writes is the file format and must match Load. The version written is the
// current constant, not m_nFormatVersion, so a document loaded from an older file is saved in the
// current layout.
int CVexelData::Store(CArchive& ar) {
  ar << m_nDocType << m_strIdentification << kFormatVersion << m_nCharSet << m_nHeaderFlag;
  std::string scrambled = m_strFilePassword;
  if (!EncodeFilePassword(scrambled)) scrambled.clear();
  ar << scrambled;
  ar << m_nProtectMode << m_strProtectPassword;
  WriteObjectArray(ar, m_workForms);
  // Stamped before the information records are written, so that the name reaches this same file.
  // Saving an unmodified document leaves the earlier name in place.
  if (m_bModified) StampOwner();
  WriteObjectArray(ar, m_docInfos);
  return 1;
}

// Uses FindDocInfo rather than GetDocInfo, so a save does not add an information record to a
// document without one.
void CVexelData::StampOwner() {
  if (CDocInfo* info = FindDocInfo()) info->m_strLastModifiedBy = GetSettingString("Owner", "");
}

int CVexelData::Load(CArchive& ar, const std::string& password, bool prompt) {
  // Everything is read aside and taken over only at the end, so that a file
  // that turns out to be corrupt leaves this document as it was.
  const int16_t docType = ar.ReadValue<int16_t>();
  ar.ReadString();  // the identification text of whoever wrote the file
  const uint16_t version = ar.ReadValue<uint16_t>();
  // Refusing differs from a read error: the current content is replaced by a new document and 0 is
  // returned, while an exception leaves the loop of reading with the old content still in place.
  auto refuse = [this] {
    NewDocument();
    return 0;
  };
  if (version > kFormatVersion) {
    AfxMessageBox(LoadStringRes(IDS_NEWER_FORMAT), MB_ICONERROR | MB_TASKMODAL);
    return refuse();
  }
  int16_t charSet = 134;
  int32_t headerFlag = 1;
  // Header fields came in by version: a 2000 file has none of these, a 2001 file has the character
  // set and header flag, and from 2002 on the password follows. Reading one too many would shift
  // every later value.
  if (version >= 2001) ar >> charSet >> headerFlag;
  std::string filePassword;
  if (version >= 2002) {
    ar >> filePassword;
    DecodeFilePassword(filePassword);
    // A stored password is compared with the caller's one first; the user is asked only when they
    // differ and prompting is allowed.
    if (!filePassword.empty() && filePassword != password) {
      if (!prompt) {
        // Must run before the assignments below, because NewDocument resets these same fields.
        refuse();
        // Refused without asking: the fresh document keeps the header values
        // read so far.
        m_nDocType = docType;
        m_nFormatVersion = version;
        m_nCharSet = charSet;
        m_nHeaderFlag = headerFlag;
        m_strFilePassword = filePassword;
        return 0;
      }
      if (!PromptForPassword(filePassword)) return refuse();
    }
  }
  int32_t protectMode = ar.ReadValue<int32_t>();
  // In version 2000 files the value had another meaning: 0 becomes read-only and anything else
  // becomes no protection. Later versions store the mode as it is used here.
  if (version == 2000) protectMode = protectMode == 0 ? kProtectReadOnly : kProtectNone;
  std::string protectPassword = ar.ReadString();

  ar.m_pDocument = this;
  std::vector<std::unique_ptr<CWorkForm>> workForms;
  std::vector<std::unique_ptr<CObject>> docInfos;
  ReadObjectArray(ar, workForms);
  ReadObjectArray(ar, docInfos);
  // Records carry no length: bytes left over are the one sign that a record
  // was read with another layout than it was written with.
  if (ar.BytesRemaining() != 0) throw CArchiveException(CArchiveException::generic, "bytes after the document information");
  if (workForms.empty()) throw CArchiveException(CArchiveException::generic, "a document without sheets");
  // The loops over the sheets, starting with the one below, call through each pointer without a
  // test, so a null slot has to be stopped here.
  for (const auto& workForm : workForms) {
    if (!workForm) throw CArchiveException(CArchiveException::badIndex, "a document with an empty sheet slot");
  }

  // From here on the old content is gone. DeleteAll also resets the header, so the values read are
  // assigned after it, while the modified flag stays 0 for the freshly loaded document.
  DeleteAll();
  m_nDocType = docType;
  m_nFormatVersion = version;
  m_nCharSet = charSet;
  m_nHeaderFlag = headerFlag;
  m_strFilePassword = filePassword;
  m_nProtectMode = protectMode;
  m_strProtectPassword = protectPassword;
  m_workForms = std::move(workForms);
  m_docInfos = std::move(docInfos);
  // Ids are given anew by position, whatever the sheets held: three sheets get kFirstWorkFormId,
  // then that plus 1 and plus 2.
  for (size_t i = 0; i < m_workForms.size(); ++i) {
    m_workForms[i]->SetDocument(this);
    m_workForms[i]->SetId(kFirstWorkFormId + int(i));
  }
  // Runs last, when the sheets are in place and know their document and ids.
  RecalcTables();
  return 1;
}

// Without a user interface the answer is false, which Load treats as a refusal.
bool CVexelData::PromptForPassword(const std::string& expected) {
  RulerUpdatesSuspended suspended(m_bRulerUpdate);
  IDocumentUi* ui = UpperServices().ui;
  return ui != nullptr && ui->PromptForPassword(LoadStringRes(IDS_FILE_PASSWORD), expected);
}

CWorkForm* CVexelData::GetWorkForm(int index) const {
  return index >= 0 && index < GetWorkFormCount() ? m_workForms[size_t(index)].get() : nullptr;
}

int CVexelData::GetWorkFormId(int index) const {
  const CWorkForm* workForm = GetWorkForm(index);
  return workForm != nullptr ? workForm->GetId() : -1;
}

std::string CVexelData::GetWorkFormName(int index) const {
  const CWorkForm* workForm = GetWorkForm(index);
  return workForm != nullptr ? workForm->GetName() : "nuknow";
}

// Keeps ids unique: an id held by another sheet is rejected with 0, as is a bad index. Giving a
// sheet the id it already has succeeds.
int CVexelData::SetWorkFormId(int index, int id) {
  CWorkForm* workForm = GetWorkForm(index);
  if (workForm == nullptr) return 0;
  for (const auto& other : m_workForms) {
    if (other.get() != workForm && other->GetId() == id) return 0;
  }
  workForm->SetId(id);
  return 1;
}

void CVexelData::RenameWorkForm(int index, const std::string& name) {
  if (CWorkForm* workForm = GetWorkForm(index)) workForm->SetName(name);
}

// Id 0 stands for no sheet and is not searched for; -1 means not found.
int CVexelData::GetWorkFormIndexById(int id) const {
  if (id == 0) return -1;
  for (size_t i = 0; i < m_workForms.size(); ++i) {
    if (m_workForms[i]->GetId() == id) return int(i);
  }
  return -1;
}

CWorkForm* CVexelData::FindWorkFormById(int id) const { return GetWorkForm(GetWorkFormIndexById(id)); }

CWorkForm* CVexelData::FindWorkForm(const std::string& name) const { return GetWorkForm(FindWorkFormIndex(name)); }

// Case is ignored, and with equal names the first sheet wins.
int CVexelData::FindWorkFormIndex(const std::string& name) const {
  for (size_t i = 0; i < m_workForms.size(); ++i) {
    if (CompareNoCase(m_workForms[i]->GetName(), name) == 0) return int(i);
  }
  return -1;
}

int CVexelData::FindWorkFormUpper(const std::string& name) const {
  const std::string wanted = UpperCased(name);
  for (size_t i = 0; i < m_workForms.size(); ++i) {
    if (UpperCased(m_workForms[i]->GetName()) == wanted) return int(i);
  }
  return -1;
}

// Starts from kFirstWorkFormId, so the result is not below it even without sheets.
int CVexelData::GetMaxWorkFormId() const {
  int highest = kFirstWorkFormId;
  for (const auto& workForm : m_workForms) highest = std::max(highest, workForm->GetId());
  return highest;
}

// Picks the sheet before the given one: 3 gives 2. Index 0 gives 1 without a look at the sheet
// count, and an index whose predecessor does not exist gives 0.
int CVexelData::GetNeighbourIndex(int index) const {
  if (index == 0) return 1;
  return GetWorkForm(index - 1) != nullptr ? index - 1 : 0;
}

void CVexelData::AddWorkForm(std::unique_ptr<CWorkForm> workForm) {
  if (!workForm) return;
  workForm->SetDocument(this);
  m_workForms.push_back(std::move(workForm));
}

// An index out of range is clamped rather than refused: with three sheets, 9 appends at 3 and -1
// inserts at 0. A null sheet is ignored.
void CVexelData::InsertWorkForm(int index, std::unique_ptr<CWorkForm> workForm) {
  if (!workForm) return;
  workForm->SetDocument(this);
  index = std::clamp(index, 0, GetWorkFormCount());
  m_workForms.insert(m_workForms.begin() + index, std::move(workForm));
}

CWorkForm* CVexelData::CreateWorkForm(int id, const std::string& name) {
  return CreateWorkFormAt(GetWorkFormCount(), id, name);
}

// The sheet is initialized before it joins the list. The document owns it; the pointer returned is
// only borrowed and ends with the sheet.
CWorkForm* CVexelData::CreateWorkFormAt(int index, int id, const std::string& name) {
  auto workForm = std::make_unique<CWorkForm>(this, id, name);
  workForm->Initialize();
  CWorkForm* created = workForm.get();
  InsertWorkForm(index, std::move(workForm));
  return created;
}

void CVexelData::DeleteWorkForm(int index) {
  if (GetWorkForm(index) != nullptr) m_workForms.erase(m_workForms.begin() + index);
}

// Climbs to the outermost parent first, so an object nested in others is found through the one
// that contains it.
CWorkForm* CVexelData::FindWorkFormOf(const CBasicObj* obj) const {
  if (obj == nullptr) return nullptr;
  while (obj->GetParent() != nullptr) obj = obj->GetParent();
  for (const auto& workForm : m_workForms) {
    if (workForm->ContainsObject(obj)) return workForm.get();
  }
  return nullptr;
}

void CVexelData::RecalcTables() {
  for (const auto& workForm : m_workForms) workForm->RecalcTables(this);
}

void CVexelData::RecalcAll(CViewServices* view, CBasicObj* changedCell) {
  for (const auto& workForm : m_workForms) workForm->Recalc(view, changedCell);
}

void CVexelData::ReflowAll() {
  for (const auto& workForm : m_workForms) workForm->ReflowPages(workForm->GetView());
}

uint16_t CVexelData::CountRevisions() const {
  int count = 0;
  for (const auto& workForm : m_workForms) {
    if (!workForm) break;
    count += workForm->CountRevisions();
  }
  return uint16_t(count);
}

uint16_t CVexelData::CountRevisionsIn(const std::string& workFormName) const {
  const CWorkForm* workForm = FindWorkForm(workFormName);
  return workForm != nullptr ? workForm->CountRevisions() : 0;
}

// AddWorkForm points each cloned sheet at the copy instead of this document.
std::unique_ptr<CVexelData> CVexelData::Clone() const {
  auto copy = std::make_unique<CVexelData>();
  for (const auto& workForm : m_workForms) copy->AddWorkForm(workForm->Clone());
  return copy;
}

CObject* CVexelData::GetDocInfoAt(int index) const {
  return index >= 0 && index < GetDocInfoCount() ? m_docInfos[size_t(index)].get() : nullptr;
}

CDocInfo* CVexelData::FindDocInfo() const {
  // The first one: the properties sheet shows it and a save stamps it, so
  // revision tracking and the reviewer must live in the same one.
  for (const auto& element : m_docInfos) {
    if (auto* info = DynamicDowncast<CDocInfo>(element.get())) return info;
  }
  return nullptr;
}

// Never returns null: a missing record is added, with author, company and last modifier taken from
// the settings. Callers such as GetUserName rely on this and use the result untested.
CDocInfo* CVexelData::GetDocInfo() {
  if (CDocInfo* found = FindDocInfo()) return found;
  auto info = std::make_unique<CDocInfo>();
  info->m_strAuthor = GetSettingString("Owner", "");
  info->m_strCompany = GetSettingString("CompanyName", "");
  info->m_strLastModifiedBy = info->m_strAuthor;
  CDocInfo* added = info.get();
  m_docInfos.push_back(std::move(info));
  return added;
}

// Falls back from the stored name to the "Owner" setting and then to kDefaultReviewer. The name
// found is kept in the record, so later calls return the same one even if the setting changes.
std::string CVexelData::GetUserName() {
  CDocInfo* info = GetDocInfo();
  if (info->m_strUserName.empty()) {
    info->m_strUserName = GetSettingString("Owner", "");
    if (info->m_strUserName.empty()) info->m_strUserName = kDefaultReviewer;
  }
  return info->m_strUserName;
}

// The name and its style are set together, so that the reviewer named here has an emend style.
void CVexelData::SetUserName(const std::string& name) {
  GetDocInfo()->m_strUserName = name;
  EnsureEmendStyle(name);
}

void CVexelData::ShowDocInfo() {
  IDocumentUi* ui = UpperServices().ui;
  // The fields are saved with the document: a confirmed sheet must not be
  // lost to a close that never asks.
  if (ui != nullptr && ui->EditDocInfo(*GetDocInfo())) SetModified(1);
}

void CVexelData::SetFilePassword() {
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const std::optional<std::string> chosen = ui->AskNewPassword(LoadStringRes(IDS_FILE_PASSWORD), m_strFilePassword);
  // No value means no new password was given: the old one and the modified flag stay as they are.
  if (!chosen) return;
  m_strFilePassword = *chosen;
  SetModified(1);
}
