#pragma once
// The frame inside the window unit: it owns the document, one editing view
// per work sheet shown so far, the two rulers, the scroll bars and the sheet
// tab bar. Commands reach the active view first. The active view and its
// sheet always carry the id 0xE900; every other view keeps its sheet's id.
//
// The unit window creates it with CreateInParent; the frame then makes its
// first view on the document's first sheet.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameWnd.h"
#include "platform/ScrollBar.h"
#include "view/FrameMessages.h"
#include "view/RulerBar.h"
#include "view/SheetTabBar.h"
#include "view/TableView.h"

class CVexelData;
class CWorkForm;
class IUnitHost;
class IViewEventSink;

class COFrame : public CFrameWnd {
 public:
  static constexpr int kInitialTabBarWidth = 350;

  COFrame();
  ~COFrame() override;

  // Creates the frame as a visible child of `parent` over `rect` (parent
  // client coordinates) with its rulers, bars and first view. The frame owns
  // `document`; null makes a new one. False when a part cannot be created.
  bool CreateInParent(CWnd* parent, const CRect& rect, UINT id, std::unique_ptr<CVexelData> document = nullptr);
  // What the views tell the unit, given to every view made now or later.
  void SetViewHosts(IViewEventSink* sink, IUnitHost* unitHost);

  // ---- accessors ----
  // Creates the document with one new sheet on first use.
  CVexelData* GetDocData();
  CWorkForm* GetActiveWorkForm() const;
  // Inline: every host command asks for it, and the view kept typed
  // answers in place.
  CTableView* GetActiveTableView() const;
  int GetViewCount() const { return int(m_views.size()); }
  CTableView* GetView(int index) const;
  // The view whose control id is `id`, null when none.
  CTableView* FindViewById(int id) const;
  CSheetTabBar& SheetTabBar() { return m_wndSheetTab; }
  CRulerBar& HorRuler() { return m_wndHorRuler; }
  CRulerBar& VerRuler() { return m_wndVerRuler; }
  CScrollBar& VerScrollBar() { return m_wndVScroll; }
  bool IsHorRulerShown() const { return m_bHorRulerShown; }
  bool IsVerRulerShown() const { return m_bVerRulerShown; }
  // Shows or hides a ruler (the unit's properties and the toggle commands).
  void ShowHorRuler(bool show);
  void ShowVerRuler(bool show);
  int GetTabBarWidth() const { return m_nTabBarWidth; }
  void SetTabBarWidth(int widthPx) { m_nTabBarWidth = widthPx; }
  // Whether a right click on a tab shows the sheet menu (a unit setting).
  void EnableSheetMenu(bool on) { m_bSheetMenu = on; }
  bool IsSheetMenuEnabled() const { return m_bSheetMenu; }
  // The document the next open command (57601) opens without asking.
  void SetPendingOpenPath(const std::string& path) { m_strPendingOpen = path; }

  void RecalcLayout();

  // ---- sheets (OFrameSheets.cpp) ----
  // The new sheet's name, empty when refused. The frame takes `workForm`
  // (null: a new empty sheet).
  std::string InsertWorkForm(SheetPosition position, std::unique_ptr<CWorkForm> workForm);
  // Shows sheet newIndex; `view` is the view already made for it, or null.
  int SwitchWorkForm(CTableView* view, int newIndex, int oldIndex);
  int ActivateWorkForm(int index);
  int ActivateWorkFormByName(const std::string& name);
  int DeleteCurrentWorkForm();
  // Renames the current sheet; refused with a message when another sheet has
  // that name (letters compared in upper case).
  int RenameCurrentWorkForm(const std::string& name);
  bool CanPasteWorkForm() const;
  // The counter that names new sheets ("工作表" + counter + 1).
  int GetSheetCounter() const { return m_nSheetCounter; }

  // ---- rulers ----
  void UpdateRulers();
  void UpdateHorRuler();
  void UpdateVerRuler();

  // ---- the document's file (OFrameFiles.cpp) ----
  // 1 when the file was loaded; 0 when nothing was opened, the file was
  // refused (then a fresh document without a path) or damaged (then the
  // previous document and path stay).
  int OpenDocument(const std::string& path, const std::string& password, bool ask, bool askPassword);
  // The host's open: the component's own files (.kdc, .vxf) and RTF files
  // (any case) on local paths; others are refused with a message before
  // anything changes. An empty path asks first when `ask` is set.
  int OpenFile(const std::string& path, const std::string& password, bool ask, bool askPassword);
  // A new document read from the RTF file, marked imported; false, with the
  // document as it was, when the file cannot be read or the new document is
  // refused; a read that fails part way keeps what it read.
  bool ImportRtf(const std::string& path);
  // The same for a file another reader puts into the new document's view.
  bool ImportForeign(const std::string& path, const std::function<bool(CTableView&)>& import);
  // A new document that `import` fills in its view, marked imported when it
  // answers true; false too when the new document is refused.
  bool ImportIntoNewDocument(const std::function<bool(CTableView&)>& import);
  // Asks for a name when `path` is empty and gives back the chosen one.
  int WriteDocument(std::string& path);
  int SaveDocument(const std::string& path);
  int NewDocument();
  // Remakes the document in place, without the save prompt, as a report
  // import does: the first sheet becomes active and every other view goes,
  // so that no view outlives its sheet; `replace` then remakes the document
  // in the remaining view, which afterwards shows the new first sheet with
  // the undo history empty and the path unchanged. Answers what `replace`
  // answers.
  bool ReplaceContent(const std::function<bool(CTableView&)>& replace);
  // The open dialog of the component's own files, with `imports` of the
  // files it imports too; false when cancelled.
  bool AskOpenPath(std::string& path, bool imports = false);
  // The message for a file that could not be read or written.
  void ReportFileError(const std::string& path, const std::exception& error, bool saving);

