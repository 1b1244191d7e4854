#pragma once
// The guard of a document's formula evaluations: the counter that stops
// runaway chains at the profile limit "MaxIterriveCount", the messages of
// the evaluations of one user action (each shown once, and only after the
// recalculation that raised it has ended, so that no edit runs inside a box
// while cells are half recomputed), and the flag that stops every walk once
// a table went away under an evaluation.

#include <set>
#include <string>
#include <utility>
#include <vector>

class CVexelData;

class CEvaluationSession {
 public:
  static constexpr int kDefaultLimit = 200;
  static constexpr int kMinLimit = 1;
  static constexpr int kMaxLimit = 1000;

  // The limit from the profile.
  CEvaluationSession();
  CEvaluationSession(const CEvaluationSession&) = delete;
  CEvaluationSession& operator=(const CEvaluationSession&) = delete;

  // "MaxIterriveCount" clamped to 1..1000; absent or no number: 200.
  void LoadLimitFromProfile();
  int GetLimit() const { return m_nLimit; }
  void SetLimit(int limit);

  // A user-level action starts: the count restarts and the messages shown
  // so far may show again.
  void BeginUserAction();
  // The count restarts within one action (before each cell of a recompute).
  void ResetCount() { m_nCount = 0; }
  int GetCount() const { return m_nCount; }
  // One more evaluation; true when it is beyond the limit.
  bool CountEvaluation() { return ++m_nCount > m_nLimit; }
  bool IsOverLimit() const { return m_nCount > m_nLimit; }

  // Outside a recalculation the box shows at once. Inside one it waits for
  // the end of the outermost recalculation, and a text already shown or
  // waiting in this action is dropped.
  void ShowMessage(const std::string& text, unsigned type);

  // Open while evaluations run; the outermost one to close shows what waits
  // and clears the stop flag.
  class CScope {
   public:
    explicit CScope(CEvaluationSession& session);
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;

   private:
    CEvaluationSession& m_session;
  };
  bool IsRecalculating() const { return m_nDepth > 0; }

  // A table went away during an evaluation: nothing more is walked.
  void StopWalks() { m_bStopped = true; }
  bool AreWalksStopped() const { return m_bStopped; }

  // Set by the reference scan when a reference names a work sheet; in
  // memory only.
  int GetCrossSheetFlag() const { return m_bCrossSheet; }
  void SetCrossSheetFlag() { m_bCrossSheet = 1; }
  void ClearCrossSheetFlag() { m_bCrossSheet = 0; }

 private:
  void ShowWaiting();

  int m_nLimit = kDefaultLimit;
  int m_nCount = 0;
  int m_nDepth = 0;
  bool m_bStopped = false;
  int m_bCrossSheet = 0;
  std::set<std::pair<std::string, unsigned>> m_shown;
  std::vector<std::pair<std::string, unsigned>> m_waiting;
};

// The session of the document, or the one of evaluations outside any
// document (a table not yet placed).
CEvaluationSession& EvaluationSessionOf(CVexelData* document);
// A box of the formula language: through the document's session when there
// is a document, else at once.
void ShowEvaluationMessage(CVexelData* document, const std::string& text, unsigned type);
