// The unit's editing and format commands: the view's own commands as its
// menus and keys send them, the selection's font, colour, shading and
// paragraph read through the text tool or the first selected object, text
// inserted with the unit's default formats, and the invalidation switch.

#include "hostlib/UnitWnd.h"

#include <algorithm>

#include "base/CellText.h"
#include "model/BasicObj.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/ColourDialog.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/WinMessages.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr COLORREF kShading = 0xC0C0C0;
// The value SetCurParaIndent passes to the view to switch the indent on; 0 switches it off.
constexpr int kIndentOn = 2;
// The sizes a font record may carry: 0 and the named sizes' codes, or points.
constexpr int kLargestNamedCode = -14;
constexpr int kSmallestPoints = 5;
constexpr int kLargestPoints = 747;
// The unit's own default face for text it puts at the document's ends.
constexpr char kDefaultFaceUtf8[] = "宋体";

// Accepts two separate ranges, -14 to 0 and 5 to 747. So -15, 3 and 748 fail, while 0 and 12 pass.
bool IsLegalSize(int size) {
  return (size >= kLargestNamedCode && size <= 0) || (size >= kSmallestPoints && size <= kLargestPoints);
}

// The view's text tool when it is the current tool; null otherwise.
CTextTool* CurrentTextTool(CTableView& view) {
  // The mode test comes first because the view can hold a text tool that isn't current. Callers
  // take null as the sign to read from the selected object instead.
  return view.IsTextMode() ? dynamic_cast<CTextTool*>(view.GetTextTool()) : nullptr;
}

// While the host holds invalidation off the edits wait for it: switching it
// on again repaints the whole view once.
void RepaintUnlessHeld(CTableView& view) {
  if (view.IsInvalidationEnabled()) view.Invalidate();
}

}  // namespace

void CUnitWnd::InitDefaultFormats() {
  // Starting from a fresh record clears whatever SetDefaultFont had put there, such as italic or
  // underline. It must come before the fields below, which it would otherwise wipe.
  m_defaultFormat = SenAttrib();
  m_defaultFormat.m_strFaceName = Utf8ToGb2312(kDefaultFaceUtf8);
  m_defaultFormat.m_nWeight = kNormalWeight;
  m_defaultFormat.m_nFontSize = kDefaultSizeCode;
  m_defaultPara = RowAttrib();
}

// Sends the id as a menu choice would, and waits for the view to handle it before returning.
// Without a view the command is dropped.
void CUnitWnd::SendViewCommand(UINT id) {
  if (CTableView* view = GetActiveView()) view->SendMessage(WM_COMMAND, id);
}

void CUnitWnd::ReplaceText(const std::string& find, const std::string& replacement, bool matchCase) {
  CTableView* view = GetActiveView();
  // Takes the view's text tool whether or not it is the current one, unlike CurrentTextTool, so
  // replacing works while another tool is active.
  auto* tool = view != nullptr ? dynamic_cast<CTextTool*>(view->GetTextTool()) : nullptr;
  if (tool == nullptr || view->GetCurrentWorkForm() == nullptr) return;
  view->Select(nullptr, false);
  tool->ReplaceAll(view, find, replacement, matchCase, CTextTool::DoneMessage::kSilent);
  RepaintUnlessHeld(*view);
}

// Reads from the text tool in text mode, else from the first selected object. With neither, the
// size stays at the default code. Any weight other than 400 counts as bold, and a negative
// underline value counts as none.
SHostFontValue CUnitWnd::GetSelFont() const {
  SHostFontValue font;
  font.size = kDefaultSizeCode;
  CTableView* view = GetActiveView();
  if (view == nullptr) return font;
  if (CTextTool* tool = CurrentTextTool(*view)) {
    font.bold = tool->GetFontWeight(view) != kNormalWeight;
    font.italic = tool->GetItalic(view) != 0;
    font.strikeOut = tool->GetStrikeOut(view) != 0;
    font.underline = tool->GetUnderline(view) > 0;
    font.size = tool->GetFontSize(view);
  } else if (const CBasicObj* first = view->GetFirstSelected()) {
    font.bold = first->GetFontWeight() != kNormalWeight;
    font.italic = first->GetItalic() != 0;
    font.strikeOut = first->GetStrikeOut() != 0;
    font.underline = first->GetUnderline() > 0;
    font.size = first->GetFontSize();
  }
  // The face comes from the view in both cases, so it is filled in even when nothing is selected
  // and text mode is off.
  font.face = view->GetSelFontName();
  return font;
}

