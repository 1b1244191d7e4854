#pragma once
// The window unit: the component as the host places it on a form. It holds
// the frame (which owns the document, its views, rulers and sheet tabs),
// keeps the unit's own properties, and turns what the views and their tables
// report into host events.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "exchange/RemoteRequests.h"
#include "graphics/Image.h"
#include "hostlib/HostResult.h"
#include "hostlib/UnitProperties.h"
#include "model/PageSettings.h"
#include "model/UnitHost.h"
#include "platform/Wnd.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"
#include "view/OFrame.h"
#include "view/ViewEventSink.h"

class CVexelData;
class CWorkForm;

// The internal event codes the unit's event function maps to host events.
enum class UnitEvent : int {
  kLButtonDown = 1,
  kDblClick = 2,
  kLButtonUp = 3,
  kFontName = 4,
  kFontSize = 5,
  kBeforeOpen = 7,
  kAfterOpen = 8,
  kBeforeSave = 9,
  kAfterSave = 10,
  kCellEndEdit = 11,
  kCellBeginEdit = 12,
  kButtonClick = 13,
  // A cell click, and the field-value request: the host tells them apart by
  // the first text.
  kCellClick = 14,
  kKeyDown = 15,
  kCtrlKeyDown = 16,
  kPopupMenu = 17,
  kMenuItem = 18,
};

// One argument of an event: a text (GB2312, borrowed for the call), an
// integer or a logical.
struct SUnitEventArg {
  enum class Kind { kText, kInt, kLogical };
  Kind kind;
  const std::string* text = nullptr;
  int32_t value = 0;
  static SUnitEventArg Text(const std::string& s) { return {Kind::kText, &s, 0}; }
  static SUnitEventArg Int(int32_t v) { return {Kind::kInt, nullptr, v}; }
  static SUnitEventArg Logical(bool v) { return {Kind::kLogical, nullptr, v ? 1 : 0}; }
};

class CUnitWnd : public CWnd, public IViewEventSink, public IUnitHost {
 public:
  static constexpr UINT kDlgCodeAll = 0x187;

  CUnitWnd(int32_t windowId, int32_t unitId, bool designMode);
  ~CUnitWnd() override;

  int32_t GetWindowId() const { return m_nWindowId; }
  int32_t GetUnitId() const { return m_nUnitId; }
  bool IsDesignMode() const { return m_bDesignMode; }
  CUnitProperties& Properties() { return m_properties; }
  // Copies a stored property into the unit's settings.
  void ApplyProperty(CUnitProperties::Property property);
  void ApplyAllProperties();
  // The value GetPropertyValue answers.
  int32_t CurrentPropertyValue(CUnitProperties::Property property) const;

  // The event function: builds the host's event record and sends it; answers
  // the host's reply, or code - 1 for a code that maps to no event.
  intptr_t RaiseEvent(UnitEvent code, std::initializer_list<SUnitEventArg> args = {});
  static intptr_t UnitEventProc(CUnitWnd& unit, int code, std::initializer_list<SUnitEventArg> args);

  // ---- the editor ----
  COFrame* GetFrame() const { return m_pFrame.get(); }
  // Inline: every command on the view asks for it first.
  CTableView* GetActiveView() const { return m_pFrame ? m_pFrame->GetActiveTableView() : nullptr; }
  CVexelData* GetDocData() const;

  // ---- file commands (UnitWndFiles.cpp) ----
  // Events 5 and 6 around an open chosen by the lower-cased extension: the
  // component's own files (.kdc, .vxf) through the frame, text and RTF files
  // into a new document marked imported. False for an empty path without
  // the dialog, a cancelled dialog (no event then), another format, a remote
  // path, a refused or damaged file; the previous document and path stay.
  bool OpenFile(const std::string& path, const std::string& password, bool fileDialog, bool passwordDialog);
  // A new document with the RTF file read into it.
  bool ImportRtf(const std::string& path);
  // Events 7 and 8 around a save under the path; false when it failed.
  // The frame opens, saves and clears the document; the unit adds the events.
  bool SaveFile(const std::string& path);
  // Save prompt for a modified document, then an empty document.
  bool NewFile();
  // Writes a copy under the path, without events; the document keeps its
  // own path and modified state. An empty path asks for a name.
  bool SaveAs(const std::string& path);
  // The current sheet's text as a text file; false without a view.
  bool SaveAsText(const std::string& path);
  // Saves, between events 7 and 8, under a bare file name (no folder, no
  // "..", no control bytes) in the process's private temporary folder,
  // which becomes the document's path; the path, or empty when the name was
  // refused or the save failed (nothing is touched then).
  std::string SaveToTempFolder(const std::string& name);
  // The document saved to a temporary file, as its bytes; none, after a
  // message, when that failed.
  std::optional<std::vector<uint8_t>> GetFileBinary();
  // The bytes written to a temporary file, which then opens through
  // OpenFile; its path, or empty after a message when it could not be made.
  std::string SetFileBinary(std::span<const uint8_t> bytes);
  // The frame's protection dialogs, with the password asked first.
  void ProtectDocument();
  // 0 none, 1 read-only, 2 form fill, without a password; false, changing
  // nothing, for any other type.
  bool SetDocProtectType(int type);