 protected:
  int OnCreate();
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnIdleUpdateFrame(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageActiveWorkForm(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageInsertWorkForm(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageUpdateRuler(WPARAM wParam, LPARAM lParam);
  LRESULT OnMessageMoveCursorPos(WPARAM wParam, LPARAM lParam);
  void OnToggleHorRuler();
  void OnToggleVerRuler();
  void OnUpdateToggleHorRuler(CCmdUI* cmdUi);
  void OnUpdateToggleVerRuler(CCmdUI* cmdUi);
  void OnRulerMode(UINT id);
  void OnUpdateRulerMode(CCmdUI* cmdUi);
  void OnInsertWorkForm(UINT id);
  void OnCopyWorkForm();
  void OnPasteWorkForm(UINT id);
  void OnDeleteWorkForm();
  void OnRenameWorkForm();
  void OnPrevWorkForm();
  void OnNextWorkForm();
  void OnUpdateSheetEdit(CCmdUI* cmdUi);
  void OnUpdateDeleteWorkForm(CCmdUI* cmdUi);
  void OnUpdatePasteWorkForm(CCmdUI* cmdUi);
  void OnNothing() {}
  void OnUpdateDisabled(CCmdUI* cmdUi);
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnProtectDocument();
  void OnSetFilePassword();
  void OnFileInfo();
  // The document's own dialogs need a shown document.
  void OnUpdateDocumentDialog(CCmdUI* cmdUi);
  // One .bmp file per page of the current sheet, at 100 %.
  void OnExportPageBitmaps();
  DECLARE_MESSAGE_MAP()

 protected:
  // ---- printing and control notifications (OFramePrinting.cpp) ----
  // Printer setup runs in the main window; the frame that is the main
  // window runs it itself.
  void OnFilePrintSetup();
  void OnFilePrintPreview();
  // The tool bars' controls notify the frame; the active view reads them.
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  static CTableView* ActiveViewAsTable(CWnd* active);
  bool MoveSheetDatabase(const CWorkForm& sheet, const std::string& name);
  // The first view, the scroll bars and the rulers.
  bool OnCreateClient();
  std::unique_ptr<CTableView> MakeView(int id, bool visible);
  CTableView* AdoptView(std::unique_ptr<CTableView> view);
  void MakeActive(CTableView* view);
  void BindView(CTableView& view);
  // Takes the view out of the array and destroys its window; the object goes
  // at the next idle time, since its own handler may be what called.
  void DestroyViewAt(int index);
  void DestroyViewsButActive();
  // Binds the one remaining view to the document again after a load or a
  // new document and shows sheet 0.
  void RebindAfterReplace(const std::string& path);
  bool IsProtected();
  std::unique_ptr<CWorkForm> ReadClipboardWorkForm();
  // The active sheet's index, from the view's current page.
  int ActiveSheetIndex();

  std::unique_ptr<CVexelData> m_pDocData;
  std::vector<std::unique_ptr<CTableView>> m_views;
  // The view MakeActive made active, kept typed: every host command asks for
  // it, and the frame's own pointer is a plain window.
  CTableView* m_pActiveTableView = nullptr;
  std::vector<std::unique_ptr<CTableView>> m_retiredViews;
  CRulerBar m_wndHorRuler{CRulerBar::kHorizontal};
  int m_nTabBarWidth = kInitialTabBarWidth;
  CRulerBar m_wndVerRuler{CRulerBar::kVertical};
  bool m_bHorRulerShown = true;
  bool m_bVerRulerShown = false;
  CSheetTabBar m_wndSheetTab;
  CScrollBar m_wndHScroll;
  CScrollBar m_wndVScroll;
  CWnd m_wndSizeBox;
  std::string m_strPendingOpen;
  int m_nSheetCounter = 1;
  bool m_bSheetMenu = true;
  IViewEventSink* m_pEventSink = nullptr;
  IUnitHost* m_pUnitHost = nullptr;
};

inline CTableView* COFrame::GetActiveTableView() const {
  CWnd* active = GetActiveView();
  return active == m_pActiveTableView ? m_pActiveTableView : ActiveViewAsTable(active);
}
