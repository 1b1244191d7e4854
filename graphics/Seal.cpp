/*
 * Builds, lays out, draws, copies and stores a round seal whose parts use coordinates relative to
 * its top-left corner. BuildFromText makes the ring, the star and the upper characters; size and
 * radius changes go through Relayout, which centres the star, widens the bottom boxes and lets
 * PlaceArc set both arcs. Draw moves the origin once and then has each part draw itself. Loading
 * and copying replace the parts and make the seal their parent, without a new layout.
 */
#include "graphics/Seal.h"

#include "base/CellText.h"
#include "base/LineStyles.h"
#include "graphics/SealArc.h"
#include "graphics/SealDialogValues.h"
#include "graphics/SealServices.h"
#include "model/ObjectSheets.h"
#include "model/FilledObj.h"
#include "model/ObjectList.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/StringTable.h"
#include "text/RotateChar.h"
#include "text/TextFrame.h"

IMPLEMENT_SERIAL(CSeal, CBasicObj, CSeal::kSchema)

namespace {
constexpr UINT kEditSealCommand = 33225;
constexpr UINT kPropertiesCommand = 33158;
constexpr int IDS_EDIT_SEAL = 41672;
constexpr int IDS_OBJECT_PROPERTIES = 41539;
constexpr int IDS_SEAL_PASSWORD = 41688;
constexpr int kCentred = 1;
// The first and second bottom boxes reach from this far above the bottom.
constexpr int kBottom1Height = 130;
constexpr int kBottom2Height = 100;

// The plain text of each character of the text, in order.
std::vector<std::string> SplitCharacters(const std::string& text) {
  // Each character takes one two-byte cell, hence the step of 2. Testing i + 1 < size also works
  // for an empty string, where the unsigned size - 1 would wrap around.
  std::string cells = text;
  TextToCells(cells);
  std::vector<std::string> characters;
  for (size_t i = 0; i + 1 < cells.size(); i += 2) {
    std::string one = cells.substr(i, 2);
    CellsToText(one);
    characters.push_back(std::move(one));
  }
  return characters;
}

// A null part gives null, so a star or bottom box the source lacks is also absent from the copy.
template <class T>
std::unique_ptr<T> CloneAs(const T* part) {
  return part != nullptr ? DynamicDowncast<T>(part->Clone()) : nullptr;
}
}  // namespace

CSeal::CSeal() = default;

CSeal::CSeal(CVexelData*, const CRect& rect, CBasicObj* parent) : CBasicObj(rect, parent) {}

CSeal::~CSeal() = default;

// ---- record ----

