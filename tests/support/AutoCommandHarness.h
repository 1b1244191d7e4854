#pragma once
// A place to run any auto command, for the fuzz target and the replay of its
// kept inputs: a view over a sheet of two pages that hands on nothing, a user
// who answers Yes and OK to everything, and a desktop that shows every
// address it is asked to open to a check and opens none. Installed for its
// lifetime. Header only and without the test framework, so that the fuzz
// build has it too.

#include <functional>
#include <memory>
#include <string>

#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DesktopOpener.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"

class CAutoCommandHarness final : public CViewServices, public UiRunner, public CDesktopOpener {
 public:
  using Check = std::function<void(const std::string&)>;

  // `checkAddress` sees every address the desktop is asked for, `checkOpenPath`
  // every document the frame is asked to open.
  CAutoCommandHarness(Check checkAddress, Check checkOpenPath)
      : m_checkAddress(std::move(checkAddress)),
        m_checkOpenPath(std::move(checkOpenPath)),
        m_previousUi(SetUiRunner(this)),
        m_previousDesktop(SetDesktopOpener(this)) {
    m_sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
    m_sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
    SetDocData(&m_document);
    SetCurrentWorkForm(&m_sheet);
    SetCurrentPage(m_sheet.GetPage(0), 0);
  }
  ~CAutoCommandHarness() override {
    SetDesktopOpener(m_previousDesktop);
    SetUiRunner(m_previousUi);
  }
  CAutoCommandHarness(const CAutoCommandHarness&) = delete;
  CAutoCommandHarness& operator=(const CAutoCommandHarness&) = delete;

  CVexelData& Document() { return m_document; }

  void SetFrameOpenPath(const std::string& path) override { m_checkOpenPath(path); }

  int ShowMessage(const std::string&, const std::string&, unsigned flags) override {
    return (flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  }
  int RunModal(CDialog&) override { return IDCANCEL; }

  bool OpenUrl(const std::string& urlUtf8) override {
    m_checkAddress(urlUtf8);
    return false;
  }
  void Beep(unsigned) override {}

 private:
  Check m_checkAddress;
  Check m_checkOpenPath;
  CVexelData m_document;
  CWorkForm m_sheet;
  UiRunner* m_previousUi;
  CDesktopOpener* m_previousDesktop;
};

// What the desktop may ever be given: a web address with a host, or a mail
// address without header fields.
inline bool IsDesktopSafeAddress(const std::string& url) {
  const auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
  if (startsWith("mailto:")) return url.find('?') == std::string::npos && url.find('&') == std::string::npos;
  if (startsWith("http://")) return url.size() > 7 && url[7] != '/';
  if (startsWith("https://")) return url.size() > 8 && url[8] != '/';
  return false;
}

// What the frame may ever be asked to open: one of this program's documents.
inline bool IsDocumentPath(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == "kdc" || ext == "vxf";
}
