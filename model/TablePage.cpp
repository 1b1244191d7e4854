#include "model/TablePage.h"

#include "model/TableObject.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CTablePage, CBasicObj, 2002)

namespace {
void WriteObjectList(CArchive& ar, const std::vector<const CBasicObj*>& objects) {
  ar.WriteCount(objects.size());
  for (const CBasicObj* obj : objects) ar.WriteObject(obj);
}

// Object lists never hold null entries: a null element is skipped.
void ReadObjectList(CArchive& ar, std::vector<std::unique_ptr<CBasicObj>>& into, int aboveText) {
  const size_t count = ar.ReadCount(2);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CBasicObj> obj = ar.ReadOwned<CBasicObj>();
    if (!obj) continue;
    if (aboveText == 1) obj->SetAboveText();
    if (aboveText == 0) obj->SetBelowText();
    into.push_back(std::move(obj));
  }
}
}  // namespace

CTablePage::CTablePage(CVexelData*, const CRect& rect) : CBasicObj(rect) {}

CTablePage::~CTablePage() {
  m_objects.clear();
  m_columns.clear();
  m_pPageNumberFrame.reset();
}

void CTablePage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    WriteObjectArray(ar, m_columns);
    std::vector<const CBasicObj*> above, below;
    for (const auto& obj : m_objects) (obj->IsAboveText() ? above : below).push_back(obj.get());
    WriteObjectList(ar, above);
    WriteObjectList(ar, below);
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema < 2000 || schema > 2002) throw CArchiveException(CArchiveException::badSchema, "a page of an unknown schema");
  CBasicObj::Serialize(ar);
  std::vector<std::unique_ptr<CBasicObj>> objects;
  std::vector<std::unique_ptr<CBasicObj>> columns;
  if (schema == 2002) {
    ReadObjectArray(ar, columns);
    ReadObjectList(ar, objects, 1);
    ReadObjectList(ar, objects, 0);
  } else {
    ReadObjectList(ar, objects, -1);
    if (schema == 2001) ReadObjectArray(ar, columns);
  }
  m_objects = std::move(objects);
  m_columns.clear();
  for (auto& column : columns) {
    if (column) m_columns.push_back(std::move(column));
  }
}

std::unique_ptr<CBasicObj> CTablePage::Clone() const {
  auto copy = std::make_unique<CTablePage>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CTablePage::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* page = DynamicDowncast<CTablePage>(&source);
  if (page == nullptr) return;
  m_objects.clear();
  m_columns.clear();
  for (const auto& column : page->m_columns) AddColumn(column->Clone());
  for (const auto& obj : page->m_objects) AppendObject(obj->Clone());
}

void CTablePage::AdoptObject(CBasicObj& obj) {
  obj.SetPage(this);
  if (m_pWorkForm != nullptr) obj.SetPageIndex(m_pWorkForm->GetPageIndex(this));
}

void CTablePage::SetOwner(CWorkForm* workForm) {
  m_pWorkForm = workForm;
  const int index = workForm != nullptr ? workForm->GetPageIndex(this) : 0;
  m_nPageIndex = index;
  for (auto& obj : m_objects) {
    obj->SetPage(this);
    obj->SetPageIndex(index);
  }
  for (auto& column : m_columns) {
    column->SetPage(this);
    column->SetPageIndex(index);
  }
}

bool CTablePage::HoldsObject(const CBasicObj* obj) const {
  for (const auto& o : m_objects) {
    if (o.get() == obj) return true;
  }
  return false;
}

void CTablePage::AppendObject(std::unique_ptr<CBasicObj> obj) {
  if (!obj) return;
  AdoptObject(*obj);
  obj->SetParent(nullptr);
  m_objects.push_back(std::move(obj));
}

void CTablePage::AddColumn(std::unique_ptr<CBasicObj> column) {
  if (!column) return;
  AdoptObject(*column);
  m_columns.push_back(std::move(column));
}

int CTablePage::GetMaxTableNo() const {
  int highest = 0;
  for (const auto& obj : m_objects) {
    if (ITableObject* table = AsTable(obj.get())) highest = std::max(highest, table->GetTableNo());
  }
  return highest;
}

CBasicObj* CTablePage::FindTableByNo(int number) const {
  for (const auto& obj : m_objects) {
    ITableObject* table = AsTable(obj.get());
    if (table != nullptr && table->GetTableNo() == number) return obj.get();
  }
  return nullptr;
}
