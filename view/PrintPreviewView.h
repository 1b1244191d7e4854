#pragma once
// Print preview: a proxy that runs the editing view's print job into a
// top-level preview frame titled "预览窗口", in place of the main window
// while it runs. The preview asks for the pages again whenever it lays them
// out; closing it gives the view its settings back, shows the frame that
// started it and restores the main window it found.

#include <memory>

#include "platform/PrintInfo.h"
#include "view/PrintSettings.h"

class CPrintPreviewFrame;
class CPrinterDC;
class CTableView;
class CWnd;

class COCXPrintView {
 public:
  // The frame to show again afterwards (may be null) and the view printed.
  COCXPrintView(CWnd* frame, CTableView& view);
  ~COCXPrintView();
  COCXPrintView(const COCXPrintView&) = delete;
  COCXPrintView& operator=(const COCXPrintView&) = delete;

  // Command 57609: prepares the job once and shows its pages; false when
  // the job was cancelled or the window could not be made.
  bool StartPreview();
  void OnEndPrintPreview();
  CPrintPreviewFrame* GetPreviewFrame() const { return m_pPreview.get(); }
  CTableView& GetView() const { return m_view; }
  // The view is going: the preview window goes with it, giving nothing back
  // (the frame it would show again is going too); the main window is cleared
  // where the preview held it.
  void Discard();

 private:
  void PaintJob(CPrinterDC& dc);

  CWnd* m_pFrame;
  CTableView& m_view;
  std::unique_ptr<CPrintPreviewFrame> m_pPreview;
  CWnd* m_pPreviousMain = nullptr;
  CPrintInfo m_info;
  SPrintSettings m_settings;
  bool m_bEnded = false;
};

// The frame's print preview command: hides the frame and previews the
// view's sheet; while a preview runs, it only brings the preview forward.
// False when no preview started.
bool RunPrintPreview(CWnd* frame, CTableView& view);
// The preview running, or null.
COCXPrintView* ActivePrintPreview();
// Called as a view goes: a preview of it, running or ended, goes first, so
// that nothing keeps the view or its frame.
void DiscardPrintPreviewOf(const CTableView& view);
