/*
 * Shows the colour dialog through the current runner and keeps the start colour unless the user
 * confirms.
 */
#include "platform/ColourDialog.h"

#include "platform/UiRunner.h"
#include "platform/Wnd.h"

CColorDialog::CColorDialog(COLORREF start, DWORD flags, CWnd* parent) : m_pParent(parent) {
  m_request.colour = start & 0x00FFFFFF;
  m_request.flags = flags | CC_RGBINIT;
}

int CColorDialog::DoModal() {
  (void)m_pParent;
  EndCaptureForModalRun();
  const COLORREF start = m_request.colour;
  const int result = GetUiRunner().RunColourDialog(m_request);
  // Whatever the runner wrote before a cancel is discarded.
  if (result != IDOK) m_request.colour = start;
  return result;
}