void CSeal::Serialize(CArchive& ar) {
  // The order of these writes is the file format, and the reads below must match it one by one.
  // The start angles are not in the record, so loading leaves them at their current values.
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    WriteObjectArray(ar, m_upperChars);
    WriteObjectArray(ar, m_lowerChars);
    ar.WriteObject(m_pRing.get());
    ar.WriteObject(m_pStar.get());
    ar << int32_t(m_nUpperRadius) << int32_t(m_nUpperStep) << int32_t(m_nLowerRadius) << int32_t(m_nLowerStep);
    ar.WriteObject(m_pBottom1.get());
    ar << m_strEditPassword << int32_t(m_nNumber);
    WriteWrapBlock(ar);
    ar.WriteObject(m_pBottom2.get());
    ar << m_strName << m_strUsagePassword;
    return;
  }
  // Taken before the parts: every nested record sets the schema anew.
  const int schema = ar.GetObjectSchema();
  if (schema < kFirstSchema || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a round seal of an unknown schema");
  CBasicObj::Serialize(ar);
  ReadObjectArray(ar, m_upperChars);
  ReadObjectArray(ar, m_lowerChars);
  // A null entry holds no character: it is dropped, as every part expects one.
  std::erase(m_upperChars, nullptr);
  std::erase(m_lowerChars, nullptr);
  // The shapes of the ring and the star are the predefined-shape family's.
  m_pRing = ar.ReadOwnedNamed<CFilledObj>("CDrawRect");
  m_pStar = ar.ReadOwnedNamed<CFilledObj>("CDrawRect");
  // Read through int32_t locals, so that the width in the file stays fixed and does not depend on
  // the type of the members.
  int32_t upperRadius = 0, upperStep = 0, lowerRadius = 0, lowerStep = 0, number = 0;
  ar >> upperRadius >> upperStep >> lowerRadius >> lowerStep;
  m_nUpperRadius = upperRadius;
  m_nUpperStep = upperStep;
  m_nLowerRadius = lowerRadius;
  m_nLowerStep = lowerStep;
  m_pBottom1 = ar.ReadOwned<CTextFrame>();
  ar >> m_strEditPassword >> number;
  m_nNumber = number;
  // Each newer schema appended one item, so the tests follow the order of writing. A 2002 record,
  // for example, ends after the second bottom box, and the name and the usage password keep their
  // values.
  if (schema >= kWrapSchema) ReadWrapBlock(ar);
  if (schema >= kBottom2Schema) m_pBottom2 = ar.ReadOwned<CTextFrame>();
  if (schema >= kNameSchema) ar >> m_strName;
  if (schema >= kSchema) ar >> m_strUsagePassword;
  // Loading does not place the characters again: they stay as stored.
  for (CBasicObj* part : std::initializer_list<CBasicObj*>{m_pRing.get(), m_pStar.get(), m_pBottom1.get(),
                                                           m_pBottom2.get()}) {
    if (part != nullptr) part->SetParent(this);
  }
  // No null test is needed here, because the null entries were erased right after reading.
  for (const auto& c : m_upperChars) c->SetParent(this);
  for (const auto& c : m_lowerChars) c->SetParent(this);
}

// ---- the common interface ----

int CSeal::HitTest(CViewServices*, CPoint, int) { return kNoHandle; }

// The password is asked only on this path; CloneSnapshot copies without a question. Callers must
// be ready for a null result.
std::unique_ptr<CBasicObj> CSeal::Clone() const {
  if (!m_strUsagePassword.empty()) {
    IDocumentUi* ui = UpperServices().ui;
    // Without a prompt nobody can give the password: no copy.
    if (ui == nullptr || !ui->PromptForPassword(LoadStringRes(IDS_SEAL_PASSWORD), m_strUsagePassword)) return nullptr;
  }
  return CloneSnapshot();
}

std::unique_ptr<CBasicObj> CSeal::CloneSnapshot() const {
  auto copy = std::make_unique<CSeal>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CSeal::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* seal = DynamicDowncast<CSeal>(&source);
  // The test for the same object must come before DeleteParts, which would otherwise destroy the
  // very parts that are to be cloned.
  if (seal == nullptr || seal == this) return;
  DeleteParts();
  m_nNumber = seal->m_nNumber;
  m_strEditPassword = seal->GetEditPassword();
  m_nUpperRadius = seal->m_nUpperRadius;
  m_nUpperStep = seal->m_nUpperStep;
  m_nUpperStart = seal->m_nUpperStart;
  m_nLowerRadius = seal->m_nLowerRadius;
  m_nLowerStep = seal->m_nLowerStep;
  m_nLowerStart = seal->m_nLowerStart;
  m_strUsagePassword = seal->m_strUsagePassword;
  m_pRing = CloneAs(seal->m_pRing.get());
  m_pStar = CloneAs(seal->m_pStar.get());
  m_pBottom1 = CloneAs(seal->m_pBottom1.get());
  m_pBottom2 = CloneAs(seal->m_pBottom2.get());
  for (CBasicObj* part : std::initializer_list<CBasicObj*>{m_pRing.get(), m_pStar.get(), m_pBottom1.get(),
                                                           m_pBottom2.get()}) {
    if (part != nullptr) part->SetParent(this);
  }
  for (Arc arc : {Arc::kUpper, Arc::kLower}) {
    for (const auto& c : seal->GetChars(arc)) {
      // A character whose clone is null is skipped, because Draw and the layout dereference every
      // entry. DeleteParts has emptied the arcs, so appending keeps the source's order.
      if (auto copy = CloneAs(c.get())) {
        copy->SetParent(this);
        Chars(arc).push_back(std::move(copy));
      }
    }
  }
}

