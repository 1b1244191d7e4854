#pragma once
// The base of every document object: its rectangle in 0.1 mm, the layer and
// flags every object has, its owned children with a selection among them, and
// the one virtual interface through which pages, the view, the tools, the host
// and the property sheets drive any object. Most operations do nothing here;
// the geometry, handles, feedback, hit tests, invalidation, cloning and
// children are real work every class inherits.
//
// A page-level object's rectangle is relative to its page; a child's is
// relative to its parent's top-left corner.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/WrapType.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "platform/WindowServices.h"

class CDC;
class CFieldRecord;
class IColumnText;
class IHeadFootBand;
class ITableObject;
class CTablePage;
class CViewServices;
class CXmlDocument;
enum class ObjectSheetKind;

class CBasicObj : public CObject {
  DECLARE_SERIAL(CBasicObj)
 public:
  // Handles, as hit tests answer them: the eight sizing handles counter-
  // clockwise from the top-left corner, the rotation handle, and two that
  // move the object (11, and 2000 on a text box's border band).
  static constexpr int kNoHandle = 0;
  static constexpr int kHandleTopLeft = 1;
  static constexpr int kHandleLeft = 2;
  static constexpr int kHandleBottomLeft = 3;
  static constexpr int kHandleBottom = 4;
  static constexpr int kHandleBottomRight = 5;
  static constexpr int kHandleRight = 6;
  static constexpr int kHandleTopRight = 7;
  static constexpr int kHandleTop = 8;
  static constexpr int kRotateHandle = 10;
  static constexpr int kMoveHandle = 11;
  static constexpr int kBorderHandle = 2000;

  CBasicObj() = default;
  explicit CBasicObj(const CRect& rect, CBasicObj* parent = nullptr) : m_rect(rect), m_pParent(parent) {}
  // Destroys the children, last first.
  ~CBasicObj() override;
  CBasicObj(const CBasicObj&) = delete;
  CBasicObj& operator=(const CBasicObj&) = delete;

  // The record every object's record begins with: the rectangle as one
  // 16-byte block, the lock flag and the no-print flag.
  void Serialize(CArchive& ar) override;

  // ---- geometry ----
  // Normalises.
  virtual void SetRect(int left, int top, int right, int bottom);
  void SetRect(const CRect& rect) { SetRect(rect.left, rect.top, rect.right, rect.bottom); }
  virtual void SetLeft(int value);
  virtual void SetTop(int value);
  virtual void SetRight(int value);
  virtual void SetBottom(int value);
  virtual void MoveLeft(int delta);
  virtual void MoveTop(int delta);
  virtual void MoveRight(int delta);
  virtual void MoveBottom(int delta);
  virtual void OffsetBy(int dx, int dy);
  virtual int GetLeft() const { return GetRect().left; }
  virtual int GetTop() const { return GetRect().top; }
  virtual int GetRight() const { return GetRect().right; }
  virtual int GetBottom() const { return GetRect().bottom; }
  virtual CRect GetRect() const { return m_rect; }
  // The area the object really covers: hit tests, invalidation, wrapping.
  virtual CRect GetBoundRect() const { return m_rect; }
  virtual CPoint GetCenter() const;
  // Stores the values as given, without normalising.
  virtual void SetRectDirect(int left, int top, int right, int bottom) { m_rect.SetRect(left, top, right, bottom); }
  virtual CSize GetSize() const { return {m_rect.right - m_rect.left, m_rect.bottom - m_rect.top}; }

