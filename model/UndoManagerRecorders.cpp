// The recorders of the undo manager. Each applies its guard, builds its
// record, lets it take its snapshot and files it by the mode's rules; a
// record that runs out of memory or has nothing to record is dropped and
// leaves both lists as they were.

#include <new>
#include <utility>

#include "model/BasicObj.h"
#include "model/ColumnText.h"
#include "model/TablePage.h"
#include "model/UndoActionBuilder.h"
#include "model/UndoArrangeActions.h"
#include "model/UndoManager.h"
#include "model/UndoObjectActions.h"
#include "model/UndoPageActions.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

namespace {
// The builders are read from the engines table on each call and may be null when no engine has
// been registered; RecordBuilt tests for that, so the callers below pass the result on unchecked.
CUndoActionBuilder* TextBuilder() { return UpperServices().engines.textUndo; }
CUndoActionBuilder* TableBuilder() { return UpperServices().engines.tableUndo; }

// Builds, initialises and files one record of a kind the model defines itself.
template <class Action, class... Args>
void Record(CUndoManager& manager, UndoMode mode, Args&&... args) {
  // Declared outside the try so that the record outlives it. The handler covers only building and
  // snapshot, and filing comes after it.
  std::unique_ptr<Action> action;
  try {
    action = std::make_unique<Action>(manager);
    // A false result means Init found nothing to record, such as a list holding only null entries.
    // The action is destroyed here and File is never reached, so neither list changes.
    if (!action->Init(std::forward<Args>(args)...)) return;
  } catch (const std::bad_alloc&) {
    return;  // the edit goes ahead without a record
  }
  manager.File(mode, std::move(action));
}

// Files a record made by a builder of a library above the model.
template <class Build>
void RecordBuilt(CUndoManager& manager, UndoMode mode, CUndoActionBuilder* builder, Build build) {
  // Without a builder the callable never runs. Whatever it would have moved out of its captures
  // then stays in the recorder's own locals or parameters and is destroyed when the recorder
  // returns.
  if (builder == nullptr) return;
  std::unique_ptr<CUndoAction> action;
  try {
    // The callable runs here, at most once and before this function returns. That is why the
    // recorders may capture everything by reference and move captured vectors into the builder.
    action = build(*builder);
  } catch (const std::bad_alloc&) {
    return;
  }
  // A builder may answer with null, which counts as nothing to record.
  if (action) manager.File(mode, std::move(action));
}

std::vector<CRect> TakeRects(std::vector<CRect>& rects) {
  // A moved-from vector is valid but its contents are unspecified, so the clear that follows is
  // what guarantees the caller an empty list.
  std::vector<CRect> taken = std::move(rects);
  rects.clear();
  return taken;
}

// Lists the current form's header and footer, which the insert and delete records must leave out.
// Without a view or a form the list is empty. A null entry does no harm, because Init skips null
// objects before it compares with the bands.
std::vector<const CBasicObj*> BandsOf(const CViewServices* view) {
  const CWorkForm* form = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  if (form == nullptr) return {};
  return {form->GetHeader(), form->GetFooter()};
}

// Builds and files a record that takes removed objects over (the sheet's
// bands, or SWithoutBands); hands back what it did not keep, everything when
// nothing was recorded.
template <class Bands>
std::vector<std::unique_ptr<CBasicObj>> RecordTaken(CUndoManager& manager, UndoMode mode,
                                                    std::vector<std::unique_ptr<CBasicObj>> objects,
                                                    const Bands& bands, std::vector<int> places) {
  if (objects.empty()) return objects;
  std::unique_ptr<CUndoInsertDeleteAction> action;
  try {
    action = std::make_unique<CUndoInsertDeleteAction>(manager);
    // Init keeps what it records and leaves the rest (the bands) in the list.
    if (!action->Init(objects, bands, std::move(places))) return objects;
  } catch (const std::bad_alloc&) {
    return objects;
  }
  // The record now owns what it took. With three objects of which one is a band, Init keeps two
  // and leaves the band in the list, so the caller gets one back. With SWithoutBands the list
  // comes back empty after a successful Init.
  manager.File(mode, std::move(action));
  return objects;
}
}  // namespace

// ---- objects and pages ----

void CUndoManager::RecordPositions(UndoMode mode, const std::vector<CBasicObj*>& objects, std::vector<CSize>& offsets) {
  if (objects.empty()) {
    offsets.clear();  // taken over whether or not a record is made
    return;
  }
  // Init pairs objects and offsets by index up to the shorter list, so three objects with two
  // offsets give two entries. It clears the caller's offsets itself, even when it ends up
  // reporting nothing to record.
  Record<CUndoPositionsAction>(*this, mode, objects, offsets);
}

