#pragma once
// A group: one document object that owns several others as its children, so
// that they are selected, moved, resized, drawn, copied and stored as one.
// The children keep their own classes and drawing and lie relative to the
// group's top-left corner; the group keeps a scale that follows resizing.
//
// The children are not scaled when the group is: its extent is theirs times
// the scale, but each child draws as it is, as documents made elsewhere
// expect.

#include <memory>
#include <vector>

#include "model/BasicObj.h"

class CVexelData;

class CGroupObj : public CBasicObj {
  DECLARE_SERIAL(CGroupObj)
 public:
  static constexpr int kSchema = 2002;
  // Without the scale.
  static constexpr int kWrapSchema = 2001;
  // Without the wrap block either. Older records hold the children in page
  // coordinates.
  static constexpr int kOldestSchema = 2000;
  static constexpr float kFullScale = 100.0f;

  CGroupObj() = default;
  CGroupObj(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CGroupObj() override;

  void Serialize(CArchive& ar) override;
  // A user's copy: each child is cloned as itself, so a guarded seal asks
  // its usage password and is left out when refused.
  std::unique_ptr<CBasicObj> Clone() const override;
  std::unique_ptr<CBasicObj> CloneSnapshot() const override;
  // The base part, a snapshot of each child, the source's rectangle and
  // scale: restoring a group loses none of its children.
  void CopyFrom(const CBasicObj& source) override;

  // The left-top corner and the children's extent times the scale.
  CRect GetBoundRect() const override;
  // Keeps the proportions and scales by the change of width; refused while
  // locked or under any protection.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  // Each child in order, in the group's coordinates.
  void Draw(CViewServices* view, CDC* dc) override;
  void AddMenuItems(CMenuData& menu) override;

  // Takes the child as it is: its rectangle must already be relative to the
  // group. The child is unlocked and the group grows around it.
  bool AddChild(std::unique_ptr<CBasicObj> child, int unused = 0) override;
  CPoint ChildOrigin() const override { return m_rect.TopLeft(); }
  // Takes the objects in order (placed on the page), grows around them and
  // makes their rectangles relative to the group. False for an empty list.
  virtual bool AddObjects(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>> objects, int unused = 0);

  float GetScale() const { return m_fScale; }

 private:
  using ChildCopier = std::unique_ptr<CBasicObj> (CBasicObj::*)() const;
  std::unique_ptr<CBasicObj> CloneWith(ChildCopier copyChild) const;
  void CopyWith(const CBasicObj& source, ChildCopier copyChild);
  // Appends the child, unlocked, with the group as its parent.
  void Adopt(std::unique_ptr<CBasicObj> child);
  // Page coordinates become the group's: every child moves by the group's
  // top-left corner.
  void MoveChildrenToTheGroup();
  // Right and bottom from the extent, as GetBoundRect computes them.
  void UpdateExtent() { m_rect = GetBoundRect(); }

  // A percentage.
  float m_fScale = kFullScale;
};
