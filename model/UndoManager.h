#pragma once
// The undo history of one editing view: the undo list and the redo list of
// reversible records, newest at the tail, each cut from the oldest end to the
// depth. Editing code never builds a record itself: before it changes the
// document it calls the recorder made for its kind of edit, with the mode
// that says which list the record joins (model/UndoMode.h).
//
// The history lives in memory only. Every change that deletes document
// objects outside the recorders must clear both lists first.

#include <deque>
#include <memory>
#include <vector>

#include "model/UndoAction.h"
#include "model/UndoRecorder.h"
#include "model/UndoStep.h"
#include "platform/Types.h"

class CBasicObj;
class CTablePage;
class CViewServices;

class CUndoManager : public CUndoRecorder {
 public:
  static constexpr int kDefaultDepth = 30;
  static constexpr int kMaxDepth = 1000;

  CUndoManager();
  ~CUndoManager() override;
  CUndoManager(const CUndoManager&) = delete;
  CUndoManager& operator=(const CUndoManager&) = delete;

  CViewServices* GetOwner() const { return m_pOwner; }
  void SetOwner(CViewServices* view) { m_pOwner = view; }
  int GetDepth() const { return m_nDepth; }
  // Clamped to 0..1000; both lists are cut to the new depth. Depth 0 keeps
  // no record.
  void SetDepth(int depth);
  // The depth from the profile section "Settings", key "MaxUndoTimes".
  void LoadDepthFromProfile();

  // ---- the lists ----
  // False for a null record; otherwise the record joins the tail with its
  // direction set and the list is cut from the head to the depth.
  bool PushUndo(std::unique_ptr<CUndoAction> record);
  bool PushRedo(std::unique_ptr<CUndoAction> record);
  // The newest record, null when the list is empty.
  std::unique_ptr<CUndoAction> PopUndo();
  std::unique_ptr<CUndoAction> PopRedo();
  void ClearUndo();
  void ClearRedo();
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  int GetUndoCount() const { return int(m_undo.size()); }
  int GetRedoCount() const { return int(m_redo.size()); }
  // The newest record of each list, null when empty.
  const CUndoAction* PeekUndo() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
  const CUndoAction* PeekRedo() const { return m_redo.empty() ? nullptr : m_redo.back().get(); }

  // The view's Undo and Redo commands.
  void Undo();
  void Redo();

  // Deletes, from both lists, every record that refers to one of these
  // objects: they are about to be destroyed or were replaced.
  void DropRecordsReferringTo(const UndoObjectSet& objects);

  // Files a built record by the mode's rules (a new edit clears the redo list
  // even when the push fails); false for a null record. At depth 0 the
  // record is deleted at once.
  bool File(UndoMode mode, std::unique_ptr<CUndoAction> record);
  // Between these the filed records gather into one step (model/UndoStep.h,
  // CUndoStepScope); nested pairs join the outermost.
  void BeginStep();
  void EndStep();

  // ---- the recorders of objects and pages ----
  // Offsets (dx, dy) the command applied, one per object; taken over: the
  // caller's list is emptied.
  void RecordPositions(UndoMode mode, const std::vector<CBasicObj*>& objects, std::vector<CSize>& offsets);
  // dx, dy move the objects back; page indices where they came from and
  // where they are now.
  void RecordMove(UndoMode mode, const std::vector<CBasicObj*>& objects, int dx, int dy, int fromPage, int toPage);
  // Objects just added, on their page or in their container.
  void RecordInsertDelete(UndoMode mode, const std::vector<CBasicObj*>& objects);
  // Objects just removed: the record takes them over. Hands back what it did
  // not keep (headers and footers, or everything when nothing was recorded).
  // With the places a page's RemoveObjects gave, they come back there.
  [[nodiscard]] std::vector<std::unique_ptr<CBasicObj>> RecordInsertDelete(
      UndoMode mode, std::vector<std::unique_ptr<CBasicObj>> objects, std::vector<int> places = {});
  // Both for objects among which the caller knows there is no band and no
  // null (a record's own, what the delete kept after deselecting the bands):
  // none is read to ask again, which for thousands of scattered objects
  // would be a pass over all of them.
  void RecordInsertDeleteWithoutBands(UndoMode mode, const std::vector<CBasicObj*>& objects);
  [[nodiscard]] std::vector<std::unique_ptr<CBasicObj>> RecordInsertDeleteWithoutBands(
      UndoMode mode, std::vector<std::unique_ptr<CBasicObj>> objects, std::vector<int> places);
  // dx, dy move the handle back; inline 1 for objects embedded in text.
  void RecordResize(UndoMode mode, const std::vector<CBasicObj*>& objects, int handle, int dx, int dy, int inlineFlag);
  void RecordAttributes(UndoMode mode, const std::vector<CBasicObj*>& objects) override;
  // The moved objects and the page's whole drawing order before and after.
  void RecordLayerOrder(UndoMode mode, const std::vector<CBasicObj*>& objects, const std::vector<CBasicObj*>& before,
                        const std::vector<CBasicObj*>& after);
  // A page just inserted at the index.
  void RecordPageInsertDelete(UndoMode mode, CTablePage* page, int index);
  // A page just removed from the index: the record takes it over.
  void RecordPageInsertDelete(UndoMode mode, std::unique_ptr<CTablePage> page, int index);
  // A group just made and put on the page (its members inside it).
  void RecordGroup(UndoMode mode, CBasicObj* group, const std::vector<CBasicObj*>& members);
  // A group just dissolved (its members back on the page): the record takes
  // the group over.
  void RecordGroup(UndoMode mode, std::unique_ptr<CBasicObj> group, const std::vector<CBasicObj*>& members);
  // A band just installed in the sheet; IHeadFootBand::kHeader or kFooter.
  void RecordHeaderFooter(UndoMode mode, CBasicObj* band, int header);
  // A band just taken out of the sheet: the record takes it over.
  void RecordHeaderFooter(UndoMode mode, std::unique_ptr<CBasicObj> band, int header);
  void RecordPageSetup(UndoMode mode);
  void RecordLock(UndoMode mode, const std::vector<CBasicObj*>& objects);
  void RecordWrapMode(UndoMode mode, CBasicObj* obj);
  void RecordSameSize(UndoMode mode, const std::vector<CBasicObj*>& objects);

