#include "model/BasicObj.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CBasicObj, CObject, 2000)

CBasicObj::~CBasicObj() {
  m_childSelection.clear();
  while (!m_children.empty()) m_children.pop_back();  // last first
}

void CBasicObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_rect << int32_t(m_nLock) << int32_t(m_nNoPrint);
  } else {
    ar >> m_rect >> m_nLock >> m_nNoPrint;
  }
}

void CBasicObj::SetRect(int left, int top, int right, int bottom) {
  m_rect.SetRect(left, top, right, bottom);
  m_rect.NormalizeRect();
}

std::unique_ptr<CBasicObj> CBasicObj::Clone() const {
  auto copy = std::make_unique<CBasicObj>(m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CBasicObj::CopyFrom(const CBasicObj& source) {
  m_rect = source.m_rect;
  m_nLock = source.m_nLock;
  m_nNoPrint = source.m_nNoPrint;
  m_nWrapType = source.m_nWrapType;
  m_wrapMargins = source.m_wrapMargins;
  m_bAboveText = source.m_bAboveText;
}