  // ---- remote and foreign documents (UnitWndRemote.cpp) ----
  // The FTP account of "FTP:" paths and of SaveToFtp. The user starts empty,
  // which logs in as "anonymous"; user and password are never shown.
  void SetFtpAccount(const std::string& server, const std::string& user, const std::string& password);
  const SFtpAccount& GetFtpAccount() const { return m_ftpAccount; }
  // The exchange server QueryRemoteField asks: its address, and the page on
  // it (empty until set: then nothing is asked).
  void SetRemoteServer(const std::string& baseUrl) { m_remoteServer.baseUrl = baseUrl; }
  const SRemoteServer& GetRemoteServer() const { return m_remoteServer; }
  void SetRemoteQueryPath(const std::string& path) { m_remoteServer.queryPath = path; }
  std::string QueryRemoteField(const std::string& tableName, const std::string& fieldName, int recordIndex);
  // Saves the document (events 7 and 8) and uploads it under the remote
  // name, replacing the server's copy only by a whole one. A document
  // without a file of its own, or an imported one, goes up as a copy and
  // has no path afterwards. False, after the message, when it failed.
  bool SaveToFtp(const std::string& remoteName);
  // An "HTTP://", "WWW." or "FTP:" path into a new local file; false, after
  // the message, when it failed, and for any other path.
  bool DownloadRemoteFile(const std::string& path, const std::string& localPath);
  // The address's document opened through OpenFile from the private
  // folder's "TempVexel.vxf"; false, after the message, when the download
  // failed.
  bool OpenHttpTempDocument(const std::string& url);
  // ---- editing and formats (UnitWndEdit.cpp) ----
  // The value of SetSelTextColor that asks for the colour in the dialog.
  static constexpr COLORREF kAskForColour = 1;
  enum TextPosition { kAtStart = 0, kAtEnd = 1, kAtCaret = 2 };
  // The command goes to the active view, as its menu or key sends it.
  void SendViewCommand(UINT id);
  // Every occurrence in the sheet's text, from its start.
  void ReplaceText(const std::string& find, const std::string& replacement, bool matchCase);
  // The selection's font: of the text tool's selection start, else of the
  // first selected object; size code -9 and no face without a view.
  SHostFontValue GetSelFont() const;
  // Applies the font's parts to the selection; a size that is none of 0, the
  // named sizes' codes and 5 to 747 points changes nothing and says so.
  bool SetSelFont(const SHostFontValue& font);
  // The format of text put at the document's start or end.
  void SetDefaultFont(const SHostFontValue& font);
  void SetDefaultParagraph(int lineSpace, int alignment, int vertAlign, int firstIndent);
  // Only reads: no undo record.
  COLORREF GetSelTextColor() const;
  void SetSelTextColor(COLORREF colour);
  bool GetSelTextShading() const;
  bool CurParaHasIndent() const;
  void SetCurParaIndent(bool on);
  int GetSelTextType() const;
  bool CanChangeFontSize() const;
  // Invalidation off around many edits; on again repaints the view once.
  void SetInvalidation(bool on);
  // The text at the document's start or end in the default formats, into the
  // object of that field name, or at the caret; each one undo step.
  void InsertText(const std::string& objectName, bool named, int position, const std::string& text);
  // The screen's scalable faces but those with "711" in their names.
  static std::vector<std::string> SystemFontFaces();

