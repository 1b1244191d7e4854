#pragma once
// The view's printing: the print commands with their dialogs, and the view's
// part of a print job or preview. The job's steps in their order: prepare
// (settings, range, print dialog), begin (printer resolution), per page the
// DC's origin and the page, end (screen resolution).

#include "model/PageDrawOptions.h"
#include "view/PrintSettings.h"
#include "view/ViewCommandGroup.h"

class CDC;
class CPrinterDC;
class CPrintingDlg;
struct CPrintInfo;

class CPrintCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  bool OnPreparePrinting(CPrintInfo* info);
  void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  void OnPreparePrinterDC(CDC* dc, CPrintInfo* info);
  void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // Clears the preview, takes the screen's resolution again and restores
  // the selection and the print settings.
  void OnEndPrintPreview();
  // Command 57607: the print loop with the print dialog; 57608 prints
  // straight to the chosen printer.
  void OnFilePrint() { m_bLastJobPrinted = RunPrintJob(false); }
  void OnFilePrintDirect() { m_bLastJobPrinted = RunPrintJob(true); }
  // Whether the last job the print commands ran ended its document: a host
  // marks a report printed only on it. Forgetting it first tells a command
  // that never reached a job from one that failed.
  bool LastJobPrinted() const { return m_bLastJobPrinted; }
  void ForgetLastJob() { m_bLastJobPrinted = false; }
  // One print job from its preparation to its end; true when every page
  // reached the printer's spooler or the file.
  bool RunPrintJob(bool direct);
  // The pages from the job's range onto the DC, between StartDoc and EndDoc,
  // with copies; false when a page failed or the user stopped the job.
  bool PrintPages(CPrinterDC& dc, CPrintInfo& info, CPrintingDlg* status);
  // The render list back into the selection, and the settings' defaults.
  void ResetPrintSettings();
  void BeginPreviewMode();
  SPrintSettings& PrintSettings() { return m_print; }
  // Whether the settings dialog runs before each job: the window unit's
  // "打印参数设置对话框" property where a unit holds the view, else the
  // view's own switch.
  void SetShowPrintSettings(bool on) { m_bShowPrintSettings = on; }
  bool IsShowPrintSettings() const;

 private:
  // The current page's number from 1; 1 without one.
  int CurrentPageNumber() const;
  bool RunPrintSettingsDialogs();
  void BeginBigPage(CDC& dc, CPrintInfo& info);

  SPrintSettings m_print;
  bool m_bShowPrintSettings = false;
  bool m_bLastJobPrinted = false;
  SPageDrawOptions m_screenDrawOptions;

  DECLARE_MESSAGE_MAP()
};