bool CUnitWnd::SetSelFont(const SHostFontValue& font) {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  // A size the record cannot mean changes nothing at all: half a font would
  // be applied otherwise.
  if (!IsLegalSize(font.size)) {
    AfxMessageBox(Utf8ToGb2312("设置的字号不合法！"), MB_OK | MB_ICONSTOP);
    return false;
  }
  view->SetSelBold(font.bold ? 1 : 0);
  view->SetSelItalic(font.italic ? 1 : 0);
  view->SetSelUnderline(font.underline ? 1 : 0);
  view->SetSelStrikeOut(font.strikeOut ? 1 : 0);
  view->SetSelFontSize(font.size);
  // An empty face means leave the face as it is, so a host can change style and size alone.
  if (!font.face.empty()) view->SetSelFontName(font.face);
  return true;
}

// Replaces the character format that InsertText gives to text put at the document's start or end.
// Text already there isn't touched.
void CUnitWnd::SetDefaultFont(const SHostFontValue& font) {
  m_defaultFormat.m_strFaceName = font.face;
  m_defaultFormat.m_nWeight = font.bold ? kBoldWeight : kNormalWeight;
  m_defaultFormat.m_nItalic = font.italic ? 1 : 0;
  m_defaultFormat.m_nUnderline = font.underline ? 1 : 0;
  m_defaultFormat.m_nStrikeOut = font.strikeOut ? 1 : 0;
  m_defaultFormat.m_nFontSize = font.size;
}

void CUnitWnd::SetDefaultParagraph(int lineSpace, int alignment, int vertAlign, int firstIndent) {
  m_defaultPara.m_nLineSpace = int16_t(lineSpace);
  m_defaultPara.m_nAlignment = int16_t(alignment);
  m_defaultPara.m_nVertAlign = int16_t(vertAlign);
  m_defaultPara.m_nFirstIndent = int16_t(firstIndent);
}

// Protection is checked before the text tool is asked. A read-only document gives 0, and a
// form-fill one gives 0 unless the first selected object is active, even in text mode.
COLORREF CUnitWnd::GetSelTextColor() const {
  CTableView* view = GetActiveView();
  const CVexelData* doc = GetDocData();
  if (view == nullptr || doc == nullptr || doc->m_nProtectMode == kProtectReadOnly) return 0;
  const CBasicObj* first = view->GetFirstSelected();
  if (doc->m_nProtectMode == kProtectFormFill && (first == nullptr || first->IsActive() == 0)) return 0;
  if (CTextTool* tool = CurrentTextTool(*view)) return tool->GetFontColor(view);
  return first != nullptr ? first->GetFontColor() : 0;
}

void CUnitWnd::SetSelTextColor(COLORREF colour) {
  CTableView* view = GetActiveView();
  if (view == nullptr) return;
  // This one value is a request to ask the user, not a colour. The dialog opens on the selection's
  // present colour, and leaving it without OK changes nothing.
  if (colour == kAskForColour) {
    CColorDialog dialog(GetSelTextColor(), 0, view);
    if (dialog.DoModal() != IDOK) return;
    colour = dialog.GetColor();
  }
  view->SetSelTextColor(colour);
}

// True for an exact match with the one shading colour; any other background, even a near grey,
// reads as unshaded.
bool CUnitWnd::GetSelTextShading() const {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  if (CTextTool* tool = CurrentTextTool(*view)) return tool->GetBackColor(view) == kShading;
  const CBasicObj* first = view->GetFirstSelected();
  return first != nullptr && first->GetBackColor() == kShading;
}

bool CUnitWnd::CurParaHasIndent() const {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  if (CTextTool* tool = CurrentTextTool(*view)) return tool->GetFirstIndent(view) != 0;
  // Outside text mode exactly one object must be selected. With two or more the answer is false,
  // where the font and colour readers would use the first.
  return view->Selection().size() == 1 && view->Selection().front()->GetFirstIndent() != 0;
}

