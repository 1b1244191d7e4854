#pragma once
// The document: the file header values, protection and file password, the work
// sheets in tab order and the document properties.

#include <memory>
#include <string>
#include <vector>

#include "model/DocInfo.h"
#include "model/EvaluationSession.h"
#include "model/WorkForm.h"
#include "platform/Object.h"

class CArchive;
class CBasicObj;
class CTableView;
class CViewServices;

// The first work sheet's id; later sheets count up from it.
constexpr int kFirstWorkFormId = 0xE900;
// The newest file format; the writer always writes it.
constexpr uint16_t kFormatVersion = 2005;

enum ProtectionMode { kProtectNone = 0, kProtectReadOnly = 1, kProtectFormFill = 2 };

class CVexelData : public CObject {
  DECLARE_DYNAMIC(CVexelData)
 public:
  CVexelData();
  ~CVexelData() override;
  CVexelData(const CVexelData&) = delete;
  CVexelData& operator=(const CVexelData&) = delete;

  void Reset();
  void DeleteAll();
  // One sheet named "工作表1" with id 0xE900 and one default document info.
  int NewDocument();

  // Stores, or loads, as the archive's direction says. Returns 1 on success and
  // 0 when a load was refused (a newer format, a wrong password without a
  // prompt, a cancelled prompt); a refused load leaves a fresh document.
  // Archive errors propagate as exceptions and leave the document as it was.
  int Serialize(CArchive& ar, const std::string& password, bool prompt);

  virtual void SetModified(int modified) { m_bModified = modified; }
  int IsModified() const { return m_bModified; }
  const std::string& GetPathName() const { return m_strPathName; }
  void SetPathName(const std::string& path) { m_strPathName = path; }
  // The file name without folder and extension; folders may be separated by
  // "\" or "/".
  std::string GetFileTitle() const;

  // Work sheets.
  int GetWorkFormCount() const { return int(m_workForms.size()); }
  CWorkForm* GetWorkForm(int index) const;
  int GetWorkFormId(int index) const;
  std::string GetWorkFormName(int index) const;
  int SetWorkFormId(int index, int id);
  void RenameWorkForm(int index, const std::string& name);
  int GetWorkFormIndexById(int id) const;
  CWorkForm* FindWorkFormById(int id) const;
  CWorkForm* FindWorkForm(const std::string& name) const;
  int FindWorkFormIndex(const std::string& name) const;
  int FindWorkFormUpper(const std::string& name) const;
  int GetMaxWorkFormId() const;
  int GetNeighbourIndex(int index) const;
  void AddWorkForm(std::unique_ptr<CWorkForm> workForm);
  void InsertWorkForm(int index, std::unique_ptr<CWorkForm> workForm);
  CWorkForm* CreateWorkForm(int id, const std::string& name);
  CWorkForm* CreateWorkFormAt(int index, int id, const std::string& name);
  void DeleteWorkForm(int index);
  CWorkForm* FindWorkFormOf(const CBasicObj* obj) const;
  void RecalcTables();
  // Every sheet recomputes for the changed cell.
  void RecalcAll(CViewServices* view, CBasicObj* changedCell);
  // Every sheet reflows its changed columns.
  void ReflowAll();
  // Revision-marked runs over all sheets (stopping at an empty slot), and in
  // the sheet of that name (0 when there is none).
  uint16_t CountRevisions() const;
  uint16_t CountRevisionsIn(const std::string& workFormName) const;
  std::unique_ptr<CVexelData> Clone() const;

  // Properties: the first CDocInfo of the array. Only when the array holds
  // none is one appended, with author and company from the profile.
  CDocInfo* GetDocInfo();
  int GetDocInfoCount() const { return int(m_docInfos.size()); }
  CObject* GetDocInfoAt(int index) const;
  void SetTrackRevisions(int flag) { GetDocInfo()->m_bTrackRevisions = flag; }
  // The properties sheet on the document info; OK copies the fields back.
  void ShowDocInfo();
  std::string GetUserName();
  // Sets the current reviewer and makes sure the reviewer has a style entry.
  void SetUserName(const std::string& name);

  // Reviewer styles: the colours and marks that show each reviewer's
  // insertions and deletions, kept as XML in the document info. Getters give
  // 255 (colours) and 0 (marks) where the XML, the entry or the value is
  // missing; setters answer 0 when the XML does not parse.
  void EnsureEmendStyle(const std::string& reviewer);
  COLORREF GetEmendInsertColor(const std::string& reviewer);
  int GetEmendInsertMark(const std::string& reviewer);
  COLORREF GetEmendDeleteColor(const std::string& reviewer);
  int GetEmendDeleteMark(const std::string& reviewer);
  int SetEmendInsertColor(const std::string& reviewer, COLORREF color);
  int SetEmendInsertMark(const std::string& reviewer, int mark);
  int SetEmendDeleteColor(const std::string& reviewer, COLORREF color);
  int SetEmendDeleteMark(const std::string& reviewer, int mark);
  void RemoveEmendStyle(const std::string& reviewer);
  // The file-password command: the set-password dialog, then the document is
  // marked modified; cancel changes nothing.
  void SetFilePassword();

  const std::string& GetFilePassword() const { return m_strFilePassword; }
  void SetFilePasswordText(const std::string& password) { m_strFilePassword = password; }

  // Header values, in declaration order.
  int32_t m_nHeaderFlag = 1;
  int16_t m_nDocType = 1;
  uint16_t m_nFormatVersion = kFormatVersion;
  std::string m_strIdentification;
  int16_t m_nCharSet = 134;
  int32_t m_nProtectMode = kProtectNone;
  std::string m_strProtectPassword;
  int m_bOpenedElsewhere = 0;

  // While 0 the frame of this document does not refresh its rulers: the
  // password prompt of a load clears it, so that no half-loaded document is
  // measured.
  int IsRulerUpdateOn() const { return m_bRulerUpdate; }

  // ---- formula evaluations ----
  // The counter, limit and messages of this document's evaluations.
  CEvaluationSession& Evaluation() { return m_evaluation; }

 private:
  // The document is never written as an archive object: the base class's
  // serialisation stays, uncalled, beside the document's own.
  using CObject::Serialize;

  int Store(CArchive& ar);
  int Load(CArchive& ar, const std::string& password, bool prompt);
  // Shows the password prompt until the right password or cancel; true for OK.
  bool PromptForPassword(const std::string& expected);
  // The first document info of the array, null when it holds none.
  CDocInfo* FindDocInfo() const;
  void StampOwner();
  int GetEmendValue(const std::string& reviewer, const char* tag, int fallback);
  int SetEmendValue(const std::string& reviewer, const char* tag, int value);

  std::string m_strFilePassword;
  std::vector<std::unique_ptr<CWorkForm>> m_workForms;
  std::vector<std::unique_ptr<CObject>> m_docInfos;
  std::string m_strPathName;
  int m_bModified = 0;
  int m_bRulerUpdate = 1;
  CEvaluationSession m_evaluation;
};
