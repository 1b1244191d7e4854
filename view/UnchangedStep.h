#pragma once
// Dialogs that change objects as they run record their undo step before they
// open; a dialog that ends having changed nothing must leave no step behind.

#include <functional>
#include <vector>

class CBasicObj;
class CUndoManager;

// Runs the edit, which files its own step; when the objects come out byte for
// byte as they went in, that step is taken off the undo list again.
void RunDroppingUnchangedStep(CUndoManager& undo, const std::vector<CBasicObj*>& objects,
                              const std::function<void()>& edit);
