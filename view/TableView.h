#pragma once
// The editing view: one work sheet of the document on screen. This holds
// what the document objects ask of it; the window, painting, layout and
// commands join it here.

#include <cstdint>
#include <string>
#include <vector>

#include "base/CellText.h"
#include "model/ViewServices.h"

class CBasicObj;
class CCmdUI;
class CTableChart;
class CTableFrame;
class CVexelData;

class CTableView : public CViewServices {
 public:
  explicit CTableView(CVexelData* document = nullptr);
  ~CTableView() override;

  // Writes the objects to the clipboard as "Vexel Object". An object with a
  // use password goes only when the user types that password.
  bool CopyToClipboard(const std::vector<CBasicObj*>& objects);

  // Joins the two character messages of a typed two-byte character: 1 with
  // the complete code (first byte low), 0 while its lead byte waits.
  int CombineTypedChar(unsigned ch, uint16_t& code) { return CombineCharInput(ch, code, m_nPendingLead); }

  // ---- seal commands (SealCommands.cpp) ----
  // A new round seal at the insertion point, one undo record, then its dialog.
  void OnInsertRoundSeal();
  // A new square seal at the insertion point, formatted as a red stamp; one undo record.
  void OnInsertSquareSeal();
  // The first selected round seal in its dialog, after its edit password; one undo record.
  void OnEditSeal();
  // The first selected object's seal password in the set-password dialog.
  void OnSetSealPassword();
  // The top-left of the first selected object, else the drawing tools' last
  // press while a tool is chosen, else (0, 0).
  CPoint SealInsertPoint() const;

 public:
  // ---- chart commands (ChartCommands.cpp) ----
  // The chart builders: each makes a chart at the table's top-left from its
  // selected cells, adds it to the current page, selects it and records one
  // undo step; null when it stops early, having recorded nothing.
  CTableChart* CreateAxisChartByColumns(CTableFrame& table, int type);
  CTableChart* CreateAxisChartByRows(CTableFrame& table, int type, const std::string& title, int answerYes,
                                     int showMessage);
  CTableChart* CreatePieChartByRow(CTableFrame& table, const std::string& title, int answerYes, int showMessage);
  CTableChart* CreatePieChartByColumn(CTableFrame& table);
  // Commands 33080-33087: the selected axis chart takes the type id - 33080.
  void OnChartType(UINT id);
  void OnUpdateChartType(CCmdUI& ui);

 private:
  // Each view waits for its own trail byte: several window units share the process.
  uint16_t m_nPendingLead = 0;
};
