// The run under the mouse: caret placement, check boxes, quick-input menus,
// auto instructions, embedded objects and word selection.

#include <algorithm>
#include <string_view>

#include "model/DrawTool.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "base/CellText.h"
#include "base/ItemList.h"
#include "platform/Gb2312.h"
#include "text/RunLayout.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/SentenceHost.h"
#include "text/SentenceRunData.h"
#include "text/TextTexts.h"

namespace {

constexpr int kVkPageUp = 0x21;
constexpr int kVkPageDown = 0x22;

bool IsKeyDown(const CViewServices* view, int vk) { return view != nullptr && view->GetKeyState(vk) < 0; }

bool Contains(std::string_view text, std::string_view what) {
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, what.size()) == what) return true;
    // Moves at least one byte, so the loop ends even if CharLengthAt gives 0. Stepping by
    // character keeps a match from starting at a second byte.
    i += std::max<size_t>(1, CharLengthAt(text, i));
  }
  return false;
}

// Replaces whole characters only: the second byte of a two-byte character can
// look like "R".
std::string ReplaceChars(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The searched text must not be empty: an empty match would not advance i, and the loop would
    // not end.
    if (text.substr(i, from.size()) == from) {
      out += to;
      i += from.size();
      continue;
    }
    const size_t n = std::max<size_t>(1, CharLengthAt(text, i));
    out += text.substr(i, n);
    i += n;
  }
  return out;
}

int CellClass(const std::string& text, int offset) { return GetCharClass(uint8_t(text[size_t(offset)])); }

}  // namespace

// Uses the same run data and row place as Draw, so that a click is matched against the text as it
// stands on the row.
int CSentence::OffsetAtX(CViewServices* view, int x, int) {
  return CRunLayout::OffsetAtX(view, RunDataOf(*this, RowPlace()), x);
}

CPoint CSentence::OffsetToPoint(CViewServices* view, int offset) {
  return CRunLayout::OffsetToPoint(view, RunDataOf(*this, RowPlace()), offset);
}

void CSentence::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  int caret;
  if (m_pInlineObj) {
    // An embedded object counts as one two-byte cell: at a width of 40, x 19 puts the caret before
    // it (0) and x 20 behind it (2).
    caret = local.x >= m_rect.Width() / 2 ? 2 : 0;
  } else {
    caret = OffsetAtX(view, local.x, local.y);
  }
  SetCaretOffset(caret);

  // The caret has already moved; these keys, or a call without the left-button bit, stop only the
  // actions below.
  if (IsKeyDown(view, VK_SHIFT) || IsKeyDown(view, kVkPageDown) || IsKeyDown(view, kVkPageUp)) return;
  if ((flags & 1) == 0) return;

  if (!m_attrib.m_strMacro.empty()) {
    // The length test below exempts a one-cell text: a lone box has length 2, and a click on its
    // right half may give caret 2 yet still toggles it.
    const int length = GetSenLength();
    if (IsParagraphMark() && (caret == 0 || caret == 2)) return;
    // A click behind the last character of a longer text is a caret move.
    if (length > 2 && caret == length) return;
    const std::string instruction = UpperCased(m_attrib.m_strMacro);
    if (instruction == kCheckBoxMacro) {
      ToggleCheckBox(view);
      return;
    }
    if (instruction.compare(0, 4, "MENU") == 0) ShowFastInputMenu(view);
    RunAutoCommand(view, m_attrib.m_strMacro, 0);
    return;
  }

  if (m_pInlineObj && view != nullptr) {
    // Only the middle three fifths pass the click on: for a left edge of 0 and a width of 100, x
    // from 20 to 80. Nearer the edges it just places the caret.
    const int fifth = m_rect.Width() / 5;
    if (point.x >= m_rect.left + fifth && point.x <= m_rect.right - fifth) {
      CBasicObj* object = m_pInlineObj.get();
      view->Select(object, false);
      view->SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
      object->OnLButtonDown(view, 1, local);
    }
  }
}

