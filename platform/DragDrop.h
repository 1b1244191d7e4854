#pragma once
// Drag and drop between windows and programs: a window registers a target
// that hears a drag entering, moving over and leaving it and takes the drop;
// a window starts a drag of data it offers by format. Private formats travel
// as their MIME types, as on the clipboard.

#include "platform/DataObject.h"
#include "platform/Types.h"

class CWnd;

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;

class CDropTarget {
 public:
  virtual ~CDropTarget() = default;
  // The effect the drop would have at the client point; keyState holds
  // MK_CONTROL and MK_SHIFT as held.
  virtual DWORD OnDragEnter(const CDataObject& data, DWORD keyState, CPoint pointPx) = 0;
  virtual DWORD OnDragOver(const CDataObject& data, DWORD keyState, CPoint pointPx) = 0;
  virtual void OnDragLeave() = 0;
  // True when the data was taken.
  virtual bool OnDrop(const CDataObject& data, DWORD effect, CPoint pointPx) = 0;
};

// The window's drops go to the target from now on, none after null; false
// for a window not created yet. The target must outlive the registration.
bool RegisterDropTarget(CWnd& wnd, CDropTarget* target);

// Runs a drag of the data out of the window until it is dropped or
// cancelled: the effect the drop took, DROPEFFECT_NONE when none.
DWORD DoDragDrop(CWnd& source, const CDataSource& data, DWORD allowedEffects);