  // ---- printing and zoom ----
  // Sets the PrintSetupDlg flag and sends the active view its print command;
  // true only when that job's document ended at the spooler or the file.
  bool Print(bool setupDialog);
  // The next job's orientation: landscape, or portrait; once.
  void SetPrintOrient(bool landscape);
  void PrintPreview();
  void PrintSetup();
  int GetDispScale() const;
  void SetDispScale(int percent);

  // ---- the record exchange (UnitWndExchange.cpp) ----
  // No host command reaches these; a host program that holds the unit does.
  // A record that names a template opens it through OpenFile, events and all.
  // False without an active view.
  bool ApplyRecordXml(const std::string& text);
  std::string ExportFieldValuesXml();
  // The active sheet's named-value channel, the text as it stands; false
  // when a value could not be applied (a picture that would not load), and
  // without a sheet or with an empty name.
  bool SetNamedValue(const std::string& name, const std::string& value);
  std::string GetNamedValue(const std::string& name) const;
  // A report layout replaces the document in place (no save prompt; the
  // path stays); a text that is not XML, or a file that cannot be read,
  // leaves it as it was. The file gives 1 on success, else 0.
  int ImportReportFile(const std::string& path);
  // A "TableFrame" text onto the active view's current page, or a message
  // why not; always 0.
  int ImportTableXml(const std::string& text);
  bool ImportReportXml(const std::string& text);
  // A new document (after the frame's save prompt) read from the Document
  // form and marked imported: 1, else 0. A text that is not XML shows its
  // message and leaves the document as it was.
  int ImportXmlText(const std::string& text);

  // ---- objects and documents as files and packed text (UnitWndExchange.cpp) ----
  // The selection as an object file and back onto the current page; false
  // without an active view (see exchange/ObjectFiles.h).
  bool ExportSelectionToFile(const std::string& path);
  bool ImportObjectsFromFile(const std::string& path, bool atCaret, int x, int y);
  std::string GetPackedSelection();
  bool InsertPackedObjects(const std::string& text, bool atCaret, int x, int y);
  // A copy of the document as packed text, as SaveAs writes it: no events,
  // the path and flags untouched; empty on failure.
  std::string GetPackedDocument();
  // Packed text opened through OpenFile, events and all, without the save
  // prompt (the host replaces the document); the document is left without
  // a path, so that Save asks for a name.
  bool OpenPackedDocument(const std::string& text);

  // ---- what a host program that holds the unit calls (UnitWndOperations.cpp) ----
  // No host command reaches these. Without an active view or sheet each
  // answers 0, false or an empty text and changes nothing.
  bool OpenDocument(const std::string& path, bool openDialog, bool passwordDialog) {
    return OpenFile(path, std::string(), openDialog, passwordDialog);
  }
  bool OpenDocumentNoDialogs(const std::string& path) { return OpenDocument(path, false, false); }
  // A new document with the text at its caret, marked imported so that the
  // next save asks for a name; false when the frame kept the old document or
  // the text did not go in.
  bool NewDocumentWithText(const std::string& text);
  void ShowDocInfo();
  // The current sheet's body text without its line ends.
  std::string GetDocText() const;
  std::string GetSelText() const;
  // Names compare without case; -1 when none.
  int GetWorkFormIndex(const std::string& name) const;
  int CountRevisions() const;
  int CountRevisionsIn(const std::string& sheetName) const;

  // The view's own tests, as its menus show them.
  bool CanUndo() const;
  bool CanRedo() const;
  bool CanCopy() const;
  bool CanDelete() const;
  bool CanCut() const { return CanCopy() && CanDelete(); }
  bool CanPaste() const;
  bool CanPastePage() const;
  bool CanPasteWorkForm() const;
  bool HasSelectedObject() const { return GetSelCount() > 0; }
  int GetSelCount() const;
  bool IsTextModeOrSingle() const;
  // The text tool's selection in text mode; else that of the first selected
  // object while it is being edited.
  bool HasSelection() const;
  bool IsTableSelected() const;
  void SetObjectMode(bool on);
  bool IsObjectMode() const;
  void ClearUndoHistory();
  void PressEnter();
  // One character of the two bytes, as typed.
  void InsertChar(uint8_t lead, uint8_t trail);
  void ToggleOverwrite();
  void CopyCurPage();
  void PastePage();
  void PasteWorkFormBefore();
  void LockSelected();
  void SelectPolyLineTool();
  bool MakeObjectFollowText();
  void SetFieldNameDlg();
  void RefreshFields();