void CUnitWnd::SetCurParaIndent(bool on) {
  if (CTableView* view = GetActiveView()) view->SetParaIndent(on ? kIndentOn : 0);
}

int CUnitWnd::GetSelTextType() const {
  CTableView* view = GetActiveView();
  if (view == nullptr) return 0;
  if (CTextTool* tool = CurrentTextTool(*view)) return tool->GetScript(view);
  const CBasicObj* first = view->GetFirstSelected();
  return first != nullptr ? first->GetScript() : 0;
}

// Stricter than reading a colour: form-fill protection also gives false, as does having no
// document.
bool CUnitWnd::CanChangeFontSize() const {
  const CVexelData* doc = GetDocData();
  return doc != nullptr && doc->m_nProtectMode == kProtectNone;
}

// While this is off, RepaintUnlessHeld does nothing, so a host can make several edits without a
// repaint after each.
void CUnitWnd::SetInvalidation(bool on) {
  CTableView* view = GetActiveView();
  if (view != nullptr && view->GetCurrentWorkForm() != nullptr) view->SetInvalidationEnabled(on);
}

std::vector<std::string> CUnitWnd::SystemFontFaces() {
  std::vector<std::string> faces = GetFontMetricsProvider().EnumScalableFaces();
  // Drops each face whose name has these digits anywhere in it, not just at the start.
  std::erase_if(faces, [](const std::string& face) { return face.find("711") != std::string::npos; });
  return faces;
}

// Three routes: at the caret through the view, into a named text object, or at an end of the
// document with the unit's default formats. The caret route ignores the object name, and any other
// position value does nothing.
void CUnitWnd::InsertText(const std::string& objectName, bool named, int position, const std::string& text) {
  CTableView* view = GetActiveView();
  if (view == nullptr || view->GetCurrentWorkForm() == nullptr) return;
  if (position == kAtCaret) {
    // The conversion changes its argument in place, so it is given a copy.
    std::string cells = text;
    TextToCells(cells);
    view->InsertText(cells);
    return;
  }
  if (position != kAtStart && position != kAtEnd) return;
  if (named) {
    InsertIntoNamedText(*view, objectName, position == kAtStart, text);
    return;
  }
  auto* tool = dynamic_cast<CTextTool*>(view->GetTextTool());
  if (tool == nullptr) return;
  view->Select(nullptr, false);
  view->SetCurrentTool(tool);
  // The end must be measured before inserting, since an append moves it. Appending 3 units to a
  // text that ends at 10 is recorded for undo as 10 to 13; a prepend of 3 is recorded as 0 to 3.
  const int before = tool->GetLinearIndex(view, tool->GetDocEndPos(view));
  const int inserted = position == kAtStart ? tool->PrependDocText(view, text, &m_defaultPara, &m_defaultFormat)
                                            : tool->AppendDocText(view, text, &m_defaultPara, &m_defaultFormat);
  view->GetCurrentWorkForm()->ReflowPages(view);
  const int at = position == kAtStart ? 0 : before;
  // Nothing inserted means no undo step, so the user never meets one that does nothing.
  if (inserted > 0) view->UndoManager().RecordTextEdit(UndoMode::NewEdit, at, at + inserted, at, {});
  if (position == kAtStart)
    tool->SetCaretToDocStart(view);
  else
    tool->SetCaretToDocEnd(view);
  tool->RefreshCaret(view);
  RepaintUnlessHeld(*view);
}

// Relies on InsertText having checked that the view has a current sheet. A name that finds
// nothing, or an object that isn't text, ends here without a change.
void CUnitWnd::InsertIntoNamedText(CTableView& view, const std::string& name, bool atStart, const std::string& text) {
  auto* target = dynamic_cast<CTextObj*>(view.GetCurrentWorkForm()->FindNamedObject(name));
  if (target == nullptr) return;
  // Recorded before the text changes, so that undo holds the object's earlier state; the document
  // route above records a range afterwards instead.
  view.UndoManager().RecordTextObj(UndoMode::NewEdit, target);
  if (atStart)
    target->PrependText(&view, text);
  else
    target->AppendText(&view, text);
  target->Reflow(&view, 0, true);
  RepaintUnlessHeld(view);
}