void CUndoManager::RecordMove(UndoMode mode, const std::vector<CBasicObj*>& objects, int dx, int dy, int fromPage,
                              int toPage) {
  // A move onto another page is worth recording even without an offset.
  if (objects.empty() || (dx == 0 && dy == 0 && fromPage == toPage)) return;
  // The offset is the one Execute will apply, not the one the edit made: Execute files -dx, -dy
  // and then moves by dx, dy. Objects just shifted 10 to the right are therefore recorded with dx
  // = -10. The pages, in contrast, keep their order in both directions, and the record's direction
  // picks which of them is the target.
  Record<CUndoMoveAction>(*this, mode, objects, dx, dy, fromPage, toPage);
}

void CUndoManager::RecordInsertDelete(UndoMode mode, const std::vector<CBasicObj*>& objects) {
  if (objects.empty()) return;
  // For objects that are in the document: the record keeps plain pointers, and executing it takes
  // the objects out. Bands are filtered in Init, so a list of nothing but bands files no record.
  Record<CUndoInsertDeleteAction>(*this, mode, objects, BandsOf(m_pOwner));
}

// For objects already out of the document, whose ownership passes to the record. The places count
// only if there is one per object; otherwise executing the record adds the objects without them.
// The caller owns whatever is returned and must put it somewhere or let it go.
std::vector<std::unique_ptr<CBasicObj>> CUndoManager::RecordInsertDelete(
    UndoMode mode, std::vector<std::unique_ptr<CBasicObj>> objects, std::vector<int> places) {
  return RecordTaken(*this, mode, std::move(objects), BandsOf(m_pOwner), std::move(places));
}

void CUndoManager::RecordInsertDeleteWithoutBands(UndoMode mode, const std::vector<CBasicObj*>& objects) {
  if (objects.empty()) return;
  // Init copies this list as it stands, with no filter for null entries or bands, so the caller
  // must pass neither. CUndoInsertDeleteAction::Execute meets this by passing a record's own
  // objects.
  Record<CUndoInsertDeleteAction>(*this, mode, objects, SWithoutBands{});
}

std::vector<std::unique_ptr<CBasicObj>> CUndoManager::RecordInsertDeleteWithoutBands(
    UndoMode mode, std::vector<std::unique_ptr<CBasicObj>> objects, std::vector<int> places) {
  // This Init reserves its room before it moves the first pointer, so running out of memory there
  // hands the complete list back instead of a part of it.
  return RecordTaken(*this, mode, std::move(objects), SWithoutBands{}, std::move(places));
}

void CUndoManager::RecordResize(UndoMode mode, const std::vector<CBasicObj*>& objects, int handle, int dx, int dy,
                                int inlineFlag) {
  // The offset belongs to the dragged handle, and Execute adds it to the handle's position at that
  // time. As with a move, it is the offset to apply, so a drag by 15 is recorded as -15.
  if (objects.empty() || (dx == 0 && dy == 0)) return;
  Record<CUndoResizeAction>(*this, mode, objects, handle, dx, dy, inlineFlag);
}

void CUndoManager::RecordAttributes(UndoMode mode, const std::vector<CBasicObj*>& objects) {
  if (objects.empty()) return;
  // Init clones each object as it is now, so this must be called before the attributes change.
  // Objects that yield no clone are left out of the record.
  Record<CUndoAttributesAction>(*this, mode, objects);
}

void CUndoManager::RecordLayerOrder(UndoMode mode, const std::vector<CBasicObj*>& objects,
                                    const std::vector<CBasicObj*>& before, const std::vector<CBasicObj*>& after) {
  // Only the list of objects is tested; the two orders go to the record as they come.
  if (objects.empty()) return;
  Record<CUndoLayerOrderAction>(*this, mode, objects, before, after);
}

void CUndoManager::RecordPageInsertDelete(UndoMode mode, CTablePage* page, int index) {
  if (page == nullptr) return;
  Record<CUndoPageInsertDeleteAction>(*this, mode, page, index);
}

// The page is handed over for good. Unlike RecordInsertDelete this returns nothing, so if memory
// runs out before the record exists, the page is destroyed with the parameter.
void CUndoManager::RecordPageInsertDelete(UndoMode mode, std::unique_ptr<CTablePage> page, int index) {
  if (!page) return;
  Record<CUndoPageInsertDeleteAction>(*this, mode, std::move(page), index);
}

void CUndoManager::RecordGroup(UndoMode mode, CBasicObj* group, const std::vector<CBasicObj*>& members) {
  if (group == nullptr) return;
  Record<CUndoGroupAction>(*this, mode, group, members);
}

void CUndoManager::RecordGroup(UndoMode mode, std::unique_ptr<CBasicObj> group,
                               const std::vector<CBasicObj*>& members) {
  if (!group) return;
  // The group passes to the record in the same way, while the members are only named by pointer.
  // An empty member list does not stop the record.
  Record<CUndoGroupAction>(*this, mode, std::move(group), members);
}