void CSeal::DeleteParts() {
  m_pRing.reset();
  m_pStar.reset();
  m_pBottom1.reset();
  m_pBottom2.reset();
  m_upperChars.clear();
  m_lowerChars.clear();
}

void CSeal::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  // The no-print flag matters only while printing; on the screen the seal still appears.
  if ((view->IsPrinting() || dc->IsPrinting()) && IsNoPrint()) return;
  // The parts keep the seal's own coordinates: draw them from its corner.
  const CRect px = view->RectToPixels(m_rect);
  const CPoint oldOrigin = dc->OffsetViewportOrg(px.left, px.top);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  for (CBasicObj* part : std::initializer_list<CBasicObj*>{m_pRing.get(), m_pStar.get(), m_pBottom1.get(),
                                                           m_pBottom2.get()}) {
    if (part != nullptr) part->Draw(view, dc);
  }
  for (const auto& c : m_upperChars) c->Draw(view, dc);
  for (const auto& c : m_lowerChars) c->Draw(view, dc);
  // Undone in reverse order and before the base class draws, which thus gets the origin,
  // background mode and brush the caller had set.
  dc->SelectObject(oldBrush);
  dc->SetBkMode(oldMode);
  dc->SetViewportOrg(oldOrigin);
  CBasicObj::Draw(view, dc);
}

void CSeal::OnLButtonDblClk(CViewServices* view, UINT, CPoint) {
  if (AskEditPassword()) RunEditDialog(view);
}

// With a password set but no dialog service the answer is false, so the seal cannot be opened for
// editing.
bool CSeal::AskEditPassword() const {
  if (m_strEditPassword.empty()) return true;
  ISealUi* ui = SealServices().ui;
  return ui != nullptr && ui->AskSealPassword(m_strEditPassword, m_nNumber);
}

// Asks for no password itself: a caller has to go through AskEditPassword first, as the double
// click does. Without a dialog service nothing happens.
void CSeal::RunEditDialog(CViewServices* view) {
  if (ISealUi* ui = SealServices().ui) ui->RunSealDialog(view, *this, EditSealDialogValues(*this));
}

void CSeal::AddMenuItems(CMenuData& menu) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kEditSealCommand, LoadStringRes(IDS_EDIT_SEAL), MF_STRING, {}});
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(IDS_OBJECT_PROPERTIES) + "(&O)...", MF_STRING, {}});
}

void CSeal::ShowProperties(CViewServices* view) { ShowOtherSheet(view, ObjectSheetKind::kRoundSeal); }

// ---- building and layout ----

void CSeal::BuildFromText(CViewServices* view, const std::string& text) {
  const CSize size = GetSize();
  // The ring covers the whole seal, so its rectangle starts at (0, 0) and not at the seal's place
  // on the page.
  m_pRing = MakeSealShape(SealShape::kEllipse, CRect(0, 0, size.cx, size.cy));
  if (m_pRing) {
    m_pRing->SetParent(this);
    m_pRing->SetLineColor(nullptr, kSealColor, 0);
    m_pRing->SetLineStyle(nullptr, kLineHeavier, 0);
    m_pRing->SetNoFill(nullptr, 1);
  }
  SetStar(MakeStar());
  // An empty text leaves any existing upper characters and the number untouched.
  if (text.empty()) return;
  m_upperChars.clear();
  for (std::string& character : SplitCharacters(text)) {
    auto c = std::make_unique<CRotateChar>(view, CRect(), this, std::move(character));
    c->SetFontColor(nullptr, kSealColor);
    m_upperChars.push_back(std::move(c));
  }
  PlaceArc(Arc::kUpper);
  // SetArcText does not renew the number, so later text changes keep the one made here.
  m_nNumber = MakeAntiForgeryNumber();
}

