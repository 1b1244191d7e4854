/*
 * Implements a push button built on the text object, with a caption, an optional rounded corner
 * and a list of auto commands. The lock decides how the mouse is treated: an unlocked button
 * passes left-button and move events on to the text object for editing, while a locked one acts as
 * a button. On a locked button Press records the press and fires the click event, and OnLButtonUp
 * then runs the stored commands, so the click event comes before them. Corner changes go through
 * SetCornerFromPoint, both during a drag and at its end.
 */
#include "graphics/Button.h"

#include <algorithm>

#include "graphics/AutoCommandParse.h"
#include "graphics/ObjectProperties.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(TButton, CTextObj, TButton::kSchema)

namespace {
constexpr int IDS_BUTTON_PROPERTIES = 41507;
constexpr int IDS_SET_AUTO_COMMAND = 41532;
constexpr int IDS_MAKE_ACTIVE = 41533;
constexpr UINT kFieldNameCommand = 33349;
constexpr UINT kAutoCommandCommand = 33059;
constexpr UINT kMakeActiveCommand = 33060;
constexpr char kFieldNameText[] = "\xC9\xE8\xD6\xC3\xB1\xF0\xC3\xFB(&N)";  // 设置别名

// What both constructors set: a filled face and close caption rows.
void MakeButtonDefaults(TButton& button) {
  button.SetNoFill(nullptr, 0);
  button.SetFillColor(nullptr, TButton::kFaceColor);
  // The format is fetched, changed in one field and set again, so the other paragraph settings
  // keep their defaults.
  RowAttrib para = button.GetDefaultParaFormat();
  para.m_nLineSpace = TButton::kCaptionLineSpace;
  button.SetDefaultParaFormat(para);
}
}  // namespace

TButton::TButton() { MakeButtonDefaults(*this); }

TButton::TButton(CVexelData* document, const CRect& rect, CBasicObj* parent) : CTextObj(document, rect, parent) {
  MakeButtonDefaults(*this);
}

TButton::~TButton() = default;

// The layout grew at its end: the oldest one stops after the command text, kWrapSchema adds the
// wrap block and kSchema the shape and corner sizes. Reading has to follow the order of writing
// exactly.
void TButton::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CTextObj::Serialize(ar);
    ar << m_strCommand;
    WriteWrapBlock(ar);
    ar << uint32_t(m_nShape) << int32_t(m_nCornerWidth) << int32_t(m_nCornerHeight);
    return;
  }
  // Records carry no length: a layout this reader does not know cannot be
  // stepped over without misreading everything after it.
  const int schema = ar.GetObjectSchema();
  if (schema != kOldestSchema && schema != kWrapSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a button of an unknown schema");
  CTextObj::Serialize(ar);
  ar >> m_strCommand;
  // Compares by order, not equality, so the schema numbers must keep rising with each layout.
  // Fields a record lacks keep the values they had before reading.
  if (schema >= kWrapSchema) {
    ReadWrapBlock(ar);
    // From these records on the face is always filled.
    m_bNoFill = 0;
  }
  if (schema == kSchema) {
    uint32_t shape = 0;
    int32_t cornerWidth = 0, cornerHeight = 0;
    ar >> shape >> cornerWidth >> cornerHeight;
    m_nShape = int(shape);
    m_nCornerWidth = cornerWidth;
    m_nCornerHeight = cornerHeight;
  }
}

std::unique_ptr<CBasicObj> TButton::Clone() const {
  auto copy = std::make_unique<TButton>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void TButton::CopyFrom(const CBasicObj& source) {
  CTextObj::CopyFrom(source);
  const auto* button = DynamicDowncast<TButton>(&source);
  // Any object may be the source. One that is not a button gives just what the text object copies,
  // and this button keeps its own command and shape.
  if (button == nullptr || button == this) return;
  m_nLock = button->m_nLock;
  m_strCommand = button->m_strCommand;
  m_nShape = button->m_nShape;
  m_nCornerWidth = button->m_nCornerWidth;
  m_nCornerHeight = button->m_nCornerHeight;
}

// ---- handles ----

CPoint TButton::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  if (handle != kCornerHandle || !IsRounded()) return CTextObj::GetHandlePoint(view, handle, visible);
  CRect r = m_rect;
  r.NormalizeRect();
  visible = true;
  // The handle sits half a corner in from the bottom right. With right 100, bottom 60 and a corner
  // of 20 by 20 it lies at (90,50), the point from which SetCornerFromPoint gets 20 by 20 again.
  return {r.right - m_nCornerWidth / 2, r.bottom - m_nCornerHeight / 2};
}

CCursorId TButton::GetHandleCursor(int handle) const {
  if (handle == kCornerHandle && IsRounded()) return CCursorId::System(IDC_SIZEALL);
  return CTextObj::GetHandleCursor(handle);
}

