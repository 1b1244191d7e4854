#pragma once
// What the page and the work sheet need of a column text object, a link of
// the sheet's body-text chain. The text engine lives above the model: its
// text object implements this beside CBasicObj, and the engine's column
// factory is one of the upper services (model/UpperServices.h).

#include <memory>
#include <vector>

#include "model/BasicObj.h"
#include "platform/Types.h"

class CVexelData;
class CViewServices;

class IColumnText {
 public:
  // -1 for free text; 0 and up for the links of the body text.
  virtual int GetChainId() const = 0;
  virtual void SetChainId(int id) = 0;
  // Whether the column holds any row.
  virtual bool HoldsRows() const = 0;
  virtual void DeleteAllRows() = 0;
  // The runs that carry at least one revision mark.
  virtual int CountRevisedRuns() const = 0;
  // Set by the page when a new layout changed the column's size.
  virtual bool IsColumnChanged() const = 0;
  virtual void SetColumnChanged(bool changed) = 0;
  // Must be laid out again before it is shown.
  virtual bool IsDirty() const = 0;
  virtual void SetDirty(bool dirty) = 0;
  virtual void GetRuledLines(int& on, COLORREF& color) const = 0;
  virtual void SetRuledLines(int on, COLORREF color) = 0;
  // In-place active with the caret at the text's start.
  virtual void PrepareAsColumn(CViewServices* view) = 0;
  // Rows pushed out of the previous link, last row first.
  virtual void AddPushedRows(std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst) = 0;
  virtual void ReflowColumn(CViewServices* view, int startRow, bool flowOn) = 0;

 protected:
  ~IColumnText() = default;
};

inline IColumnText* AsColumnText(CBasicObj* obj) { return obj != nullptr ? obj->ColumnTextInterface() : nullptr; }
inline const IColumnText* AsColumnText(const CBasicObj* obj) {
  return obj != nullptr ? obj->ColumnTextInterface() : nullptr;
}

// Makes the body-text columns of new pages.
class IColumnTextFactory {
 public:
  // An empty column text object with that rectangle (0.1 mm, page coordinates).
  virtual std::unique_ptr<CBasicObj> MakeColumnText(CVexelData* document, const CRect& rect) = 0;

 protected:
  ~IColumnTextFactory() = default;
};
