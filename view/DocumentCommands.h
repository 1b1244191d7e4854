#pragma once
// What the view inserts or sets for the whole sheet through a dialog: the
// date or time at the caret, a symbol at the caret (the host's command) and
// the sheet's watermark.

#include "view/ViewCommandGroup.h"

class CDocumentCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnInsertDateTime();
  void OnWatermark();
  // The symbol dialog; the chosen symbol goes in as if typed.
  void InsertSymbol();

 private:
  // Plain text goes in one cell at a time, as typed characters do.
  void InsertPlainText(std::string text);

  DECLARE_MESSAGE_MAP()
};
