#pragma once
// A desktop that records the addresses it is asked to open and the sounds
// it is asked to make.

#include <string>
#include <vector>

#include "platform/DesktopOpener.h"

// Installed for its lifetime; answers `accept` to every address.
class CRecordingDesktopOpener final : public CDesktopOpener {
 public:
  explicit CRecordingDesktopOpener(bool accept = true) : m_accept(accept), m_previous(SetDesktopOpener(this)) {}
  ~CRecordingDesktopOpener() override { SetDesktopOpener(m_previous); }
  CRecordingDesktopOpener(const CRecordingDesktopOpener&) = delete;
  CRecordingDesktopOpener& operator=(const CRecordingDesktopOpener&) = delete;

  bool OpenUrl(const std::string& urlUtf8) override {
    opened.push_back(urlUtf8);
    return m_accept;
  }
  void Beep(unsigned type) override { beeps.push_back(type); }

  std::vector<std::string> opened;
  std::vector<unsigned> beeps;

 private:
  bool m_accept;
  CDesktopOpener* m_previous;
};
