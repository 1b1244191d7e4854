#pragma once
// The base of every document object: its rectangle in 0.1 mm, the layer and
// flags every object has, and its owned children.

#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Types.h"

class CTablePage;

class CBasicObj : public CObject {
  DECLARE_SERIAL(CBasicObj)
 public:
  CBasicObj() = default;
  explicit CBasicObj(const CRect& rect) : m_rect(rect) {}
  ~CBasicObj() override;
  CBasicObj(const CBasicObj&) = delete;
  CBasicObj& operator=(const CBasicObj&) = delete;

  // The record every object's record begins with: the rectangle as one
  // 16-byte block, the lock flag and the no-print flag.
  void Serialize(CArchive& ar) override;

  virtual void SetRect(int left, int top, int right, int bottom);
  virtual CRect GetRect() const { return m_rect; }
  virtual void SetRectDirect(int left, int top, int right, int bottom) { m_rect.SetRect(left, top, right, bottom); }

  virtual std::unique_ptr<CBasicObj> Clone() const;
  virtual void CopyFrom(const CBasicObj& source);

  virtual void SetAboveText() { m_bAboveText = 1; }
  virtual void SetBelowText() { m_bAboveText = 0; }
  virtual int IsAboveText() const { return m_bAboveText; }

  int GetLock() const { return m_nLock; }
  int GetNoPrint() const { return m_nNoPrint; }
  void SetNoPrint(int flag) { m_nNoPrint = flag; }

  CBasicObj* GetParent() const { return m_pParent; }
  void SetParent(CBasicObj* parent) { m_pParent = parent; }
  CTablePage* GetPage() const { return m_pPage; }
  void SetPage(CTablePage* page) { m_pPage = page; }
  int GetPageIndex() const { return m_nPageIndex; }
  void SetPageIndex(int index) { m_nPageIndex = index; }

  const std::vector<std::unique_ptr<CBasicObj>>& Children() const { return m_children; }

 protected:
  CRect m_rect;
  int m_bActive = 0;
  int m_bAboveText = 1;
  CBasicObj* m_pParent = nullptr;
  int m_nPageIndex = 0;
  CTablePage* m_pPage = nullptr;
  uint16_t m_nWrapType = 0;
  CRect m_wrapMargins{25, 0, 25, 0};
  int m_nLock = 0;
  int m_nNoPrint = 0;
  std::vector<CBasicObj*> m_childSelection;
  std::vector<std::unique_ptr<CBasicObj>> m_children;
};