  // The fields of the default character format no command sets; each takes
  // the value's low 16 bits, sign-extended.
  void SetDefaultCharSpacing(int32_t value) { m_defaultFormat.m_nCharSpacing = int16_t(value); }
  void SetDefaultScript(int32_t value) { m_defaultFormat.m_nScript = int16_t(value); }
  void SetDefaultTextEffect(int32_t value) { m_defaultFormat.m_nTextEffect = int16_t(value); }
  const SenAttrib& GetDefaultFormat() const { return m_defaultFormat; }

  // ---- objects and cells by name, revision marks and sheet settings (UnitWndCells.cpp) ----
  // Rows and columns count from 0 here; outside the table nothing is found.
  void SetCurName(const std::string& name);
  // The object of that field name, else the cell of that alias, gets the
  // new name; false when neither exists.
  bool RenameObjectOrCell(const std::string& name, const std::string& newName);
  // At the drawing tool's last press moved to (x, y) when a tool is chosen;
  // the new table's name, empty when none was made.
  std::string InsertTable(int rows, int columns, int rowHeight, int columnWidth, int x, int y);
  // A text box of that place and size on the current page, selected alone;
  // no undo. False without a page.
  bool InsertTextBox(int left, int top, int width, int height, const std::string& text);
  std::string GetCurCellAlias() const;
  void SetCurCellAlias(const std::string& alias);
  int GetCurCellType() const;
  void SetCurCellType(int32_t type);
  // The selected cells of the selected table become one radio group.
  bool SetRadioGroup();
  bool SetCellAliasAt(const std::string& table, int row, int column, const std::string& alias);
  // The formula is stored, not computed.
  bool SetCellFormula(const std::string& table, int row, int column, const std::string& formula);
  std::string GetCellFormula(const std::string& table, int row, int column) const;
  bool LockTableCell(const std::string& table, int row, int column, bool lock);
  bool IsTableCellLocked(const std::string& table, int row, int column) const;
  bool IsCellLocked(const std::string& alias) const;
  // The tables' field names joined with ",".
  std::string GetTableNames() const;
  // That table, or with an empty name every table of the sheet by its name,
  // computes its formulas.
  void RecalcTables(const std::string& name);
  // One more name the alias dialog offers; an empty text empties the list.
  void AddCandAliasItem(const std::string& text);
  int SetEmendInsertMark(const std::string& reviewer, int mark);
  int SetEmendDeleteMark(const std::string& reviewer, int mark);
  int GetEmendInsertMark(const std::string& reviewer) const;
  int GetEmendDeleteMark(const std::string& reviewer) const;
  // The ruled lines of the sheet's first body-text column and their colour.
  bool SetRowLines(bool on);
  bool GetRowLines() const;
  bool SetRowLineColor(COLORREF colour);
  COLORREF GetRowLineColor() const;
  bool SetPageTotalShown(bool on);
  // The sheet's stored value that nothing else reads; the page numbers are
  // given again.
  bool SetPageNumberValue(int32_t value);
  int32_t GetPageNumberValue() const;

  // ---- the active sheet's page (UnitWndPage.cpp) ----
  // What the page commands of the host change. Without an active sheet, or
  // for a setting the sheet refuses (one the next open would reject), the
  // answer is false and nothing changes; otherwise the sheet is laid out
  // again.
  CWorkForm* GetActiveWorkForm() const;
  bool SetPageSize(int width, int height);
  bool SetPageMargins(const SPageMargins& margins);
  // Turning the page exchanges its width and height.
  bool SetPageOrientation(PrintOrientation orientation);

  // ---- IViewEventSink ----
  void FireLButtonDown() override { RaiseEvent(UnitEvent::kLButtonDown); }
  void FireDblClick() override { RaiseEvent(UnitEvent::kDblClick); }
  void FireLButtonUp() override { RaiseEvent(UnitEvent::kLButtonUp); }
  void FireFontChanged(const std::string& face) override;
  void FireFontSizeChanged(int size) override;
  void FireButtonClick(const std::string& alias) override;
  void FireKeyDown(int key, int flags) override;
  int FireCtrlKeyDown(int key, int flags) override;
  void FirePopupMenu() override { RaiseEvent(UnitEvent::kPopupMenu); }
  void FireMenuItemClick(const std::string& caption) override;
  int GetContextMenuSetting() const override { return m_nContextMenu; }

