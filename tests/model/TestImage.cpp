/*
 * Implements a small serialisable object for the tests: its base record plus one colour, which is
 * stored, cloned and drawn with it.
 */
#include "tests/model/TestImage.h"

#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CImage, CBasicObj, 2000)

int CImage::s_nLiving = 0;

void CImage::Serialize(CArchive& ar) {
  CBasicObj::Serialize(ar);
  if (ar.IsStoring())
    ar << uint32_t(m_crColor);
  else
    ar >> m_crColor;
}

std::unique_ptr<CBasicObj> CImage::Clone() const {
  auto copy = std::make_unique<CImage>();
  copy->CopyFrom(*this);
  return copy;
}

void CImage::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  // A source of another class passes on its base part only; the colour here stays as it was.
  if (const CImage* image = DynamicDowncast<CImage>(&source)) m_crColor = image->m_crColor;
}

void CImage::Draw(CViewServices* view, CDC* dc) {
  if (view != nullptr && dc != nullptr) dc->FillSolidRect(view->RectToPixels(GetRect()), m_crColor);
}
