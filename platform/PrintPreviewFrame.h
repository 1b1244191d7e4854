#pragma once
// A top-level frame that previews a print job page by page. The job's pages
// are drawn on a printer DC by the paint function, again whenever the preview
// needs them (first showing, a new size of the sheet); Page Up and Page Down
// step through the pages. Closing the window asks the owner to end the
// preview; the owner destroys the frame.

#include <functional>
#include <memory>
#include <string>

#include "platform/FrameWnd.h"

class CPrinterDC;

class CPrintPreviewFrame : public CFrameWnd {
 public:
  // Runs the whole job on the DC: StartDoc, the pages, EndDoc.
  using PaintJob = std::function<void(CPrinterDC& dc)>;

  CPrintPreviewFrame();
  ~CPrintPreviewFrame() override;

  // Creates and shows the frame with that caption (GB2312), previewing
  // sheets of that size (0.1 mm, as they lie in the printer). False when the
  // window cannot be made.
  bool CreatePreview(const std::string& captionGb, CSize sheetTenthMm, PaintJob paint, std::function<void()> onClose);
  // Draws the pages again.
  void RefreshPages();

  int GetPageCount() const;
  // 1-based.
  int GetCurrentPage() const;
  void SetCurrentPage(int page);
  void ShowPreviousPage() { SetCurrentPage(GetCurrentPage() - 1); }
  void ShowNextPage() { SetCurrentPage(GetCurrentPage() + 1); }
  // The user closes the window: the owner hears of it once the event that
  // asked is over, so that it may destroy the window then.
  void RequestClose();

 protected:
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // The preview widget exists (its window was not destroyed).
  bool Shown() const;
  class CPreviewWidget;
  std::unique_ptr<CPreviewWidget> m_pWidget;
  std::function<void()> m_onClose;
};
