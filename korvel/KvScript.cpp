/*
 * Stands in for the user: it records each request, answers dialogs from queues and runs one queued
 * script per shown form. With a queue empty, a message gets kOk and a file dialog an empty path,
 * and m_unanswered counts it.
 */
#include "korvel/KvScript.h"

#include "korvel/KvForm.h"

void CKvScriptedInteraction::OnForm(const std::string& window, std::function<void(CKvForm&)> script) {
  m_scripts[window].push_back(std::move(script));
}

size_t CKvScriptedInteraction::UnusedAnswers() const {
  size_t unused = m_answers.size() + m_files.size();
  for (const auto& [window, scripts] : m_scripts) unused += scripts.size();
  return unused;
}

EKvAnswer CKvScriptedInteraction::ShowMessage(const SKvMessageBox& box) {
  m_messages.push_back(box);
  if (m_answers.empty()) {
    ++m_unanswered;
    return EKvAnswer::kOk;
  }
  const EKvAnswer answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

std::string CKvScriptedInteraction::ChooseFile(const SKvFileDialog& dialog) {
  m_fileDialogs.push_back(dialog);
  if (m_files.empty()) {
    ++m_unanswered;
    return std::string();
  }
  std::string path = std::move(m_files.front());
  m_files.pop_front();
  return path;
}

bool CKvScriptedInteraction::OpenWebAddress(const std::string& address) {
  m_webAddresses.push_back(address);
  return true;
}

void CKvScriptedInteraction::FormShown(CKvForm& form) {
  const auto it = m_scripts.find(form.Name());
  if (it != m_scripts.end() && !it->second.empty()) {
    // Taken off the queue before it runs, so that a script opening the same window again meets the
    // next one.
    const auto script = std::move(it->second.front());
    it->second.pop_front();
    script(form);
  }
  // Closes the form even without a script, so its loop does not wait for a user.
  form.Close();
}
