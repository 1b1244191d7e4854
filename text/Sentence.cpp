/*
 * Keeps a run's cell text, format and embedded object in step while the run is edited, copied,
 * stored and drawn. The caret belongs to the text object and is reached through the row; key
 * handlers limit it to this run, change the text, announce the change through
 * NoteTextChangedAbove, then mark the view modified. The object is known twice, as the owned
 * pointer and as the format's reference, and both must name the same object or be null. The
 * attribute list is a third form, rebuilt from the format for each save.
 */
#include "text/Sentence.h"
#include "text/TextObj.h"

#include <algorithm>

#include "model/ViewServices.h"
#include "base/CellText.h"
#include "base/FontSize.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "text/AttributeEmend.h"
#include "text/EmendInfo.h"
#include "text/FormatLists.h"
#include "text/RunDraw.h"
#include "text/RunLayout.h"
#include "text/SentenceHost.h"
#include "text/SentenceRunData.h"
#include "text/TextTexts.h"

IMPLEMENT_SERIAL(CSentence, CBasicObj, 2000)

namespace {

constexpr UINT kKeyBack = 8;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDelete = 46;
// How far an invalidated run area reaches beyond the run on either side:
// italic and justified text overhang their cells.
constexpr int kInvalidateWiden = 20;

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t b = text.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  const size_t e = text.find_last_not_of(blanks);
  return text.substr(b, e - b + 1);
}

}  // namespace

CSentence::CSentence() = default;

CSentence::CSentence(CViewServices*, CBasicObj* parent, const CRect& rect) : CBasicObj(rect, parent) {}

CSentence::CSentence(CViewServices*, CBasicObj* parent, const CRect& rect, std::string text, const SenAttrib& format)
    : CBasicObj(rect, parent), m_strText(std::move(text)) {
  // The flag starts at 1 and drops to 0 only for a text of two or more bytes that neither opens
  // with the paragraph mark nor is single-byte.
  if (m_strText.size() > 1 && !IsParagraphMark() && !IsSingleByteChar(m_strText)) m_bSingleByte = 0;
  // Assigned here, not copied in the initializer list: assignment leaves the inline-object
  // reference null, while copy construction would take over a reference to another run's object.
  m_attrib = format;
}

CSentence::CSentence(const CSentence& source) : CBasicObj() { CopyFrom(source); }

CSentence::~CSentence() { ClearExtras(); }

void CSentence::ClearExtras() {
  // The list's entries only refer to the object and the revision info.
  m_attribList.clear();
  // Cleared before the object goes, so that the format never refers to a destroyed object.
  m_attrib.m_pFollowObj = nullptr;
  m_pInlineObj.reset();
  m_attrib.SetEmendInfo(nullptr);
}

// Ownership, the format's reference and the parent link change together here. A null object is
// allowed and leaves the run with neither object nor reference; an object held before is destroyed
// by the move.
void CSentence::AdoptInlineObject(std::unique_ptr<CBasicObj> object) {
  m_pInlineObj = std::move(object);
  m_attrib.m_pFollowObj = m_pInlineObj.get();
  if (m_pInlineObj) m_pInlineObj->SetParent(this);
}

void CSentence::SetInlineObject(std::unique_ptr<CBasicObj> object) {
  // The stored form may refer to the object being replaced.
  m_attribList.clear();
  AdoptInlineObject(std::move(object));
}

std::unique_ptr<CBasicObj> CSentence::TakeInlineObject() {
  m_attribList.clear();
  m_attrib.m_pFollowObj = nullptr;
  if (m_pInlineObj) m_pInlineObj->SetParent(nullptr);
  return std::move(m_pInlineObj);
}

void CSentence::SetCharFormat(const SenAttrib& format) {
  // The stored form may refer to the revision info being replaced.
  m_attribList.clear();
  m_attrib = format;
}

void CSentence::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The setters change only the format, so the list is rebuilt from it. Rectangle, list and text
    // must keep the same order in both branches.
    CharFormatToAttribList(m_attrib, &m_attribList);
    ar << m_rect;
    WriteAttribList(ar, m_attribList);
    ar << m_strText;
    return;
  }
  ar >> m_rect;
  ReadAttribList(ar, m_attribList);
  AttribListToCharFormat(&m_attribList, m_attrib);
  // The object read with the list belongs to the run from now on; any other
  // object a damaged list carried stays with its entry and goes with it.
  CBasicObj* embedded = m_attrib.m_pFollowObj;
  // Cleared first, so that if no entry holds the object the format ends with no reference instead
  // of one to an object the run does not own.
  m_attrib.m_pFollowObj = nullptr;
  if (embedded != nullptr) {
    for (auto& entry : m_attribList) {
      auto* follow = DynamicDowncast<CAttrib_FollowObj>(entry.get());
      if (follow != nullptr && follow->GetObject() == embedded) {
        AdoptInlineObject(follow->TakeObject());
        break;
      }
    }
  }
  ar >> m_strText;
}

