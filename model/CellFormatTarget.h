#pragma once
// What a number format needs of the cell it formats. Table cells live in a
// library above the model and implement this beside their text object.

#include <string>

#include "platform/Types.h"

class CViewServices;

class ICellFormatTarget {
 public:
  virtual std::string GetFormulaText() const = 0;
  // The whole text as a plain string.
  virtual std::string GetWholeText() const = 0;
  // Replaces the whole text, keeping the first run's character format. The
  // value dependents read stays the same, so nothing is recomputed.
  virtual void ReplaceWholeText(CViewServices* view, const std::string& text) = 0;
  // Insert in the caret format.
  virtual void InsertAtStart(CViewServices* view, const std::string& text) = 0;
  virtual void InsertAtEnd(CViewServices* view, const std::string& text) = 0;
  virtual COLORREF GetTextColor() const = 0;
  virtual void SetTextColor(CViewServices* view, COLORREF color) = 0;
  virtual void SetTextAlignment(CViewServices* view, int alignment) = 0;
  virtual int GetTextRowCount() const = 0;

 protected:
  ~ICellFormatTarget() = default;
};
