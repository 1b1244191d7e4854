#pragma once
// The header or footer band of a work sheet: a text box that every page
// shows, placed from the sheet's page setup rather than by the user, with
// its own drawing objects (pictures, lines, shapes) embedded as children
// whose rectangles are relative to the band's top-left corner.

#include <memory>

#include "model/HeadFootBand.h"
#include "model/InnerSelectTool.h"
#include "text/TextFrame.h"

class CWorkForm;

class CPageHeadFoot : public CTextFrame, public IHeadFootBand {
  DECLARE_SERIAL(CPageHeadFoot)
 public:
  // Where a band without rows ends: 60 from its line.
  static constexpr int kEmptyBandHeight = 60;
  // How far a header reaches below the header line.
  static constexpr int kHeaderBelowLine = 10;

  CPageHeadFoot();
  CPageHeadFoot(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CPageHeadFoot() override;

  // The text box in its layout without wrap data, the children, the kind.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The text box, the kind and a clone of every child.
  void CopyFrom(const CBasicObj& source) override;

  // Spans the sheet's print rectangle; a header grows upwards from the
  // header line, a footer downwards from the footer line. Nothing without a
  // sheet.
  void UpdateRect(CViewServices* view);
  void UpdateRect(const CWorkForm& sheet);

  // Placed anew first; then the box and, relative to the band, its
  // children from the last to the first with the trackers of the selected.
  void Draw(CViewServices* view, CDC* dc) override;
  // A dotted frame around the band while it is being edited; no handles.
  void DrawTracker(CViewServices* view, CDC* dc, int state, int small) override;
  // The band is placed, not dragged.
  void DrawMoveFeedback(int, int, CViewServices*) override {}
  // The text object's items, then the text box's properties.
  void AddMenuItems(CMenuData& menu) override;

  // The text box's end of editing, then no child stays selected and the
  // inner tool goes.
  void EndEdit(CViewServices* view) override;
  // Activating makes the inner tool, deactivating deletes it.
  void SetActive(CViewServices* view, int flag) override;
  CInnerSelectTool* GetInnerTool() const { return m_pInnerTool.get(); }

  // ---- in-place editing ----
  // Without embedded objects the text takes the mouse; with them the inner
  // tool does, relative to the band, and only while the band is active.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // A selected child gets the key (an inactive one is deleted by Delete, with
  // undo); without one the text does, and Enter places the band again.
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  // The selected children, or the Delete key of an active one.
  virtual void DeleteSelection(CViewServices* view);
  void InsertText(CViewServices* view, std::string cells, UINT repeat = 1, UINT flags = 0) override;
  // An active child's own; the selected children as "Vexel Object"; the
  // text only while the band has no children (PageHeadFootClipboard.cpp).
  void Copy(CViewServices* view) override;
  void Cut(CViewServices* view) override;
  // Objects on the clipboard become children, with an undo record.
  void Paste(CViewServices* view, int flag) override;

  // ---- children ----
  // Without embedded objects the row under the point; otherwise the first
  // child there (the point in the band's own coordinates), null for none.
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;
  bool AddChild(std::unique_ptr<CBasicObj> child, int unused = 0) override;
  // Null when the object is not a child; the band's mouse input returns to
  // its text once the last child is gone.
  std::unique_ptr<CBasicObj> RemoveChild(CViewServices* view, CBasicObj* child, int destroy) override;
  // Deletes every child, last first; the band's input returns to its text.
  virtual void DeleteChildren();
  // Whether mouse input and clipboard commands go to the children.
  bool HasEmbeddedObjects() const { return m_bHasObjects != 0; }

  int GetHandleCount() const override { return 0; }

  // ---- IHeadFootBand ----
  IHeadFootBand* HeadFootBandInterface() override { return this; }
  const IHeadFootBand* HeadFootBandInterface() const override { return this; }
  int GetHeadFootKind() const override { return m_nKind; }
  void SetHeadFootKind(int kind) override { m_nKind = kind; }
  void SetBorderSides(int left, int top, int right, int bottom) override { SetSides(left, top, right, bottom); }

 private:
  void SetBandDefaults();

  int m_bHasObjects = 0;
  int m_nKind = kFooter;
  std::unique_ptr<CInnerSelectTool> m_pInnerTool;
};
