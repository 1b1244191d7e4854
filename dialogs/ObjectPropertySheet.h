#pragma once
// An object's property sheet: the common sheet holding the pages chosen by id,
// each reading and writing the object through its attribute interface.

#include <memory>
#include <vector>

#include "dialogs/CellProSheet.h"
#include "dialogs/ObjAttribPage.h"
#include "model/DocumentUi.h"

class CObjectPropertySheet final : public IObjectPropertySheet {
 public:
  CObjectPropertySheet(const SObjectSheet& composition, CBasicObj& obj);

  bool DoModal() override;
  std::optional<ObjectPropertyPage> GetLastPage() const override;
  void ApplyLastPage(CViewServices* view) override;
  void ApplyEndMarks(CViewServices* view) override;

 private:
  struct SPage {
    ObjectPropertyPage id;
    std::unique_ptr<CObjAttribPage> page;
  };
  const SPage* LastPage() const;

  CCellProSheet m_sheet;
  CBasicObj& m_obj;
  std::vector<SPage> m_pages;
};
