// Character and paragraph attributes of a cell: those of the embedded object
// being edited inside it when one is selected, else those of its text. The
// setters are refused on a locked cell.

#include "model/UndoMode.h"
#include "model/UndoRecorder.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"

// Apply(target) sets the value on the object, or on the text for null.
template <class Apply>
void CTableCell::ForwardAttribute(CViewServices* view, Apply apply) {
  // Asked before anything else, so a locked cell changes neither its text nor its embedded
  // objects, and nothing is recorded for undo.
  if (GetLock() != 0) return;
  const std::vector<CBasicObj*> selected = ChildSelection();
  // With no embedded object selected, null tells apply to use the cell's own text. Nothing is
  // recorded for undo on this path here.
  if (selected.empty()) {
    apply(nullptr);
    return;
  }
  // Only the first selected object is tested. When it is being edited it takes the value alone,
  // and the record below is not made here.
  if (selected.front()->IsActive() != 0) {
    apply(selected.front());
    return;
  }
  // The record is made before the loop, while the objects still hold their old values, and one
  // record covers the whole selection. Without a view or an undo manager the values are still
  // applied.
  CUndoRecorder* undo = view != nullptr ? view->GetUndoManager() : nullptr;
  if (undo != nullptr) undo->RecordAttributes(UndoMode::NewEdit, selected);
  for (CBasicObj* obj : selected) apply(obj);
}

// The qualified CTextObj call is needed: a plain call to Name would come back to this override and
// recurse without end. The value is passed on without a move, because the lambda may run once for
// each selected object and every run needs it whole.
#define VEXEL_CELL_FORWARDED_SETTER(Name, Type)                        \
  void CTableCell::Name(CViewServices* view, Type value) {             \
    ForwardAttribute(view, [&](CBasicObj* obj) {                       \
      if (obj != nullptr) {                                            \
        obj->Name(view, value);                                        \
      } else {                                                         \
        CTextObj::Name(view, value);                                   \
      }                                                                \
    });                                                                \
  }

#define VEXEL_CELL_FORWARDED_GETTER(Name, Type)                        \
  Type CTableCell::Name() const {                                      \
    const CBasicObj* obj = SelectedEmbedded();                         \
    return obj != nullptr ? obj->Name() : CTextObj::Name();            \
  }

VEXEL_CELL_FORWARDED_SETTER(SetFontWeight, int)
VEXEL_CELL_FORWARDED_SETTER(SetFontName, std::string)
VEXEL_CELL_FORWARDED_SETTER(SetMacro, std::string)
VEXEL_CELL_FORWARDED_SETTER(SetItalic, int)
VEXEL_CELL_FORWARDED_SETTER(SetFontColor, COLORREF)
VEXEL_CELL_FORWARDED_SETTER(SetUnderline, int)
VEXEL_CELL_FORWARDED_SETTER(SetScript, int)
VEXEL_CELL_FORWARDED_SETTER(SetAlignment, int)
VEXEL_CELL_FORWARDED_SETTER(SetTextEffect, int)
VEXEL_CELL_FORWARDED_SETTER(SetBackColor, COLORREF)
VEXEL_CELL_FORWARDED_SETTER(SetFontSize, int)

VEXEL_CELL_FORWARDED_GETTER(GetFontWeight, int)
VEXEL_CELL_FORWARDED_GETTER(GetFontName, std::string)
VEXEL_CELL_FORWARDED_GETTER(GetMacro, std::string)
VEXEL_CELL_FORWARDED_GETTER(GetItalic, int)
VEXEL_CELL_FORWARDED_GETTER(GetUnderline, int)
VEXEL_CELL_FORWARDED_GETTER(GetScript, int)
VEXEL_CELL_FORWARDED_GETTER(GetAlignment, int)
VEXEL_CELL_FORWARDED_GETTER(GetTextEffect, int)
VEXEL_CELL_FORWARDED_GETTER(GetBackColor, COLORREF)
VEXEL_CELL_FORWARDED_GETTER(GetFontSize, int)
VEXEL_CELL_FORWARDED_GETTER(GetFontHeight, int)
VEXEL_CELL_FORWARDED_GETTER(GetSelText, std::string)

CRect CTableCell::GetViewRect(CViewServices* view) {
  CBasicObj* obj = SelectedEmbedded();
  return obj != nullptr ? obj->GetViewRect(view) : CTextObj::GetViewRect(view);
}

void CTableCell::ApplyAttributeToAll(CViewServices* view, int id, const CAttribValue& value) {
  // Unlike the forwarded setters, this one does not look at the selected objects here; it hands
  // the call to the text base class.
  if (GetLock() != 0) return;
  CTextObj::ApplyAttributeToAll(view, id, value);
}
