#pragma once
// The system's colour dialog in the class library's shape: a start colour and
// CC_* flags; it runs through the current UiRunner, so that tests answer it
// with a colour.

#include "platform/Types.h"

class CWnd;

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

// What the runner shows and what it gives back.
struct SColourDialogRequest {
  COLORREF colour = 0;  // the start colour; the chosen one after OK
  DWORD flags = 0;
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF start = 0, DWORD flags = 0, CWnd* parent = nullptr);
  // IDOK with a colour, or IDCANCEL.
  int DoModal();
  COLORREF GetColor() const { return m_request.colour; }
  const SColourDialogRequest& Request() const { return m_request; }

 private:
  SColourDialogRequest m_request;
  CWnd* m_pParent;
};
