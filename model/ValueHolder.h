#pragma once
// An object whose value other objects compute from (a table cell). The
// engines that put back its content wholesale (the text undo) tell it, so
// that what depends on it computes again; they sit below the tables and
// reach it only through this interface.

class CViewServices;

class IValueHolder {
 public:
  // The content was put back from a record: one user action of its own,
  // after which the dependents recompute.
  virtual void OnValueRestored(CViewServices* view) = 0;

 protected:
  ~IValueHolder() = default;
};
