/*
 * A dialog call takes the front of its own answer queue, so answers are used in the order of the
 * calls; except for the document-information sheet, what was asked is recorded first. With an
 * empty queue the call fails the test but still returns as if cancelled, so the document's code
 * can run on. Answers left over fail the test in the destructor, so a test queues exactly as many
 * as the dialogs it expects.
 */
#pragma once
// A user interface for model tests: answers the document's dialogs with the
// answers a test queued, records what was asked, and installs itself for its
// lifetime. A dialog asked without a queued answer fails the test.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/BasicObj.h"
#include "model/DocumentUi.h"
#include "tests/support/ScopedUpperServices.h"

class CFakeDocumentUi final : public IDocumentUi {
 public:
  struct SAsked {
    std::string caption;
    std::string password;  // the expected or the current one
  };
  // A property sheet answered as queued: OK or cancel, and on OK the values
  // its last page would write.
  struct SSheetAnswer {
    bool ok = false;
    std::optional<ObjectPropertyPage> lastPage;
    int lock = 0;
    int noPrint = 0;
  };
  // lockRead is the object's lock at the moment the sheet was made, before an answer is applied.
  struct SSheetShown {
    int captionId;
    std::vector<ObjectPropertyPage> pages;
    int lockRead;
    SObjectSheet composition;
  };

  CFakeDocumentUi() : m_installed(WithThis()) {}
  ~CFakeDocumentUi() {
    EXPECT_TRUE(promptAnswers.empty() && newPasswordAnswers.empty() && docInfoEdits.empty() && sheetAnswers.empty() &&
                rotateCharAnswers.empty())
        << "an answer was not used";
  }

  bool PromptForPassword(const std::string& caption, const std::string& expected) override {
    prompts.push_back({caption, expected});
    // Runs after the prompt is recorded and before it is answered, so a test can look at the
    // document as it is while the dialog would be open.
    if (duringPrompt) duringPrompt();
    return Take(promptAnswers, false);
  }
  std::optional<std::string> AskNewPassword(const std::string& caption, const std::string& current) override {
    newPasswordAsks.push_back({caption, current});
    return Take(newPasswordAnswers, std::optional<std::string>());
  }
  bool EditDocInfo(CDocInfo& info) override {
    EXPECT_FALSE(docInfoEdits.empty()) << "unexpected document-information sheet";
    // EXPECT_FALSE does not leave the function, so this return keeps front() away from an empty
    // deque.
    if (docInfoEdits.empty()) return false;
    // The edit works on the caller's info itself, and true stands for OK; a cancel cannot be
    // queued here.
    docInfoEdits.front()(info);
    docInfoEdits.pop_front();
    return true;
  }
  std::unique_ptr<IObjectPropertySheet> MakeObjectPropertySheet(const SObjectSheet& sheet, CBasicObj& obj) override {
    sheets.push_back({sheet.captionId, sheet.pages, obj.GetLock(), sheet});
    return std::make_unique<CSheet>(Take(sheetAnswers, SSheetAnswer()), obj);
  }
  std::optional<std::string> AskRotateChar(const std::string& current) override {
    rotateCharAsks.push_back(current);
    return Take(rotateCharAnswers, std::optional<std::string>());
  }

  std::deque<bool> promptAnswers;
  std::deque<std::optional<std::string>> newPasswordAnswers;
  std::deque<std::function<void(CDocInfo&)>> docInfoEdits;
  std::deque<SSheetAnswer> sheetAnswers;
  std::deque<std::optional<std::string>> rotateCharAnswers;
  std::vector<std::string> rotateCharAsks;
  std::function<void()> duringPrompt;
  std::vector<SAsked> prompts;
  std::vector<SAsked> newPasswordAsks;
  std::vector<SSheetShown> sheets;

 private:
  class CSheet final : public IObjectPropertySheet {
   public:
    CSheet(SSheetAnswer answer, CBasicObj& obj) : m_answer(answer), m_obj(obj) {}
    bool DoModal() override { return m_answer.ok; }
    std::optional<ObjectPropertyPage> GetLastPage() const override { return m_answer.lastPage; }
    // Writes both values whichever page lastPage names, so an answer that leaves them out writes 0
    // for both.
    void ApplyLastPage(CViewServices*) override {
      m_obj.SetLock(m_answer.lock);
      m_obj.SetNoPrint(m_answer.noPrint);
    }

   private:
    SSheetAnswer m_answer;
    // Not owned: the object must outlive the sheet made for it.
    CBasicObj& m_obj;
  };

  template <class T>
  T Take(std::deque<T>& answers, T fallback) {
    EXPECT_FALSE(answers.empty()) << "unexpected dialog";
    if (answers.empty()) return fallback;
    // Copied before pop_front destroys the element.
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
  SUpperServices WithThis() {
    // Takes the services already in place and replaces the user interface alone.
    SUpperServices services = UpperServices();
    services.ui = this;
    return services;
  }

  // Declared last, so it is constructed after the queues and destroyed before them: the document
  // cannot reach this object while they do not exist.
  CScopedUpperServices m_installed;
};
