#pragma once
// The format combos of a tool bar (font name, font size, zoom) and the font
// setters and report behind them. Each combo handler reads the combo that
// sent the notification: the focus may lie anywhere by then.

#include <string>

#include "view/ViewCommandGroup.h"

class CWnd;

class CFormatCombos : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnFontNameChange(CWnd* control);
  void OnFontSizeChange(CWnd* control);
  void OnZoomChange(CWnd* control);
  // Face and size code to the text selection (text tool current) or to the
  // selected objects, then the keyboard focus back to the view.
  void SetSelFontName(const std::string& face);
  void SetSelFontSize(int sizeCode);
  // Tells the host the face and size code at the caret or of the first
  // selected object ("宋体" and -9 when neither).
  void ReportSelFont();

 private:
  DECLARE_MESSAGE_MAP()
};
