/*
 * Places password questions in front of a text box's editing and copying. OnLButtonDblClk asks for
 * the edit password, if one is set, and then activates the text through CTextObj, since this
 * class's own SetActive only switches editing off. Clone asks for the usage password and leaves
 * the copying to CloneSnapshot, which asks nothing.
 */
#include "graphics/RectSeal.h"

#include "graphics/SealServices.h"
#include "model/DocumentUi.h"
#include "model/UpperServices.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(CRectSeal, CTextFrame, CRectSeal::kSchema)

namespace {
constexpr int IDS_SEAL_PASSWORD = 41688;
constexpr int IDS_SEAL_PASSWORD_ITEM = 42091;  // 设置印章密码...
}  // namespace

CRectSeal::CRectSeal() = default;

CRectSeal::CRectSeal(CVexelData* document, const CRect& rect, CBasicObj* parent, const std::string& text)
    : CTextFrame(document, rect, parent), m_nNumber(MakeAntiForgeryNumber()) {
  if (!text.empty()) SetText(nullptr, text);
}

CRectSeal::~CRectSeal() = default;

void CRectSeal::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CTextObj::Serialize(ar);
    WriteFrameFields(ar, true);
    ar << m_strEditPassword << int32_t(m_nNumber) << m_strUsagePassword;
    return;
  }
  // Taken before the text box: every nested record sets the schema anew.
  const int schema = ar.GetObjectSchema();
  if (schema < kFirstSchema || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a square seal of an unknown schema");
  CTextObj::Serialize(ar);
  // Schema 2000 has neither wrap fields nor usage password, 2001 has the wrap fields, 2002 has
  // both. The reading order must match the writing order above.
  ReadFrameFields(ar, schema >= kWrapSchema);
  int32_t number = 0;
  ar >> m_strEditPassword >> number;
  m_nNumber = number;
  if (schema >= kSchema) ar >> m_strUsagePassword;
}

int CRectSeal::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  return IsActive() ? CTextFrame::HitTest(view, point, handleFlag) : kNoHandle;
}

std::unique_ptr<CBasicObj> CRectSeal::Clone() const {
  if (!m_strUsagePassword.empty()) {
    IDocumentUi* ui = UpperServices().ui;
    // Without a user interface nobody can be asked, so the copy is refused as if cancelled;
    // callers must expect null.
    if (ui == nullptr || !ui->PromptForPassword(LoadStringRes(IDS_SEAL_PASSWORD), m_strUsagePassword)) return nullptr;
  }
  return CloneSnapshot();
}

std::unique_ptr<CBasicObj> CRectSeal::CloneSnapshot() const {
  // The copy's own number is replaced by this seal's.
  auto copy = std::make_unique<CRectSeal>(nullptr, m_rect, nullptr, std::string());
  copy->CopyFrom(*this);
  return copy;
}

void CRectSeal::CopyFrom(const CBasicObj& source) {
  CTextFrame::CopyFrom(source);
  const auto* seal = DynamicDowncast<CRectSeal>(&source);
  // Any other source gives only its text box part, and this seal keeps its number and passwords.
  if (seal == nullptr || seal == this) return;
  m_strEditPassword = seal->m_strEditPassword;
  m_nNumber = seal->m_nNumber;
  m_strUsagePassword = seal->m_strUsagePassword;
}

void CRectSeal::SetActive(CViewServices* view, int) { CTextObj::SetActive(view, 0); }

void CRectSeal::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (!m_strEditPassword.empty()) {
    ISealUi* ui = SealServices().ui;
    // The number goes along with the password to the prompt; a refusal leaves the text inactive.
    if (ui == nullptr || !ui->AskSealPassword(m_strEditPassword, m_nNumber)) return;
  }
  CTextObj::SetActive(view, 1);
  CTextObj::OnLButtonDown(view, flags, point);
}

void CRectSeal::AddMenuItems(CMenuData& menu) {
  CTextFrame::AddMenuItems(menu);
  if (IsActive()) return;
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kSealPasswordCommand, LoadStringRes(IDS_SEAL_PASSWORD_ITEM), MF_STRING, {}});
}