std::unique_ptr<CFilledObj> CSeal::MakeStar() const {
  const CSize size = GetSize();
  const int w = size.cx, h = size.cy;
  // The star takes the middle half of each side: in a 400 by 400 seal it reaches from 100 to 300
  // both ways.
  auto star = MakeSealShape(SealShape::kFivePointStar, CRect(w / 4, h / 4, w / 2 + w / 4, h / 2 + h / 4));
  if (!star) return nullptr;
  star->SetFillColor(nullptr, kSealColor);
  star->SetNoFill(nullptr, 0);
  star->SetLineStyle(nullptr, kLineNone, 0);
  return star;
}

// Takes ownership and drops the former star. It neither lays out nor repaints, so the caller has
// to do that.
void CSeal::SetStar(std::unique_ptr<CFilledObj> star) {
  m_pStar = std::move(star);
  if (m_pStar) m_pStar->SetParent(this);
}

void CSeal::Relayout(CViewServices* view) {
  // The characters refresh their rectangles first, since PlaceArc below positions them.
  for (Arc arc : {Arc::kUpper, Arc::kLower}) {
    for (const auto& c : Chars(arc)) c->RecalcRect(view);
  }
  const CSize size = GetSize();
  const int w = size.cx, h = size.cy;
  if (m_pStar) {
    const CSize star = m_pStar->GetSize();
    // Centres the star and keeps its size, apart from the halving: a star 101 wide in a seal 400
    // wide goes from 150 to 250 and is 100 wide from then on.
    m_pStar->SetRectDirect(w / 2 - star.cx / 2, h / 2 - star.cy / 2, w / 2 + star.cx / 2, h / 2 + star.cy / 2);
  }
  for (CTextFrame* box : {m_pBottom1.get(), m_pBottom2.get()}) {
    if (box == nullptr) continue;
    const CRect r = box->GetRect();
    // The box takes the seal's full width but keeps its top and bottom; its rows are arranged
    // afterwards because they depend on that width.
    box->SetRectDirect(0, r.top, w, r.bottom);
    box->ArrangeRows(view, true, 0);
  }
  PlaceArc(Arc::kUpper);
  PlaceArc(Arc::kLower);
  Repaint(view);
}

void CSeal::PlaceArc(Arc arc) {
  std::vector<CBasicObj*> objects;
  // Borrowed pointers for the placing call; the arc's vector remains the owner.
  for (const auto& c : Chars(arc)) objects.push_back(c.get());
  const CSize size = GetSize();
  const bool upper = arc == Arc::kUpper;
  const int radius = upper ? m_nUpperRadius : m_nLowerRadius;
  const int step = upper ? m_nUpperStep : m_nLowerStep;
  // A 400 by 400 seal is arranged around (200, 200). No start angle is passed here, so the angles
  // have an effect only when width and height differ.
  if (size.cx == size.cy) {
    ArrangeOnArc(objects, CPoint(size.cx / 2, size.cy / 2), radius, step, upper ? 0 : 1);
    return;
  }
  // Both arcs walk the same ellipse, the lower one mirrored below, so that
  // every character stays on the ring; the upper start angle leads both.
  PlaceOnEllipse(objects, size, radius, step, m_nUpperStart, upper ? EllipseHalf::kUpper : EllipseHalf::kLower);
}

void CSeal::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CSeal::SetArcText(CViewServices* view, Arc arc, const std::string& text) {
  auto& chars = Chars(arc);
  chars.clear();
  for (std::string& character : SplitCharacters(text)) {
    auto c = std::make_unique<CRotateChar>(view, CRect(), this, std::move(character));
    c->SetFontColor(nullptr, kSealColor);
    // Needed before PlaceArc, as the character was made with an empty rectangle. Unlike Relayout,
    // this touches just the one arc.
    c->RecalcRect(view);
    chars.push_back(std::move(c));
  }
  PlaceArc(arc);
  Repaint(view);
}

std::string CSeal::GetArcText(Arc arc) const {
  std::string text;
  for (const auto& c : GetChars(arc)) text += c->GetText();
  return text;
}