  // ---- handles, feedback, hit tests, invalidation ----
  virtual int GetHandleCount() const { return 11; }
  // Sets visible to whether the handle shows; an invisible one is at (0, 0).
  virtual CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const;
  // State 1 or 2 draws; small draws the 5-pixel squares of children. Without
  // a dc the handles are inverted on the view's client dc.
  virtual void DrawTracker(CViewServices* view, CDC* dc, int state, int small);
  virtual void DrawMoveFeedback(int dx, int dy, CViewServices* view);
  virtual void DrawSizeFeedback(int handle, CPoint point, CViewServices* view);
  // With repaint, text re-wrap and the modified flag; refused while locked
  // or read-only.
  virtual void MoveBy(CViewServices* view, int dx, int dy);
  // The stored rectangle only.
  virtual void OffsetRect(int dx, int dy) { m_rect.OffsetRect(dx, dy); }
  // The first handle whose hit square holds the point, 0 when none.
  virtual int HitTest(CViewServices* view, CPoint point, int handleFlag);
  virtual bool IntersectsRect(CViewServices* view, const CRect& rect);
  // Resizes by dragging a handle, or turns the object for handle 10; refused
  // while locked or under any protection.
  virtual void MoveHandleTo(int handle, CPoint point, CViewServices* view);
  virtual std::unique_ptr<CBasicObj> Clone() const;
  // Rectangle, lock, no-print, wrap settings and layer; not the parent, page,
  // children or child selection.
  virtual void CopyFrom(const CBasicObj& source);
  virtual CCursorId GetHandleCursor(int handle) const;
  virtual bool IsVisibleIn(CViewServices* view, CDC& dc);
  // Normalises; the previous rectangle is there for the classes that need it.
  virtual void OnSizeChanged(CViewServices* view, const CRect& previous);
  virtual void OnDragCreated(CViewServices* view, int width, int height);
  // A rectangle relative to the object's top-left corner (a container
  // passes a child's rectangle).
  virtual void InvalidateRect(CViewServices* view, const CRect& rect);
  virtual void Invalidate(CViewServices* view, int margin);

  // ---- in-place activation and status ----
  virtual int IsActive() const { return m_bActive; }
  virtual void SetActive(CViewServices* view, int flag);
  virtual void Activate(CViewServices* view) { SetActive(view, 1); }
  virtual void Deactivate(CViewServices* view) { SetActive(view, 0); }
  virtual void EndEdit(CViewServices* view);
  virtual void UpdateCaret(CViewServices* view);
  virtual CRect GetViewRect(CViewServices* view);
  virtual std::string GetStatusText() const;
  virtual int OnHover(CViewServices* view, int flag, CPoint point);

  // ---- seals, rotation, layer ----
  virtual void SetPassword(std::string password);
  virtual std::string GetPassword() const { return {}; }
  // In 0.1 degree.
  virtual void SetAngle(int angle);
  virtual int GetAngle() const { return 0; }
  virtual bool CanRotate() const { return false; }
  virtual void SetAboveText() { m_bAboveText = 1; }
  virtual void SetBelowText() { m_bAboveText = 0; }
  virtual int IsAboveText() const { return m_bAboveText; }

  // ---- drawing, selection, tree ----
  // The base draws only the tracker of a selected object on screen.
  virtual void Draw(CViewServices* view, CDC* dc);
  virtual bool HasSelection() const { return false; }
  virtual void DrawSelection(CViewServices* view, int flag);
  // A repaint draws the whole selection into the painting context: a
  // client context would draw beside a buffered repaint, and invert again
  // what a partial repaint left alone.
  virtual void PaintSelection(CViewServices*, CDC&) {}
  // A rectangle in the coordinates of the object's own rectangle; without a
  // dc it is inverted on the view's client dc.
  virtual void InvertRect(CViewServices* view, const CRect& rect, CDC* dc);
  virtual std::string GetSelText() const { return {}; }
  virtual void SetParent(CBasicObj* parent) { m_pParent = parent; }
  virtual CBasicObj* GetParent() const { return m_pParent; }

  // ---- tables, data and commands ----
  virtual void ResizeColumnAt(CViewServices* view, CBasicObj* cell, int flag, int delta);
  virtual int RefreshData(CViewServices* view, int flag);
  virtual double GetNumber() const { return 0.0; }
  virtual void SetNumber(double value);
  virtual void Recalc(CViewServices* view, CBasicObj* changedCell);
  virtual bool IsButton() const { return false; }
  virtual void SetAutoCommand(CViewServices* view, std::string command);
  virtual std::string GetAutoCommand() const { return {}; }

