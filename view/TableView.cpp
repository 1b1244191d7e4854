#include "view/TableView.h"

#include "dialogs/InputPasswordDlg.h"
#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_SEAL_PASSWORD = 41688;  // 印章密码
constexpr char kSealPasswordPrompt[] = "\xC7\xEB\xCA\xE4\xC8\xEB\xD3\xA1\xD5\xC2\xCA\xB9\xD3\xC3\xC3\xDC\xC2\xEB:";  // 请输入印章使用密码:
}  // namespace

CTableView::CTableView(CVexelData* document) { m_pDocument = document; }

CTableView::~CTableView() = default;

bool CTableView::CopyToClipboard(const std::vector<CBasicObj*>& objects) {
  std::vector<const CBasicObj*> kept;
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    const std::string password = obj->GetPassword();
    if (!password.empty()) {
      CInputPasswordDlg dlg(nullptr, LoadStringRes(IDS_SEAL_PASSWORD));
      dlg.m_strExpected = password;
      dlg.m_strPrompt = kSealPasswordPrompt;
      if (dlg.DoModal() != IDOK) continue;
    }
    kept.push_back(obj);
  }
  return PutObjectsOnClipboard(kept);
}
