#pragma once
// An embedded object on a page (a spreadsheet, a drawing, any server's
// document) with its client item. No server exists here: the object keeps
// its item as stored, draws the picture cached in it and sizes itself from
// that picture; every request that needs a server (editing, opening, links,
// the object's own properties, inserting one) tells the user so and changes
// nothing.

#include <memory>
#include <string>

#include "model/BasicObj.h"

class COleItem;
class CVexelData;

class COleObj : public CBasicObj {
  DECLARE_SERIAL(COleObj)
 public:
  static constexpr int kSchema = 2001;
  static constexpr int kOldSchema = 2000;
  static constexpr UINT kLinksCommand = 57857;
  static constexpr UINT kVerbCommand = 57872;

  COleObj();
  COleObj(CVexelData* document, const CRect& rect);
  ~COleObj() override;

  // Always the newer record, with the wrap block; the older loads with the
  // wrap defaults. Another schema is refused.
  void Serialize(CArchive& ar) override;
  // A copy with its own item, owned by the copy.
  std::unique_ptr<CBasicObj> Clone() const override;
  void Draw(CViewServices* view, CDC* dc) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // The server's items are there, greyed: nothing can serve them.
  void AddMenuItems(CMenuData& menu) override;

  // The object-properties dialog of the server: the no-server message.
  virtual void ShowOleProperties();
  // Verb 0, or -2 with Ctrl: the no-server message, and nothing runs.
  virtual void DoVerbActivate(CViewServices* view);

  COleItem* GetItem() const { return m_pItem.get(); }
  // Takes the item and becomes its owner.
  void SetItem(std::unique_ptr<COleItem> item);
  // In HIMETRIC, as last taken from the item.
  CSize GetExtent() const { return m_sizeExtent; }
  void SetExtent(CSize extent) { m_sizeExtent = extent; }

  // What the user is told when an object would need its server.
  static std::string NoServerMessage();
  static void TellNoServer();

 private:
  std::unique_ptr<COleItem> m_pItem;
  CSize m_sizeExtent;
};