  // ---- IUnitHost ----
  // Empties the shared reply, raises the request and answers what the host
  // set meanwhile. The host may close this unit inside the event, so nothing
  // of the unit is touched after it.
  std::string RequestFieldValue(const std::string& requestName, const std::string& input,
                                const std::string& extra) override;
  std::string GetRecordCondition() const override;
  void FireCellClick(const std::string& alias, const std::string& text) override;
  void FireCellBeginEdit(const std::string& alias, const std::string& text) override;
  void FireCellEndEdit(const std::string& alias, const std::string& text) override;
  bool IsRecalcSuspended() const override { return m_bRecalcSuspended; }
  void SetRecalcSuspended(bool suspended) { m_bRecalcSuspended = suspended; }

  // The request's event: the host's event has two texts, so the extra text
  // stays behind.
  void FireFieldValueRequest(const std::string& requestName, const std::string& input, const std::string& extra);

  // What each picture the host inserts from a file takes as its option word;
  // a picture's own initial value until a host sets another.
  uint32_t GetPictureSetting() const { return m_nPictureSetting; }
  void SetPictureSetting(uint32_t value) { m_nPictureSetting = value; }
  // The setting as a host gives it: the value 1 asks for a colour instead
  // (black offered first), and a cancelled dialog keeps the old setting.
  static constexpr int32_t kAskPictureColor = 1;
  void SetPictureColor(int32_t value);

  bool GetTextBoxAutoInc() const { return m_bTextBoxAutoInc; }
  bool GetWorkSheetMenu() const;
  bool GetPrintSetupDlg() const override { return m_bPrintSetupDlg; }

  bool OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe = false) override;

 protected:
  int OnCreate();
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* old);
  void OnDestroy();
  UINT OnGetDlgCode() { return kDlgCodeAll; }
  LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  // The frame filling the client area, on a new document.
  bool CreateEditor();
  // The open dialog of every format the unit reads.
  bool AskOpenPath(std::string& path);
  bool OpenByExtension(const std::string& path, const std::string& password, bool passwordDialog);
  // A new document with the text file inserted, marked imported.
  bool ImportText(const std::string& path);
  // The Document form from an XML file (UTF-16 with its mark, else GB2312);
  // a file that cannot be read or is refused by its length leaves the
  // document as it was, without a message.
  bool ImportXmlFile(const std::string& path);
  void InsertIntoNamedText(CTableView& view, const std::string& name, bool atStart, const std::string& text);
  void InitDefaultFormats();
  // Takes the page setup into the active sheet and lays it out again.
  bool ApplyPageSetup(const SPageSetup& setup);
  // The sheet laid out again at the view's zoom and drawn again.
  void RelayoutActiveSheet();
  // The update state the view's routing gives the command.
  bool IsViewCommandEnabled(UINT id) const;
  // The sheet's first body-text column's ruled lines, changed, then the
  // sheet laid out again; false without that column.
  bool ChangeRuledLines(const std::function<void(int& on, COLORREF& colour)>& change);
  // The sheet's numbering changed and the page numbers given again.
  bool ChangePageNumbering(const std::function<void(CWorkForm& sheet)>& change);
  // The local copy of an "HTTP://" or "FTP:" path; empty after the message.
  std::string FetchRemoteDocument(const std::string& path);
  // A word-processor document converted and read as RTF into a new document.
  bool ImportWordDocument(const std::string& path);

  int32_t m_nWindowId;
  int32_t m_nUnitId;
  bool m_bDesignMode;
  CUnitProperties m_properties;
  int m_nContextMenu = 1;
  bool m_bTextBoxAutoInc = false;
  bool m_bPrintSetupDlg = false;
  bool m_bRecalcSuspended = false;
  SFtpAccount m_ftpAccount;
  SRemoteServer m_remoteServer;
  uint32_t m_nPictureSetting = CImage::kDefaultExtraValue;
  SenAttrib m_defaultFormat;
  RowAttrib m_defaultPara;

  std::unique_ptr<COFrame> m_pFrame;
  // Set while the frame routes a command: its parent is this unit, which
  // then answers from its own map only.
  bool m_bRoutingToFrame = false;
};