  // ---- character and paragraph attributes ----
  virtual int GetLineHeight() const { return 0; }
  virtual int GetFontWeight() const { return 400; }
  virtual void SetFontWeight(CViewServices* view, int weight);
  virtual int GetCharSpacing() const { return 0; }
  virtual void SetCharSpacing(CViewServices* view, int value);
  virtual void SetCharScale(CViewServices* view, int percent);
  virtual int GetCharScale() const { return 100; }
  virtual std::string GetFontName() const;
  virtual void SetFontName(CViewServices* view, std::string face);
  virtual void SetMacro(CViewServices* view, std::string instruction);
  virtual std::string GetMacro() const { return {}; }
  virtual std::string GetRowText() const { return {}; }
  virtual void CopyAll(CViewServices* view);
  virtual int GetItalic() const { return 0; }
  virtual void SetItalic(CViewServices* view, int flag);
  virtual COLORREF GetFontColor() const { return 0; }
  virtual void SetFontColor(CViewServices* view, COLORREF color);
  // In 0.01 mm, from the size code.
  virtual int GetFontHeight() const;
  virtual int GetUnderline() const { return -1; }
  virtual void SetUnderline(CViewServices* view, int style);
  virtual void SetStrikeOut(CViewServices* view, int flag);
  virtual int GetStrikeOut() const { return 0; }
  // 0 normal, 1 superscript, 2 subscript.
  virtual void SetScript(CViewServices* view, int value);
  virtual int GetScript() const { return 0; }
  // Applies a character attribute by its id; answers whether anything changed.
  virtual int SetCharAttrib(CViewServices* view, int attribId, int value);
  virtual int GetVertAlign() const { return -1; }
  virtual void SetVertAlign(CViewServices* view, int value);
  virtual int GetAlignment() const { return -1; }
  virtual void SetAlignment(CViewServices* view, int value);
  virtual int GetLineSpace() const { return 0; }
  virtual void SetLineSpace(CViewServices* view, int value);
  virtual int GetFirstIndent() const { return 0; }
  virtual void SetFirstIndent(CViewServices* view, int value);
  virtual void SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom);
  virtual CRect GetInnerMargins() const { return {}; }
  virtual void SetTextEffect(CViewServices* view, int effect);
  virtual int GetTextEffect() const { return 0; }
  virtual void SetBackColor(CViewServices* view, COLORREF color);
  virtual COLORREF GetBackColor() const { return 0xFFFFFF; }
  virtual void SetFontSize(CViewServices* view, int sizeCode);
  virtual int GetFontSize() const { return -9; }

  // ---- fill and line ----
  virtual void SetFillColor(CViewServices* view, COLORREF color);
  virtual bool CanFill() const { return false; }
  virtual COLORREF GetFillColor() const { return 0; }
  // Takes the picture; an object without a fill destroys it at once.
  virtual void SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture);
  virtual CBasicObj* GetFillImage() const { return nullptr; }
  virtual void SetHatchStyle(CViewServices* view, int style);
  // 99: no pattern.
  virtual int GetHatchStyle() const { return 99; }
  virtual void SetHatchColor(CViewServices* view, COLORREF color);
  virtual COLORREF GetHatchColor() const { return 0xFFFFFF; }
  virtual void SetNoFill(CViewServices* view, int flag);
  virtual int IsNoFill() const { return 1; }
  // For cells `which` selects the border.
  virtual void SetLineStyle(CViewServices* view, int style, int which);
  // 5: no line.
  virtual int GetLineStyle(int which) const;
  virtual void SetLineColor(CViewServices* view, COLORREF color, int which);
  virtual COLORREF GetLineColor(int which) const;
  virtual void SetLineWidth(CViewServices* view, int width, int which);
  virtual int GetLineWidth(int which) const;

  // ---- lock and print ----
  // Lock values: 0 free, 1 locked, and the sticky lock, which only
  // kClearLock changes (a text box under it takes no clicks at all).
  static constexpr int kStickyLock = 2;
  static constexpr int kClearLock = -2;
  // kClearLock clears the lock; otherwise the value is stored unless the lock
  // is sticky.
  virtual void SetLock(int value);
  virtual int GetLock() const { return m_nLock; }
  virtual void SetNoPrint(int flag) { m_nNoPrint = flag; }
  virtual int IsNoPrint() const { return m_nNoPrint; }
  int GetNoPrint() const { return m_nNoPrint; }

  // ---- mouse, keyboard, clipboard, caret movement ----
  virtual void OnLButtonDown(CViewServices* view, UINT flags, CPoint point);
  virtual void OnRButtonDown(CViewServices* view, UINT flags, CPoint point);
  virtual void OnLButtonUp(CViewServices* view, UINT flags, CPoint point);
  virtual void OnMouseMove(CViewServices* view, UINT flags, CPoint point);
  virtual void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point);
  virtual void InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags);
  virtual void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags);
  virtual void Cut(CViewServices* view);
  virtual void Paste(CViewServices* view, int flag);
  virtual void Copy(CViewServices* view);
  virtual void ExtendSelLeft(CViewServices* view);
  virtual void ExtendSelRight(CViewServices* view);
  virtual void ExtendSelUp(CViewServices* view);
  virtual void ExtendSelDown(CViewServices* view);
  virtual void ExtendSelToBegin(CViewServices* view);
  virtual void ExtendSelToEnd(CViewServices* view);
  virtual void ExtendSelToLineStart(CViewServices* view);
  virtual void ExtendSelToLineEnd(CViewServices* view);
  virtual void GoPrevCell(CViewServices* view);
  virtual void GoRowStart(CViewServices* view);
  virtual void GoRowEnd(CViewServices* view);
  virtual void GoColumnEnd(CViewServices* view);
  virtual void GoColumnStart(CViewServices* view);
  virtual void SelectAll(CViewServices* view);
  virtual void MoveToBegin(CViewServices* view);
  virtual void MoveToEnd(CViewServices* view);

  // ---- context menu, properties, quick input, named fields ----
  virtual void AddMenuItems(CMenuData& menu);
  // The lock and no-print sheet.
  virtual void ShowProperties(CViewServices* view);
  // That sheet with its one page: the base page or the one that also names
  // the object. Applies nothing while the document is protected.
  void ShowOtherSheet(CViewServices* view, ObjectSheetKind kind);
  virtual void OnMacroMenu(CViewServices* view, int item);
  // The view records undo and recalculates the dependents; null for none.
  // False when a value of that name could not be applied (a picture that
  // would not load).
  virtual bool SetFieldValue(CViewServices* view, std::string fieldName, std::string value);
  virtual void EvaluateFormulas(CViewServices* view);
  virtual void ExportFieldsXml(CXmlDocument& xml);
  virtual void RefreshFields(CViewServices* view);
  // A class with a field name keeps it in a CFieldName: the sheet's look-up
  // by name counts on knowing every live name.
  virtual std::string GetFieldName() const { return {}; }
  // Whether the field name is the name in any case; every walk that finds a
  // field by name asks each object, so no name is copied or formatted.
  virtual bool FieldNameEquals(std::string_view name) const;
  virtual void SetFieldName(std::string name);
  // Hands the bound object's field name and text to the record being saved.
  virtual void WriteToRecord(CFieldRecord& record);
  virtual CBasicObj* FindField(const std::string& fieldName);
  virtual void ShowMacroMenu(CViewServices* view);
  virtual void SaveFieldValues(CViewServices* view);
  virtual std::string GetFieldValue(const std::string& fieldName) const;
  virtual void LoadFieldValues(CViewServices* view);
  virtual void StepFontSize(CViewServices* view, int grow);
  virtual void SetActiveCell(CViewServices* view, CBasicObj* cell);
  virtual bool IsTableCell() const { return false; }
  // The object as a body-text column, null for any other. The walks over
  // every column of a long text ask this often: the text object answers
  // without the cross cast that serves any other kind.
  virtual IColumnText* ColumnTextInterface();
  virtual const IColumnText* ColumnTextInterface() const;
  // The object as a table, null for any other: a table answers without the
  // cross cast, which every lookup of a table by name would pay.
  virtual ITableObject* TableInterface();
  // The object as a header or footer band, null for any other. Deleting and
  // bringing back thousands of objects asks it of each, several times over:
  // the cross cast would cost more than all the rest of that work.
  virtual IHeadFootBand* HeadFootBandInterface() { return nullptr; }
  virtual const IHeadFootBand* HeadFootBandInterface() const { return nullptr; }
  // A run of text: objects placed in text have one as their parent.
  virtual bool IsTextRun() const { return false; }
  bool IsInTextRun() const { return m_pParent != nullptr && m_pParent->IsTextRun(); }
  // A straight line or arrow: its tracker keeps the large squares as a child too.
  virtual bool IsLine() const { return false; }

  // ---- children ----
  // Takes the child and pulls it inside; false for null. The child comes
  // from its one owner, so it can never be here already.
  virtual bool AddChild(std::unique_ptr<CBasicObj> child, int unused = 0);
  // Where the children's coordinates count from: the page's origin, unless
  // the container keeps them relative to itself.
  virtual CPoint ChildOrigin() const { return CPoint(0, 0); }
  virtual CBasicObj* ChildAt(CViewServices* view, CPoint point);
  // Null for an index out of range.
  virtual CBasicObj* GetChild(int index) const;
  // Takes the child out (it leaves the child selection too). With destroy set
  // it is destroyed; otherwise it is handed back.
  virtual std::unique_ptr<CBasicObj> RemoveChild(CViewServices* view, CBasicObj* child, int destroy);
  // Empties the children and the child selection; with destroy clear the
  // children are handed back instead of destroyed.
  virtual std::vector<std::unique_ptr<CBasicObj>> RemoveAllChildren(int unused, int destroy);

  // ---- non-virtual ----
  // The hit square of a handle in document units; empty when it is invisible.
  CRect GetHandleRect(CViewServices* view, int handle) const;
  int FindChild(const CBasicObj* obj) const;
  int GetChildCount() const { return m_pOptional ? int(m_pOptional->children.size()) : 0; }
  bool HasChildren() const { return m_pOptional && !m_pOptional->children.empty(); }
  const std::vector<std::unique_ptr<CBasicObj>>& Children() const { return OptionalPartsOrNone().children; }
  CBasicObj* GetSelChild() const {
    return m_pOptional && !m_pOptional->childSelection.empty() ? m_pOptional->childSelection.front() : nullptr;
  }
  bool IsChildSelected(const CBasicObj* obj) const;
  const std::vector<CBasicObj*>& ChildSelection() const { return OptionalPartsOrNone().childSelection; }
  void SelectChild(CViewServices* view, CBasicObj* child, int add);
  void DeselectChild(CViewServices* view, CBasicObj* child);
  void SelectChildrenInRect(CViewServices* view, const CRect& rect, int add);
  void DuplicateSelChildren(CViewServices* view);
  // The children taken out, for the caller to keep for undo.
  std::vector<std::unique_ptr<CBasicObj>> DeleteSelChildren(CViewServices* view);

  // The page at the object's page index in the view's current work form.
  CTablePage* GetPage(CViewServices* view) const;
  void SetPageIndex(CViewServices* view, CTablePage* page);
  // The page that holds the outermost ancestor.
  CTablePage* GetOwnerPage() const;
  // The page that holds this object, set by the page.
  CTablePage* GetPage() const { return m_pPage; }
  void SetPage(CTablePage* page) { m_pPage = page; }
  int GetPageIndex() const { return m_nPageIndex; }
  void SetPageIndex(int index) { m_nPageIndex = index; }

  // A WrapType code.
  uint16_t GetWrapType() const { return m_nWrapType; }
  void SetWrapType(uint16_t type) { m_nWrapType = type; }
  // Left, top, right, bottom distances.
  const CRect& GetWrapMargins() const { return OptionalPartsOrNone().wrapMargins; }
  void SetWrapMargins(const CRect& margins);
  CRect GetWrapRect() const;
  // A rectangle in the space of this object's own rectangle (its parent's,
  // or the page's) as client pixels of the view.
  CRect RectToClient(CViewServices* view, const CRect& rect) const;
  // A rectangle relative to this object's top-left corner (the space of its
  // rows, lines and children) as client pixels of the view.
  CRect OwnRectToClient(CViewServices* view, const CRect& rect) const;
  // The common elements of the object's XML form, from the "BasicObj"
  // element that is the reader's current child.
  void ImportXml(CXmlDocument& xml);

  // ---- what containers share ----
  // The rectangle a handle at the point proposes, as the base resize takes
  // it: the edges the handle names move to the point, the rotation handle
  // moves none, and every other handle moves the top-left corner.
  static CRect ProposedRect(const CRect& rect, int handle, CPoint point);
  // The children as an object array; reading drops null entries and makes
  // this object every child's parent.
  void WriteChildArray(CArchive& ar) const;
  void ReadChildArray(CArchive& ar);
  // The text-wrap block of the newer records: the wrap type as 16 bits,
  // then the four margins.
  void WriteWrapBlock(CArchive& ar) const;
  void ReadWrapBlock(CArchive& ar);

 protected:
  // The area the tracker may cover beyond the object: 5 mm, at least 10 pixels.
  static int TrackerMarginPx(CViewServices* view);
  // Invalidates the parent of a child that can turn (its handle sweeps
  // outside), otherwise the object.
  void InvalidateSelfOrParent(CViewServices* view, bool parentWhenRotating);
  // The XOR outline of a rectangle (in the parent's coordinates) turned about
  // its centre, as move and turn feedback show it.
  void DrawTurnedOutline(CViewServices* view, const CRect& rect, int angle);

  // Children and the selection among them without making the parts for an
  // object that has none.
  std::vector<std::unique_ptr<CBasicObj>>& MutableChildren() { return OptionalParts().children; }
  std::vector<CBasicObj*>& MutableChildSelection() { return OptionalParts().childSelection; }

  // What deleting and restoring many objects read (rectangle, parent, page,
  // lock, wrap type), and the kind flags a pass over many cells reads, lie
  // with the class pointer in the first cache line: the passes fetch ahead
  // the bytes up to the wrap type (ObjectFetchAhead.h).
  CRect m_rect;
  CBasicObj* m_pParent = nullptr;
  CTablePage* m_pPage = nullptr;
  int m_nPageIndex = 0;
  int m_nLock = 0;
  uint16_t m_nWrapType = kWrapNone;
  uint32_t m_nKindFlags = 0;

 private:
  // What most objects never have: children, a selection among them, wrap
  // margins other than the default. A large table's cells would otherwise
  // carry two empty vectors and a rectangle each.
  static constexpr CRect kDefaultWrapMargins{25, 0, 25, 0};
  struct SOptionalParts {
    std::vector<std::unique_ptr<CBasicObj>> children;
    std::vector<CBasicObj*> childSelection;
    CRect wrapMargins = kDefaultWrapMargins;
  };
  static const SOptionalParts s_noOptionalParts;
  SOptionalParts& OptionalParts();
  const SOptionalParts& OptionalPartsOrNone() const { return m_pOptional ? *m_pOptional : s_noOptionalParts; }

  std::unique_ptr<SOptionalParts> m_pOptional;

 protected:
  int m_bActive = 0;
  int m_bAboveText = 1;
  int m_nNoPrint = 0;
 public:
  // The copy an undo record keeps: Clone's copy without the prompts that
  // guard a user's copy, since nothing leaves the document through it.
  virtual std::unique_ptr<CBasicObj> CloneSnapshot() const { return Clone(); }
};