void CUndoManager::RecordHeaderFooter(UndoMode mode, CBasicObj* band, int header) {
  if (band == nullptr) return;
  Record<CUndoHeaderFooterAction>(*this, mode, band, header);
}

void CUndoManager::RecordHeaderFooter(UndoMode mode, std::unique_ptr<CBasicObj> band, int header) {
  if (!band) return;
  Record<CUndoHeaderFooterAction>(*this, mode, std::move(band), header);
}

// There is nothing to guard: Init gets no arguments.
void CUndoManager::RecordPageSetup(UndoMode mode) { Record<CUndoPageSetupAction>(*this, mode); }

void CUndoManager::RecordLock(UndoMode mode, const std::vector<CBasicObj*>& objects) {
  if (objects.empty()) return;
  // Init reads each object's lock and no-print flag now, so the call has to come before either is
  // changed, as it does in CUndoLockAction::Execute.
  Record<CUndoLockAction>(*this, mode, objects);
}

void CUndoManager::RecordWrapMode(UndoMode mode, CBasicObj* obj) {
  // An object with a parent gets no record; only one that stands on its own does.
  if (obj == nullptr || obj->GetParent() != nullptr) return;
  Record<CUndoWrapModeAction>(*this, mode, obj);
}

void CUndoManager::RecordSameSize(UndoMode mode, const std::vector<CBasicObj*>& objects) {
  if (objects.empty()) return;
  // The record keeps the rectangles found at this moment, so it must be filed before the objects
  // are resized.
  Record<CUndoSameSizeAction>(*this, mode, objects);
}

// ---- tables ----

void CUndoManager::RecordRowHeight(UndoMode mode, int row, int delta) {
  // The table is not an argument: the manager must have one selected, and the builder receives the
  // manager along with the row and the delta.
  if (SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& b) { return b.BuildRowHeight(*this, row, delta); });
}

void CUndoManager::RecordColWidth(UndoMode mode, int col, int delta) {
  if (SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& b) { return b.BuildColWidth(*this, col, delta); });
}

// Here the rectangle before comes first, while RecordSplitCells takes the one after first. Both
// have the same type, so the compiler won't notice a swap.
void CUndoManager::RecordMergeCells(UndoMode mode, int merged, CBasicObj* cell, const CRect& before, const CRect& after,
                                    const std::vector<CBasicObj*>& cells) {
  if (cells.empty() || SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(),
              [&](CUndoActionBuilder& b) { return b.BuildMergeCells(*this, merged, cell, before, after, cells); });
}

void CUndoManager::RecordMergeLine(UndoMode mode, int horizontal, int joined, int offset, CBasicObj* first,
                                   CBasicObj* second) {
  // No selected table is required and neither object is tested for null; only a missing builder, a
  // null result or lack of memory prevents the record.
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& b) {
    return b.BuildMergeLine(*this, horizontal, joined, offset, first, second);
  });
}

void CUndoManager::RecordSplitCells(UndoMode mode, int split, CBasicObj* cell, const CRect& after, const CRect& before,
                                    const std::vector<CBasicObj*>& cells) {
  if (cells.empty() || SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(),
              [&](CUndoActionBuilder& b) { return b.BuildSplitCells(*this, split, cell, after, before, cells); });
}

void CUndoManager::RecordInsertRowCol(UndoMode mode, int inserted, const std::vector<CBasicObj*>& cells,
                                      std::vector<CRect>& before, std::vector<CRect>& after,
                                      const std::vector<CBasicObj*>& newCells) {
  // Taken before the table is checked, so the caller's two lists are empty on return even when no
  // record is made. The next two recorders keep the same order.
  std::vector<CRect> b = TakeRects(before), a = TakeRects(after);
  if (SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& builder) {
    return builder.BuildInsertRowCol(*this, inserted, cells, std::move(b), std::move(a), newCells);
  });
}

void CUndoManager::RecordDeleteRowCol(UndoMode mode, int deleted, const std::vector<CBasicObj*>& cells,
                                      std::vector<CRect>& before, std::vector<CRect>& after,
                                      const std::vector<CBasicObj*>& removedCells) {
  std::vector<CRect> b = TakeRects(before), a = TakeRects(after);
  if (SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& builder) {
    return builder.BuildDeleteRowCol(*this, deleted, cells, std::move(b), std::move(a), removedCells);
  });
}

void CUndoManager::RecordTableLayout(UndoMode mode, int changed, const std::vector<CBasicObj*>& cells,
                                     std::vector<CRect>& before, std::vector<CRect>& after) {
  std::vector<CRect> b = TakeRects(before), a = TakeRects(after);
  if (SelectedTable() == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& builder) {
    return builder.BuildTableLayout(*this, changed, cells, std::move(b), std::move(a));
  });
}

