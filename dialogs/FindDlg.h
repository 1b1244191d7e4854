#pragma once
// The modeless find and replace dialogs of an editing view. Without "in
// tables" they search the sheet's body text through the view's text tool;
// with it they walk the sheet's tables and text boxes from the object they
// were opened for. The object they stand on is checked against the sheet at
// every click, so that one deleted in between is never touched.

#include <string>

#include "platform/Dialog.h"

class CBasicObj;
class CTextTool;
class CViewServices;

class CFindDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_FIND_DLG";
  static constexpr int kFindEdit = 1018;
  static constexpr int kDirectionList = 1260;
  static constexpr int kRangeList = 1261;
  static constexpr int kMatchCaseCheck = 1262;
  static constexpr int kWholeWordCheck = 1263;
  static constexpr int kFindNextButton = 1265;
  static constexpr int kInTablesCheck = 1470;
  static SDialogTemplate Template();

  // The owner is the view's window: the dialog shows against the top-level
  // window it lies in.
  CFindDlg(CViewServices* view, CBasicObj* object, std::string findText = std::string(), CWnd* owner = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnCancel() override;

  // The command ran again: the dialog starts over from the object with the
  // text (an empty one keeps the text it holds) and comes to the front.
  void Restart(CBasicObj* object, const std::string& findText);

  void OnFindNext();
  void OnInTables();

  // The object the search stands on now; null when none.
  CBasicObj* GetCurrentObject() const { return m_pCurrent; }

  std::string m_strFind;
  int m_bMatchCase = 0;
  int m_bWholeWord = 0;
  int m_bInTables = 0;
  // Kept as the lists show them; the searches read neither.
  int m_bByRows = 1;
  int m_bInValues = 1;

 protected:
  CFindDlg(SDialogTemplate dialogTemplate, CViewServices* view, CBasicObj* object, std::string findText,
           CWnd* owner);
  // The body text's search goes through the view's text tool, made current
  // with no object selected; null without one.
  CTextTool* StartBodyText();
  // One place for the control handlers both dialogs share.
  void MapFindControls();
  // The view's sheet's tables and text boxes: the next one after the object,
  // the first one after the last.
  CBasicObj* NextFrame(const CBasicObj* obj) const;
  // The object when it is still a table or text box of the view's sheet.
  CBasicObj* Live(CBasicObj* obj) const;
  // The object becomes the one searched: current page, selected, in view.
  void MoveTo(CBasicObj* obj);
  // The next match in the object from its caret on, selected.
  bool SearchIn(CBasicObj* obj) const;
  // The next match in the tables and text boxes from the current one on,
  // each visited once; true when one was selected.
  bool FindInFrames();
  // The object's selection is the find text, by the match-case rule.
  bool HoldsMatch(const CBasicObj* obj) const;

  CViewServices* m_pView;
  CBasicObj* m_pStart;
  CBasicObj* m_pCurrent;
};

class CReplaceDlg : public CFindDlg {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_REPLACE_DLG";
  static constexpr int kReplaceEdit = 1019;
  static constexpr int kReplaceButton = 1267;
  static constexpr int kReplaceAllButton = 1268;
  static SDialogTemplate Template();

  CReplaceDlg(CViewServices* view, CBasicObj* object, std::string findText = std::string(), CWnd* owner = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  void OnReplace();
  // Every match replaced, one undo step, then "替换完毕!".
  void OnReplaceAll();

  std::string m_strReplace;

 private:
  void ReplaceCurrent();
  void ReplaceAllIn(CBasicObj* obj);
};
