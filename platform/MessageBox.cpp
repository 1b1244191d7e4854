/*
 * Both forms end in the current runner's ShowMessage, after mouse capture is ended; an empty
 * caption becomes the program name.
 */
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
