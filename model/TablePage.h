#pragma once
// One page of a work sheet: its objects in stacking order (first is bottom-most)
// in two layers, above and below the body text, and its column text objects.

#include <memory>
#include <vector>

#include "model/BasicObj.h"

class CWorkForm;
class CVexelData;

class CTablePage : public CBasicObj {
  DECLARE_SERIAL(CTablePage)
 public:
  CTablePage() = default;
  CTablePage(CVexelData* document, const CRect& rect);
  ~CTablePage() override;

  // Schemas 2000 (one object list), 2001 (and the columns) and 2002 (columns,
  // then the above-text and the below-text objects as two lists).
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  CWorkForm* GetWorkForm() const { return m_pWorkForm; }
  // Makes the page belong to the work form and gives every object and column
  // this page and its index there.
  void SetOwner(CWorkForm* workForm);

  const std::vector<std::unique_ptr<CBasicObj>>& Objects() const { return m_objects; }
  const std::vector<std::unique_ptr<CBasicObj>>& Columns() const { return m_columns; }
  bool HoldsObject(const CBasicObj* obj) const;
  // Appends without the view's side effects; the caller has checked the object.
  void AppendObject(std::unique_ptr<CBasicObj> obj);
  void AddColumn(std::unique_ptr<CBasicObj> column);

  int GetMaxTableNo() const;
  CBasicObj* FindTableByNo(int number) const;

 private:
  void AdoptObject(CBasicObj& obj);

  std::vector<std::unique_ptr<CBasicObj>> m_objects;
  std::unique_ptr<CBasicObj> m_pPageNumberFrame;
  CWorkForm* m_pWorkForm = nullptr;
  std::vector<std::unique_ptr<CBasicObj>> m_columns;
};