void CSentence::ToggleCheckBox(CViewServices* view) {
  std::string plain = m_strText;
  CellsToText(plain);
  const char* face = nullptr;
  // Empty boxes are looked for first, so a text holding both marks gets every box checked, and the
  // next toggle empties them all.
  if (Contains(plain, kCheckBoxEmpty)) {
    plain = ReplaceChars(plain, kCheckBoxEmpty, kCheckBoxChecked);
    face = kCheckBoxFace;
  } else if (Contains(plain, kCheckBoxChecked)) {
    plain = ReplaceChars(plain, kCheckBoxChecked, kCheckBoxEmpty);
    face = kCheckBoxPlainFace;
  }
  // The text first: the face setter judges the face by the new text, so the
  // checked mark, now single-byte, takes the symbol face.
  TextToCells(plain);
  m_strText = std::move(plain);
  NoteTextChangedAbove(this);
  if (face != nullptr) SetFontName(view, face);
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CSentence::ShowFastInputMenu(CViewServices* view) {
  std::string list = UpperCased(m_attrib.m_strMacro);
  if (list.compare(0, 4, "MENU") == 0) list.erase(0, 4);
  for (char& c : list) {
    if (c == '(' || c == ')') c = '|';
  }
  if (list.empty() || view == nullptr) return;

  CMenuData menu;
  const int separators = CountListSeparators(list);
  // "MENU(YES|NO)" has become "|YES|NO|": three separators give i = 1 and 2, hence the ids 33190
  // and 33191. An empty item ends the menu, so the ids stay contiguous.
  for (int i = 1; i < separators && int(menu.size()) < kFastInputMaxItems; ++i) {
    std::string item = GetListItem(list, i);
    if (item.empty()) break;
    menu.push_back(CMenuItem{kFastInputFirstId + UINT(i - 1), std::move(item), MF_STRING, {}});
  }
  CWindowServices* window = view->GetWindow();
  if (menu.empty() || window == nullptr) return;

  // Below the run's bottom-left corner, given in the coordinates of its rectangle.
  const CPoint corner(m_rect.left, m_rect.bottom);
  const CPoint client = RectToClient(view, CRect(corner, corner)).TopLeft();
  const UINT chosen = window->TrackPopupMenu(menu, window->ClientToScreen(client));
  // A result outside the id range, such as 0, chooses nothing; 33191 gives index 1, the second
  // item.
  if (chosen >= kFastInputFirstId && chosen < kFastInputFirstId + UINT(kFastInputMaxItems)) {
    if (CSentenceHost* host = Host()) host->OnOwnerMacroMenu(view, int(chosen - kFastInputFirstId));
  }
}

void CSentence::OnLButtonDblClk(CViewServices* view, UINT, CPoint) {
  CSentenceHost* host = Host();
  if (host == nullptr || IsOnlyParagraphMark() || !m_attrib.m_strMacro.empty()) return;
  const TextPos caret = host->GetOwnerCaret();
  const int length = GetSenLength() & ~1;
  TextPos anchor{caret.row, caret.run, 0};
  TextPos end{caret.row, caret.run, length};

  if (IsSingleByteChar(m_strText)) {
    const int at = std::clamp(caret.offset, 0, length) & ~1;
    int e = at;
    int kind;
    if (at < length) {
      kind = CellClass(m_strText, at);
      while (e < length && CellClass(m_strText, e) == kind) e += 2;
    } else {
      // At the end of the text the cell before the caret sets the class; an empty text has none,
      // and the range stays empty.
      kind = at >= 2 ? CellClass(m_strText, at - 2) : -1;
    }
    int s = at;
    // Starts at the word's last cell, not at the caret, so that it also works at the end of the
    // text: for a four-byte word with the caret at 4, s goes to 2, then 0.
    for (int p = e - 2; p >= 0 && CellClass(m_strText, p) == kind; p -= 2) s = p;
    anchor.offset = s;
    end.offset = e;
  }

  host->SetOwnerAnchor(anchor);
  host->SetOwnerCaretPosition(view, end);
  host->HighlightOwnerSelection(view);
  if (anchor != end) {
    if (view != nullptr && view->GetWindow() != nullptr) view->GetWindow()->HideCaret();
  } else {
    // An empty range leaves no anchor behind, but the word-selecting flag is set either way.
    host->SetOwnerAnchor(TextPos::None());
  }
  host->SetOwnerWordSelecting(true);
}
