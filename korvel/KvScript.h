#pragma once
// The scripted driver: message boxes and file dialogs answered from queues
// and recorded with their texts and captions, web addresses recorded and
// never opened, and each form, once its loop runs, handed to the script
// queued for its window. A form its script leaves open is closed, so every
// modal loop runs to its end. Tests and korvel's screenshots use it.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "korvel/KvInteraction.h"

class CKvScriptedInteraction final : public IKvInteraction {
 public:
  void AnswerMessage(EKvAnswer answer) { m_answers.push_back(answer); }
  // An empty path answers as a cancelled dialog.
  void AnswerFile(std::string path) { m_files.push_back(std::move(path)); }
  void OnForm(const std::string& window, std::function<void(CKvForm&)> script);

  const std::vector<SKvMessageBox>& Messages() const { return m_messages; }
  const std::vector<SKvFileDialog>& FileDialogs() const { return m_fileDialogs; }
  const std::vector<std::string>& WebAddresses() const { return m_webAddresses; }
  // Message boxes and dialogs that found no answer waiting (answered OK and
  // cancelled), and answers or scripts never used: a test expects none.
  int Unanswered() const { return m_unanswered; }
  size_t UnusedAnswers() const;

  EKvAnswer ShowMessage(const SKvMessageBox& box) override;
  std::string ChooseFile(const SKvFileDialog& dialog) override;
  bool OpenWebAddress(const std::string& address) override;
  void FormShown(CKvForm& form) override;

 private:
  std::deque<EKvAnswer> m_answers;
  std::deque<std::string> m_files;
  std::map<std::string, std::deque<std::function<void(CKvForm&)>>> m_scripts;
  std::vector<SKvMessageBox> m_messages;
  std::vector<SKvFileDialog> m_fileDialogs;
  std::vector<std::string> m_webAddresses;
  int m_unanswered = 0;
};
