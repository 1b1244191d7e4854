/*
 * Keeps an embedded object with its item on the page: stores and loads the pair, copies them and
 * draws the item's cached picture. SetItem is the one place that attaches an item, so loading and
 * cloning both end with the item pointing back at this object. Double-clicking, activating and
 * asking for the object's own properties all end in the same message.
 */
#include "graphics/OleObj.h"

#include "graphics/OleItem.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(COleObj, CBasicObj, COleObj::kSchema)

namespace {
constexpr UINT kPropertiesCommand = 33158;
constexpr int IDS_LINKS = 41569;
constexpr int IDS_OBJECT_PROPERTIES = 41539;
constexpr int IDS_NO_SERVER = 42090;  // 本机没有可以编辑此对象的程序。
}  // namespace

COleObj::COleObj() = default;

COleObj::COleObj(CVexelData*, const CRect& rect) : CBasicObj(rect) {}

COleObj::~COleObj() = default;

void COleObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    ar << int32_t(m_sizeExtent.cx) << int32_t(m_sizeExtent.cy);
    ar.WriteObject(m_pItem.get());
    WriteWrapBlock(ar);
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema != kOldSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "an embedded object of an unknown schema");
  CBasicObj::Serialize(ar);
  int32_t cx = 0, cy = 0;
  ar >> cx >> cy;
  m_sizeExtent = CSize(cx, cy);
  // Both layouts keep the item with the object itself: it has no other container.
  SetItem(ar.ReadOwned<COleItem>());
  // A record of the old schema ends with the item; reading a wrap block there would consume the
  // data that follows.
  if (schema == kSchema) ReadWrapBlock(ar);
}

void COleObj::SetItem(std::unique_ptr<COleItem> item) {
  // Replacing the item destroys the previous one, so a pointer got earlier from GetItem is no
  // longer valid. A null item simply leaves the object without one.
  m_pItem = std::move(item);
  if (m_pItem) m_pItem->SetOwner(this);
}

std::unique_ptr<CBasicObj> COleObj::Clone() const {
  auto copy = std::make_unique<COleObj>(nullptr, m_rect);
  // The item is cloned with its storage rather than shared, because each object owns its item
  // alone. An item that cannot be cloned makes the whole copy fail instead of giving one without
  // its picture.
  if (m_pItem) {
    std::unique_ptr<COleItem> item = m_pItem->CloneFor(copy.get());
    if (!item) throw CArchiveException(CArchiveException::generic, "an embedded object that cannot be copied");
    copy->SetItem(std::move(item));
  }
  copy->CBasicObj::CopyFrom(*this);
  copy->m_sizeExtent = m_sizeExtent;
  return copy;
}

void COleObj::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  // No-print objects are left out of the preview as well as the printout, and this return skips
  // the base drawing too; on screen they still show.
  if ((view->IsPrintPreview() || dc->IsPrinting()) && IsNoPrint()) return;
  const CRect px = view->RectToPixels(m_rect);
  if (m_pItem) {
    m_pItem->Draw(*dc, px);
  } else {
    // An empty presentation draws the placeholder box, so an object without an item looks like one
    // whose picture could not be read.
    COlePresentation().Draw(*dc, px);
  }
  CBasicObj::Draw(view, dc);
}

void COleObj::OnLButtonDblClk(CViewServices* view, UINT, CPoint) { DoVerbActivate(view); }

void COleObj::AddMenuItems(CMenuData& menu) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kLinksCommand, LoadStringRes(IDS_LINKS), MF_STRING | MF_GRAYED, {}});
  menu.push_back(CMenuItem{kVerbCommand, {}, MF_STRING | MF_GRAYED, {}});
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(IDS_OBJECT_PROPERTIES) + "(&O)...", MF_STRING, {}});
}

void COleObj::ShowOleProperties() { TellNoServer(); }

void COleObj::DoVerbActivate(CViewServices*) { TellNoServer(); }

std::string COleObj::NoServerMessage() { return LoadStringRes(IDS_NO_SERVER); }

void COleObj::TellNoServer() { AfxMessageBox(NoServerMessage(), MB_OK | MB_ICONINFORMATION); }
