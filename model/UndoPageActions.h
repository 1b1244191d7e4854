#pragma once
// The undo records of the work sheet: inserting and deleting pages, the
// header and footer bands and the page setup.

#include <memory>

#include "model/PageSettings.h"
#include "model/UndoAction.h"
#include "platform/Types.h"

class CBasicObj;
class CTablePage;

class CUndoPageInsertDeleteAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // A page in the sheet at the index.
  bool Init(CTablePage* page, int index);
  // A page out of the sheet: the record keeps it.
  bool Init(std::unique_ptr<CTablePage> page, int index);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;
  int IsInDocument() const { return m_bInDocument; }

 private:
  std::unique_ptr<CTablePage> m_pPage;
  int m_bInDocument = 1;
  int m_nIndex = 0;
};

class CUndoHeaderFooterAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // A band in the sheet; header 1, footer 0.
  bool Init(CBasicObj* band, int header);
  // A band out of the sheet: the record keeps it.
  bool Init(std::unique_ptr<CBasicObj> band, int header);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;
  int IsInWorkForm() const { return m_bInWorkForm; }

 private:
  CBasicObj* m_pBand = nullptr;
  std::unique_ptr<CBasicObj> m_pOwnedBand;
  int m_bHeader = 1;
  int m_bInWorkForm = 1;
};

class CUndoPageSetupAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // The sheet's page setup; fails without a sheet.
  bool Init();
  bool RestoreContext() override { return true; }
  bool Execute(CUndoManager& manager) override;

 private:
  SPageSetup m_pageSetup;
  SColumnSetup m_columns;
  std::unique_ptr<CBasicObj> m_pBackground;
  COLORREF m_crBackground = 0;
};