std::unique_ptr<CBasicObj> CSentence::Clone() const {
  auto copy = std::make_unique<CSentence>(nullptr, nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CSentence::SetSenText(std::string text) {
  m_strText = std::move(text);
  NoteTextChangedAbove(this);
}

void CSentence::CopyFrom(const CBasicObj& source) {
  const auto* s = DynamicDowncast<CSentence>(&source);
  // Copying a run onto itself must stop here: ClearExtras would destroy the inline object before
  // it could be cloned.
  if (s == nullptr || s == this) return;
  ClearExtras();
  m_rect = s->m_rect;
  m_strText = s->m_strText;
  NoteTextChangedAbove(this);
  // Deep-copies the revision info but keeps the reference null, as ClearExtras left it; the last
  // step points it at this run's own clone.
  m_attrib = s->m_attrib;
  // The text class goes with the text, so that a copy of a run holding only a
  // paragraph mark keeps the class its typing will take.
  m_bSingleByte = s->m_bSingleByte;
  if (s->m_pInlineObj) AdoptInlineObject(s->m_pInlineObj->Clone());
}

// ---- format slots ----

std::string CSentence::GetFontName(int* textClass) const {
  if (textClass != nullptr) {
    static constexpr std::string_view kLineFeedCell{"\n\0", 2};
    if (m_strText.empty()) {
      *textClass = 0;
    } else if (m_strText == kLineFeedCell) {
      *textClass = m_bSingleByte;
    } else {
      *textClass = IsSingleByteChar(m_strText) ? 1 : 0;
    }
  }
  return m_attrib.m_strFaceName;
}

void CSentence::SetFontName(CViewServices*, std::string face) {
  if (!IsSingleByteChar(m_strText) && IsSingleByteFace(face)) return;
  m_attrib.m_strFaceName = std::move(face);
}

void CSentence::SetMacro(CViewServices* view, std::string instruction) {
  if (EqualsNoCase(instruction, kCheckBoxMacro)) {
    std::string plain = m_strText;
    CellsToText(plain);
    // A refused check box returns before a member changes, so the previous instruction and colour
    // stay.
    if (Trimmed(plain) != kCheckBoxEmpty) {
      AfxMessageBox(kCheckBoxOnlyMessage, MB_ICONINFORMATION | MB_TASKMODAL);
      return;
    }
  }
  const bool empty = instruction.empty();
  m_attrib.m_strMacro = std::move(instruction);
  if (!empty) {
    // COLORREF holds blue in its third byte, so 0xFF0000 is blue. The earlier colour is not
    // remembered: clearing the instruction gives black.
    SetFontColor(view, 0xFF0000);
  } else {
    SetFontColor(view, 0);
    SetUnderline(view, 0);
  }
}

int CSentence::SetCharAttrib(CViewServices* view, int attribId, int value) {
  if (attribId == kAttribFaceName || attribId == kAttribMacro) return 0;
  return SetCharAttrib(view, attribId, CAttribValue(int32_t(value)));
}

// Answers whether the id is handled, not whether the value took effect: a face that SetFontName
// ignores or an instruction that SetMacro refuses still gives 1.
int CSentence::SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value) {
  const int n = AttribInt(value);
  switch (attribId) {
    case kAttribFaceName: SetFontName(view, AttribText(value)); return 1;
    case kAttribFontSize: SetFontSize(view, n); return 1;
    case kAttribTextColor: SetFontColor(view, COLORREF(n)); return 1;
    case kAttribWeight: SetFontWeight(view, n); return 1;
    case kAttribItalic: SetItalic(view, n); return 1;
    case kAttribCharSpacing: SetCharSpacing(view, n); return 1;
    case kAttribUnderline: SetUnderline(view, n); return 1;
    case kAttribStrikeOut: SetStrikeOut(view, n); return 1;
    case kAttribCharScale: SetCharScale(view, n); return 1;
    case kAttribScript: SetScript(view, n); return 1;
    case kAttribMacro: SetMacro(view, AttribText(value)); return 1;
    case kAttribTextEffect: SetTextEffect(view, n); return 1;
    case kAttribBackColor: SetBackColor(view, COLORREF(n)); return 1;
    default: return 0;
  }
}

// ---- measures ----

int CSentence::GetLineHeight() const { return CRunLayout::GetLineHeight(m_attrib); }

int CSentence::GetFontHeight() const { return CRunLayout::GetFontHeight(m_attrib); }

// In 0.1 mm, while the two heights above are in 0.01 mm: a measure of 3.7 mm is 37 here and 370
// there.
int CSentence::GetCellWidth() const { return CRunLayout::GetCellWidth(m_attrib); }

// ---- caret and editing ----

CSentenceHost* CSentence::Host() const { return dynamic_cast<CSentenceHost*>(GetParent()); }

CRunRowPlace CSentence::RowPlace() const {
  const CSentenceHost* host = Host();
  return host != nullptr ? host->GetRunPlace(*this) : CRunRowPlace{};
}

int CSentence::GetCaretOffset() const {
  const CSentenceHost* host = Host();
  return host != nullptr ? host->GetOwnerCaret().offset : 0;
}

void CSentence::SetCaretOffset(int offset) {
  if (CSentenceHost* host = Host()) host->SetOwnerCaretOffset(offset);
}

void CSentence::RefreshOwnerCaret(CViewServices* view) {
  if (CSentenceHost* host = Host()) host->RefreshOwnerCaret(view);
}

// The text object's caret can lie outside this run's text. With 7 bytes and a caret of 9, the
// clamp gives 7 and clearing the low bit gives 6.
int CSentence::ClampedCaret() const {
  // Offsets stay on cell boundaries even for a damaged text of odd length.
  return std::clamp(GetCaretOffset(), 0, GetSenLength()) & ~1;
}

bool CSentence::IsOnlyParagraphMark() const { return m_strText == kParagraphMarkCell; }

void CSentence::MarkModified(CViewServices* view) const {
  if (view != nullptr) view->SetModified();
}

void CSentence::InsertText(CViewServices* view, std::string text, UINT, UINT) {
  // Only a run without characters of its own takes its class from the new text. The caret of 2
  // suits both cases: behind a lone mark it stays 2, in an empty run the clamp below brings it to
  // 0.
  if (m_strText.empty() || IsOnlyParagraphMark()) {
    m_bSingleByte = IsSingleByteChar(text) ? 1 : 0;
    SetCaretOffset(2);
  }
  int point = GetCaretOffset();
  // Keeps the mark in front: four bytes typed at 0 go in at 2 and leave the caret at 6.
  if (point == 0 && IsParagraphMark()) point = 2;
  point = std::clamp(point, 0, GetSenLength());
  m_strText.insert(size_t(point), text);
  NoteTextChangedAbove(this);
  SetCaretOffset(point + int(text.size()));
  MarkModified(view);
}

void CSentence::DeleteBeforeCaret(CViewServices* view) {
  const int caret = ClampedCaret();
  if (caret >= 2) {
    m_strText.erase(size_t(caret - 2), 2);
    NoteTextChangedAbove(this);
    SetCaretOffset(caret - 2);
  }
  MarkModified(view);
}

void CSentence::DeleteAfterCaret(CViewServices* view) {
  const int caret = ClampedCaret();
  // Needs a full cell behind the caret, so an odd last byte stays: with 5 bytes and a caret of 4,
  // 6 exceeds 5.
  if (caret + 2 <= GetSenLength()) {
    m_strText.erase(size_t(caret), 2);
    NoteTextChangedAbove(this);
  }
  MarkModified(view);
}

void CSentence::CaretLeft() {
  const int caret = ClampedCaret();
  // Behind a paragraph mark, offset 2 is the leftmost place the caret can reach; without one it is
  // 0.
  if (caret < 2 || (caret == 2 && IsParagraphMark())) return;
  SetCaretOffset(caret - 2);
}

void CSentence::CaretRight() {
  const int caret = ClampedCaret();
  if (caret + 2 <= GetSenLength()) SetCaretOffset(caret + 2);
}

void CSentence::OnKeyDown(CViewServices* view, UINT key, UINT, UINT) {
  switch (key) {
    case kKeyBack: DeleteBeforeCaret(view); break;
    case kKeyLeft: CaretLeft(); break;
    case kKeyRight: CaretRight(); break;
    case kKeyDelete: DeleteAfterCaret(view); break;
    default: break;
  }
}

// ---- geometry and repaint ----

void CSentence::InvalidateRect(CViewServices* view, const CRect& rect) {
  if (view == nullptr) return;
  CRect area = rect;
  // The sum starts at the parent because the rectangle is already relative to the row. A left edge
  // of 5 in a row at 10 inside an object at 100 becomes 115, and widening moves it to 95.
  for (const CBasicObj* p = GetParent(); p != nullptr; p = p->GetParent()) {
    area.OffsetRect(p->GetLeft(), p->GetTop());
  }
  area.left -= kInvalidateWiden;
  area.right += kInvalidateWiden;
  view->InvalidateDocRect(area);
}

void CSentence::Draw(CViewServices* view, CDC* dc) {
  if (dc == nullptr) return;
  CRunDraw::Draw(view, *dc, RunDataOf(*this, RowPlace()), m_pInlineObj.get());
  m_rcClip = CRect();
}

bool CSentence::IsVisibleIn(CViewServices* view, CDC& dc) {
  if (view == nullptr) return false;
  return dc.RectVisible(view->RectToPixels(GetBoundRect()));
}