void CSeal::SetOuterSize(CViewServices* view, int width, int height) {
  if (!m_pRing) return;
  // Invalidates the old area while m_rect still describes it; Relayout invalidates the new one at
  // its end. Without this call a shrinking seal would leave its old edge on the screen.
  Repaint(view);
  m_rect.right = m_rect.left + width;
  m_rect.bottom = m_rect.top + height;
  // Relayout does not touch the ring, so it has to be resized here.
  m_pRing->SetRectDirect(0, 0, width, height);
  Relayout(view);
}

void CSeal::SetStarRadius(CViewServices* view, int radius) {
  if (!m_pStar) return;
  Repaint(view);
  const CSize size = GetSize();
  // A radius of 80 in a 400 by 400 seal gives 120 to 280. Relayout then centres the star again,
  // which leaves this even size of 160 unchanged.
  m_pStar->SetRectDirect(size.cx / 2 - radius, size.cy / 2 - radius, size.cx / 2 + radius, size.cy / 2 + radius);
  Relayout(view);
  Repaint(view);
}

// The step and start setters only store their value. Calling them before a radius setter lets this
// one layout apply them all.
void CSeal::SetUpperRadius(CViewServices* view, int radius) {
  m_nUpperRadius = radius;
  Relayout(view);
}

void CSeal::SetLowerRadius(CViewServices* view, int radius) {
  m_nLowerRadius = radius;
  Relayout(view);
}

// Colours the parts that exist now. Characters made later by SetArcText, and a bottom box whose
// text is set again, go back to kSealColor.
void CSeal::SetSealColor(CViewServices* view, COLORREF color) {
  if (m_pRing) m_pRing->SetLineColor(nullptr, color, 0);
  if (m_pStar) m_pStar->SetFillColor(nullptr, color);
  SetLowerColor(view, color);
  SetUpperColor(view, color);
  SetBottom1Color(view, color);
  SetBottom2Color(view, color);
}

// ---- bottom texts ----

int CSeal::BottomDefaultTop(Bottom which) const {
  // In a seal 400 high the first box starts at 270 and the second at 300.
  return GetSize().cy - (which == Bottom::kFirst ? kBottom1Height : kBottom2Height);
}

void CSeal::SetBottomText(CViewServices* view, Bottom which, const std::string& text) {
  // A reference to the owning member itself, so that the reset and the new box below change the
  // seal and not a local copy.
  std::unique_ptr<CTextFrame>& box = BottomBox(which);
  if (text.empty()) {
    box.reset();
    Repaint(view);
    return;
  }
  if (!box) {
    const CSize size = GetSize();
    box = std::make_unique<CTextFrame>(nullptr, CRect(0, BottomDefaultTop(which), size.cx, size.cy), this);
  }
  box->SetText(view, text);
  // Alignment and colour are set for an existing box too, so every new text makes it centred and
  // red again. The rows are arranged last, once text and format are settled.
  box->SetAlignment(view, kCentred);
  box->SetFontColor(view, kSealColor);
  box->ArrangeRows(view, true, 0);
  Repaint(view);
}

std::string CSeal::GetBottomText(Bottom which) const {
  const CTextFrame* box = GetBottomBox(which);
  return box != nullptr ? box->GetText() : std::string();
}

void CSeal::FitBottomHeight(CTextFrame& box) {
  const CRect r = box.GetRect();
  // With integer division, a font height of 480 and a top of 270 give a bottom of 270 + 48 + 50 =
  // 368.
  box.SetRectDirect(r.left, r.top, r.right, r.top + box.GetFontHeight() / 10 + 50);
}

void CSeal::SetBottomTop(CViewServices* view, Bottom which, int top) {
  CTextFrame* box = GetBottomBox(which);
  if (box == nullptr) return;
  const CRect r = box->GetRect();
  // The bottom is only provisional: FitBottomHeight keeps the top and works out the bottom from
  // it.
  box->SetRectDirect(r.left, top, r.right, top);
  FitBottomHeight(*box);
  Repaint(view);
}

int CSeal::GetBottomTop(Bottom which) const {
  const CTextFrame* box = GetBottomBox(which);
  // A result of 0 can mean a missing box as well as a box at the very top; GetBottomBox tells the
  // two apart.
  return box != nullptr ? box->GetTop() : 0;
}