  // ---- the recorders of tables (built by the table library) ----
  void RecordRowHeight(UndoMode mode, int row, int delta);
  void RecordColWidth(UndoMode mode, int col, int delta);
  void RecordMergeCells(UndoMode mode, int merged, CBasicObj* cell, const CRect& before, const CRect& after,
                        const std::vector<CBasicObj*>& cells);
  void RecordMergeLine(UndoMode mode, int horizontal, int joined, int offset, CBasicObj* first, CBasicObj* second);
  void RecordSplitCells(UndoMode mode, int split, CBasicObj* cell, const CRect& after, const CRect& before,
                        const std::vector<CBasicObj*>& cells);
  // The rectangle lists are taken over and emptied.
  void RecordInsertRowCol(UndoMode mode, int inserted, const std::vector<CBasicObj*>& cells, std::vector<CRect>& before,
                          std::vector<CRect>& after, const std::vector<CBasicObj*>& newCells);
  void RecordDeleteRowCol(UndoMode mode, int deleted, const std::vector<CBasicObj*>& cells, std::vector<CRect>& before,
                          std::vector<CRect>& after, const std::vector<CBasicObj*>& removedCells);
  void RecordTableLayout(UndoMode mode, int changed, const std::vector<CBasicObj*>& cells, std::vector<CRect>& before,
                         std::vector<CRect>& after);
  void RecordSplitLine(UndoMode mode, CBasicObj* table, CBasicObj* newTable, CBasicObj* currentCell,
                       const std::vector<CBasicObj*>& cellsBefore, std::vector<CRect>& rectsBefore,
                       const std::vector<CBasicObj*>& cellsAfter, std::vector<CRect>& rectsAfter,
                       const std::vector<CBasicObj*>& newCells, std::vector<CRect>& newRects);
  void RecordTableFormat(UndoMode mode, CBasicObj* table);
  void RecordCellMove(UndoMode mode, CBasicObj* source, CBasicObj* target);
  // The copies are taken over.
  void RecordCellContents(UndoMode mode, const std::vector<CBasicObj*>& cells,
                          std::vector<std::unique_ptr<CBasicObj>> copies, int notify);

  // ---- the recorders of text (built by the text library) ----
  void RecordTextObj(UndoMode mode, CBasicObj* textObj);
  void RecordTextDrag(UndoMode mode, int start, int end, int destination);
  // The runs are taken over.
  void RecordTextEdit(UndoMode mode, int start, int end, int insertAt, std::vector<std::unique_ptr<CBasicObj>> runs);
  void RecordCharFormat(UndoMode mode, int first, int second);
  void RecordParaFormat(UndoMode mode, int first, int second);
  void RecordFollowText(UndoMode mode, CBasicObj* obj, int index, const CRect& rect, int inlineFlag, int pageIndex);

 private:
  using RecordList = std::deque<std::unique_ptr<CUndoAction>>;
  bool Push(RecordList& list, std::unique_ptr<CUndoAction> record, int direction);
  void Cut(RecordList& list);
  void Step(RecordList& from);
  // The view's first selected object when it is a table.
  CBasicObj* SelectedTable() const;
  // Whether the object is one of the sheet's bands.
  bool IsHeaderFooter(const CBasicObj* obj) const;

  CViewServices* m_pOwner = nullptr;
  int m_nDepth = kDefaultDepth;
  RecordList m_undo;
  RecordList m_redo;
  int m_nStepDepth = 0;
  std::unique_ptr<CUndoStepAction> m_pStep;
  UndoMode m_stepMode = UndoMode::NewEdit;
};

// The table the table recorders record for: the view's first selected
// object, or the table selected within it (a table inside a group or another
// container is the selected child there, not the view's selection).
CBasicObj* FindSelectedTable(const CViewServices* view);
