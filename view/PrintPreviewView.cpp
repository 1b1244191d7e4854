/*
 * Shows a view's print job in a preview window, keeping one preview running at a time. Starting it
 * prepares the job once and keeps the resulting range and settings; the window then calls back to
 * have the pages painted from those kept values, and calls back again when it closes. Ending gives
 * the view, the starting frame and the main window back, and parks the object so that it outlives
 * the callback it is running in.
 */
#include "view/PrintPreviewView.h"

#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/PrintPreviewFrame.h"
#include "platform/PrinterDC.h"
#include "platform/PrinterSelection.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

namespace {
constexpr int IDS_PREVIEW_CAPTION = 42093;  // 预览窗口
constexpr int IDS_COMMAND_FAILED = 42094;   // 命令失败。

// The preview running, and the one that ended last: its window is gone,
// but it is deleted only when the next preview starts, since it ends inside
// a message to its own window.
std::unique_ptr<COCXPrintView>& Running() {
  static std::unique_ptr<COCXPrintView> running;
  return running;
}
std::unique_ptr<COCXPrintView>& Ended() {
  static std::unique_ptr<COCXPrintView> ended;
  return ended;
}
}  // namespace

COCXPrintView::COCXPrintView(CWnd* frame, CTableView& view) : m_pFrame(frame), m_view(view) {}
COCXPrintView::~COCXPrintView() = default;

bool COCXPrintView::StartPreview() {
  m_info = CPrintInfo();
  m_info.m_bPreview = true;
  if (!m_view.OnPreparePrinting(&m_info)) return false;
  // Copied only after the preparation, whose dialogs may have changed the settings.
  m_settings = m_view.PrintSettings();
  m_pPreview = std::make_unique<CPrintPreviewFrame>();
  // Both callbacks hold this object's address, so it must stay in place while the window lives; it
  // also owns the window's frame.
  const bool made = m_pPreview->CreatePreview(
      LoadStringRes(IDS_PREVIEW_CAPTION), PrinterSelection().SheetTenthMm(), [this](CPrinterDC& dc) { PaintJob(dc); },
      [this] { OnEndPrintPreview(); });
  if (!made) {
    m_pPreview.reset();
    m_view.ResetPrintSettings();
    AfxMessageBox(LoadStringRes(IDS_COMMAND_FAILED));
    return false;
  }
  m_pPreviousMain = SetMainWindow(m_pPreview.get());
  return true;
}

void COCXPrintView::PaintJob(CPrinterDC& dc) {
  // Every run starts from what the preparation chose, since the end of a
  // run switches some of it off.
  m_view.PrintSettings() = m_settings;
  // A copy, because beginning the job rewrites the range: a big page turns it into sheet numbers,
  // and the next run must start from the prepared one.
  CPrintInfo info = m_info;
  m_view.OnBeginPrinting(&dc, &info);
  if (dc.StartDoc(std::string()) > 0) {
    if (m_view.PrintPages(dc, info, nullptr)) dc.EndDoc();
    else dc.AbortDoc();
  }
  m_view.OnEndPrinting(&dc, &info);
}

void COCXPrintView::OnEndPrintPreview() {
  // The flag is set before the window is destroyed below, so a second call arriving from that does
  // nothing.
  if (m_bEnded) return;
  m_bEnded = true;
  m_view.OnEndPrintPreview();
  if (m_pFrame != nullptr && m_pFrame->IsWindow()) m_pFrame->ShowWindow(SW_SHOW);
  SetMainWindow(m_pPreviousMain);
  if (m_pPreview && m_pPreview->IsWindow()) m_pPreview->DestroyWindow();
  // A move between owners, not a deletion: this method is still running on the object.
  if (Running().get() == this) Ended() = std::move(Running());
}

bool RunPrintPreview(CWnd* frame, CTableView& view) {
  if (Running()) {
    if (CWnd* main = GetMainWindow()) main->SetFocus();
    return false;
  }
  // The previous preview is released here, outside any message to its window.
  Ended().reset();
  auto preview = std::make_unique<COCXPrintView>(frame, view);
  if (frame != nullptr) frame->ShowWindow(SW_HIDE);
  if (!preview->StartPreview()) {
    if (frame != nullptr) frame->ShowWindow(SW_SHOW);
    return false;
  }
  // Stored only after a successful start, so a failed preview is deleted on return and never
  // counts as running.
  Running() = std::move(preview);
  return true;
}

COCXPrintView* ActivePrintPreview() { return Running().get(); }

void COCXPrintView::Discard() {
  // Marks the preview as ended first, so that a closing callback during the destruction below
  // touches neither the view nor the frame.
  m_bEnded = true;
  if (GetMainWindow() == m_pPreview.get()) SetMainWindow(nullptr);
  if (m_pPreview && m_pPreview->IsWindow()) m_pPreview->DestroyWindow();
}

void DiscardPrintPreviewOf(const CTableView& view) {
  // Both slots are checked, since an ended preview still refers to its view until it is deleted.
  for (std::unique_ptr<COCXPrintView>* slot : {&Running(), &Ended()}) {
    if (*slot && &(*slot)->GetView() == &view) {
      (*slot)->Discard();
      slot->reset();
    }
  }
}
