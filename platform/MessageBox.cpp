#include "platform/MessageBox.h"

#include "platform/AppName.h"
#include "platform/StringTable.h"
#include "platform/UiRunner.h"
#include "platform/Wnd.h"

int AfxMessageBox(const std::string& text, unsigned type, const std::string& caption) {
  EndCaptureForModalRun();
  return GetUiRunner().ShowMessage(text, caption.empty() ? GetAppName() : caption, type);
}

int AfxMessageBox(int idPrompt, unsigned type) { return AfxMessageBox(LoadStringRes(idPrompt), type); }

int DefaultCloseAnswer(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

bool IsAnswerOf(unsigned type, int answer) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    default: return false;
  }
}
