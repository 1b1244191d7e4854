#pragma once
// Cut, copy and paste of a text object: formatted text as "Vexel FormatText"
// with its plain text beside it, and plain text from other programs.

#include "text/TextHandle.h"

class CTextObj;
class CViewServices;

class CTextClipboard : private CTextHandle {
 public:
  explicit CTextClipboard(CTextObj& text) : CTextHandle(text) {}

  // The selection of an active object, else the whole text.
  void Copy(CViewServices* view);
  void CopyAll(CViewServices* view);
  void Cut(CViewServices* view);
  // Formatted text when the clipboard holds it, else its plain text (only
  // that with kPastePlainText); a block that cannot be read changes nothing.
  void Paste(CViewServices* view, int flag);

};