void CUndoManager::RecordSplitLine(UndoMode mode, CBasicObj* table, CBasicObj* newTable, CBasicObj* currentCell,
                                   const std::vector<CBasicObj*>& cellsBefore, std::vector<CRect>& rectsBefore,
                                   const std::vector<CBasicObj*>& cellsAfter, std::vector<CRect>& rectsAfter,
                                   const std::vector<CBasicObj*>& newCells, std::vector<CRect>& newRects) {
  // All three rectangle lists are emptied for the caller, whatever happens next. The table comes
  // as an argument, so the selection is not consulted.
  std::vector<CRect> rb = TakeRects(rectsBefore), ra = TakeRects(rectsAfter), rn = TakeRects(newRects);
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& builder) {
    return builder.BuildSplitLine(*this, table, newTable, currentCell, cellsBefore, std::move(rb), cellsAfter,
                                  std::move(ra), newCells, std::move(rn));
  });
}

void CUndoManager::RecordTableFormat(UndoMode mode, CBasicObj* table) {
  if (table == nullptr) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& b) { return b.BuildTableFormat(*this, table); });
}

void CUndoManager::RecordCellMove(UndoMode mode, CBasicObj* source, CBasicObj* target) {
  // Both ends must be table cells; a move between a cell and any other object is not recorded
  // here.
  if (source == nullptr || target == nullptr || !source->IsTableCell() || !target->IsTableCell()) return;
  RecordBuilt(*this, mode, TableBuilder(),
              [&](CUndoActionBuilder& b) { return b.BuildCellMove(*this, source, target); });
}

void CUndoManager::RecordCellContents(UndoMode mode, const std::vector<CBasicObj*>& cells,
                                      std::vector<std::unique_ptr<CBasicObj>> copies, int notify) {
  // The two lists are tested only for being empty, not for equal length. Copies that no record
  // takes over are destroyed on return.
  if (cells.empty() || copies.empty()) return;
  RecordBuilt(*this, mode, TableBuilder(), [&](CUndoActionBuilder& b) {
    return b.BuildCellContents(*this, cells, std::move(copies), notify);
  });
}

// ---- text ----

void CUndoManager::RecordTextObj(UndoMode mode, CBasicObj* textObj) {
  // Only a text object; the body text is recorded by linear index, never by object.
  const IColumnText* text = AsColumnText(textObj);
  // Passing takes both a successful cast and a chain id of exactly -1.
  if (text == nullptr || text->GetChainId() != -1) return;
  RecordBuilt(*this, mode, TextBuilder(), [&](CUndoActionBuilder& b) { return b.BuildTextObj(*this, textObj); });
}

void CUndoManager::RecordTextDrag(UndoMode mode, int start, int end, int destination) {
  RecordBuilt(*this, mode, TextBuilder(),
              [&](CUndoActionBuilder& b) { return b.BuildTextDrag(*this, start, end, destination); });
}

void CUndoManager::RecordTextEdit(UndoMode mode, int start, int end, int insertAt,
                                  std::vector<std::unique_ptr<CBasicObj>> runs) {
  // Nothing to record means an empty range and no runs. Positions 5 and 5 with one run are
  // recorded, and so are 5 and 9 without runs.
  if (start == end && runs.empty()) return;
  RecordBuilt(*this, mode, TextBuilder(), [&](CUndoActionBuilder& b) {
    return b.BuildTextEdit(*this, start, end, insertAt, std::move(runs));
  });
}

void CUndoManager::RecordCharFormat(UndoMode mode, int first, int second) {
  // A position of -1 stands for none. Equal positions enclose no characters, so 7 and 7 end here,
  // whereas RecordParaFormat lets the same pair through. The order is not checked: 9 and 4 reach
  // the builder as given.
  if (first == -1 || second == -1 || first == second) return;
  RecordBuilt(*this, mode, TextBuilder(),
              [&](CUndoActionBuilder& b) { return b.BuildCharFormat(*this, first, second); });
}

void CUndoManager::RecordParaFormat(UndoMode mode, int first, int second) {
  if (first == -1 || second == -1) return;
  RecordBuilt(*this, mode, TextBuilder(),
              [&](CUndoActionBuilder& b) { return b.BuildParaFormat(*this, first, second); });
}

void CUndoManager::RecordFollowText(UndoMode mode, CBasicObj* obj, int index, const CRect& rect, int inlineFlag,
                                    int pageIndex) {
  // Only the object is tested; index, rectangle and page index reach the builder unchecked.
  if (obj == nullptr) return;
  RecordBuilt(*this, mode, TextBuilder(), [&](CUndoActionBuilder& b) {
    return b.BuildFollowText(*this, obj, index, rect, inlineFlag, pageIndex);
  });
}