void TButton::SetCornerFromPoint(CPoint point) {
  CRect r = m_rect;
  r.NormalizeRect();
  const CPoint centre = r.CenterPoint();
  // Never past the centre, never onto the far edge.
  const int x = std::clamp(point.x, centre.x, std::max(centre.x, r.right - 1));
  // The inner max keeps the upper limit from falling below the lower one on a very thin button,
  // which std::clamp does not allow. With the bottom at 60 and the centre at 30, a mouse at 80 is
  // held at 59 and gives a height of 2.
  const int y = std::clamp(point.y, centre.y, std::max(centre.y, r.bottom - 1));
  m_nCornerWidth = (r.right - x) * 2;
  m_nCornerHeight = (r.bottom - y) * 2;
}

// The drag changes the real corner size as it goes but does not mark the document modified;
// MoveHandleTo does that at the end.
void TButton::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  if (handle != kCornerHandle || !IsRounded()) {
    CTextObj::DrawSizeFeedback(handle, point, view);
    return;
  }
  // The corner follows the mouse on the button itself.
  SetCornerFromPoint(point);
  Repaint(view);
}

void TButton::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  // A locked button keeps its size and its corner: this test stands before both the corner handle
  // and the base class's resize.
  if (m_nLock != 0) return;
  if (handle != kCornerHandle || !IsRounded()) {
    // The base resize also re-wraps the page's text.
    CTextObj::MoveHandleTo(handle, point, view);
    return;
  }
  SetCornerFromPoint(point);
  if (view != nullptr) view->SetModified();
  Repaint(view);
}

void TButton::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

// ---- commands and the mouse ----

void TButton::SetAutoCommand(CViewServices*, std::string command) { m_strCommand = std::move(command); }

// An unlocked button takes any press. A locked one takes only those inside its drawn outline, so a
// click beside a rounded corner is not a click on the button.
bool TButton::TakesPress(CViewServices* view, CPoint point) const {
  if (m_nLock == 0) return true;
  if (view == nullptr) return false;
  // The region is tested relative to the button's top left corner, so the point is shifted there
  // before it is converted to pixels.
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  return GetRegion(view).PtInRegion(view->PointToPixels(local));
}

bool TButton::Press(CViewServices* view, CPoint point) {
  if (!TakesPress(view, point)) return false;
  m_bPressed = 1;
  Repaint(view);
  // The event goes out after the pressed state is set and its repaint requested, and under the
  // button's field name, which tells the receiver which button it was.
  if (m_nLock != 0 && view != nullptr) view->FireButtonClick(GetFieldName());
  return true;
}

void TButton::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (Press(view, point) && m_nLock == 0) CTextObj::OnLButtonDown(view, flags, point);
}

void TButton::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (Press(view, point) && m_nLock == 0) CTextObj::OnLButtonDblClk(view, flags, point);
}

// The view's tools handle the right button.
void TButton::OnRButtonDown(CViewServices*, UINT, CPoint) {}

void TButton::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  // Only a press the button took leads to its commands.
  const bool pressed = m_bPressed != 0;
  m_bPressed = 0;
  // Read once, before the commands run, so that a command changing the lock cannot affect how this
  // release is finished.
  const bool locked = m_nLock != 0;
  if (locked && pressed && !m_strCommand.empty()) {
    // Capture is given up before the commands run, as they may open message boxes that need the
    // mouse.
    if (view != nullptr) view->ReleaseCapture();
    if (m_strCommand.back() == ';') m_strCommand.pop_back();
    // An error in one command does not stop the ones after it.
    for (const std::string& command : SplitAutoCommands(m_strCommand)) RunAutoCommand(view, command, 0);
  }
  Repaint(view);
  if (!locked) CTextObj::OnLButtonUp(view, flags, point);
}

void TButton::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (m_nLock == 0) CTextObj::OnMouseMove(view, flags, point);
}

// ---- menu and properties ----

void TButton::AddMenuItems(CMenuData& menu) {
  CTextObj::AddMenuItems(menu);
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kFieldNameCommand, kFieldNameText, MF_STRING, {}});
  menu.push_back(CMenuItem{kAutoCommandCommand, LoadStringRes(IDS_SET_AUTO_COMMAND) + "(&M)...", MF_STRING, {}});
  menu.push_back(CMenuItem{kMakeActiveCommand, LoadStringRes(IDS_MAKE_ACTIVE) + "(&V)", MF_STRING, {}});
  // An active object gets no properties item, though the items above are offered in either state.
  if (IsActive() == 0) AppendPropertiesItem(menu, IDS_BUTTON_PROPERTIES);
}

void TButton::ShowProperties(CViewServices* view) { ShowObjectProperties(view, *this, ObjectSheetKind::kButton); }
