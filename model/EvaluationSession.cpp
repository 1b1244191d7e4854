/*
 * Limits the formula evaluations of a document and holds back their messages. Each CScope raises
 * the depth; while it is above 0, ShowMessage queues boxes, and the last scope to close clears the
 * stop flag and shows them. BeginUserAction must mark each new action, since it alone forgets
 * which messages were shown.
 */
#include "model/EvaluationSession.h"

#include <algorithm>

#include "base/NumberText.h"
#include "model/VexelData.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

namespace {
constexpr const char* kLimitKey = "MaxIterriveCount";
}  // namespace

CEvaluationSession::CEvaluationSession() { LoadLimitFromProfile(); }

void CEvaluationSession::LoadLimitFromProfile() {
  const std::string text = GetSettingString(kLimitKey, "");
  double value = 0;
  // Only a whole number counts; "abc" is no limit of 0 evaluations.
  const short kind = TextToDouble(text, value);
  if (kind != 1 && kind != 2) {
    SetLimit(kDefaultLimit);
    return;
  }
  // Capped while still a double, so 5000 becomes 1000 before the cast; 0 is raised to 1 by
  // SetLimit.
  SetLimit(int(std::min<double>(value, kMaxLimit)));
}

void CEvaluationSession::SetLimit(int limit) { m_nLimit = std::clamp(limit, kMinLimit, kMaxLimit); }

void CEvaluationSession::BeginUserAction() {
  m_nCount = 0;
  m_shown.clear();
}

void CEvaluationSession::ShowMessage(const std::string& text, unsigned type) {
  if (m_nDepth == 0) {
    AfxMessageBox(text, type);
    return;
  }
  // The pair is the key, so the same text with another box type still shows.
  if (!m_shown.emplace(text, type).second) return;
  m_waiting.emplace_back(text, type);
}

void CEvaluationSession::ShowWaiting() {
  // A box may run the event loop, and with it evaluations that add boxes.
  while (!m_waiting.empty()) {
    const auto next = m_waiting.front();
    // Removed before the box opens, so a nested call cannot show it again.
    m_waiting.erase(m_waiting.begin());
    AfxMessageBox(next.first, next.second);
  }
}

CEvaluationSession::CScope::CScope(CEvaluationSession& session) : m_session(session) { ++m_session.m_nDepth; }

CEvaluationSession::CScope::~CScope() {
  if (--m_session.m_nDepth > 0) return;
  m_session.m_bStopped = false;
  m_session.ShowWaiting();
}

CEvaluationSession& EvaluationSessionOf(CVexelData* document) {
  // Shared by all callers without a document.
  static CEvaluationSession detached;
  return document != nullptr ? document->Evaluation() : detached;
}

void ShowEvaluationMessage(CVexelData* document, const std::string& text, unsigned type) {
  if (document == nullptr) {
    AfxMessageBox(text, type);
    return;
  }
  document->Evaluation().ShowMessage(text, type);
}
