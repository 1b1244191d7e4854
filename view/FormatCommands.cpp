// The character and paragraph format commands of the view, the setters and
// queries the host's commands call, and the quick-input menus.

#include "view/FormatCommands.h"

#include "model/BasicObj.h"
#include "platform/CmdTarget.h"
#include "text/FontSizeCode.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/SelectionFormat.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
using CharAttr = CFormatCommands::CharAttr;

// The face GetSelFontName answers when there is neither current text nor a selected object to
// read.
constexpr char kDefaultFace[] = "\xCB\xCE\xCC\xE5";  // 宋体
// The first-line indent that SetParaIndent and OnFirstIndent set; 0 takes it away.
constexpr int kIndentChars = 2;
// The highest value in kAlignments. A new alignment needs this raised, or SetParaAlign drops it.
constexpr int kMaxAlignment = 4;
// Compared for exact equality in OnToggle, so text of a very dark grey keeps its own colour.
constexpr COLORREF kBlack = 0;

// Every attribute is read as an int, colours by a cast, so that all toggles share one path. The
// switch has no default, which lets a compiler warn of an attribute without a case; the return
// after it serves only a value outside the enum.
int ReadOnText(const CTextTool& tool, CViewServices* view, CharAttr attr) {
  switch (attr) {
    case CharAttr::kWeight: return tool.GetFontWeight(view);
    case CharAttr::kItalic: return tool.GetItalic(view);
    case CharAttr::kUnderline: return tool.GetUnderline(view);
    case CharAttr::kStrikeOut: return tool.GetStrikeOut(view);
    case CharAttr::kScript: return tool.GetScript(view);
    case CharAttr::kBackColor: return int(tool.GetBackColor(view));
    case CharAttr::kEffect: return tool.GetTextEffect(view);
  }
  return 0;
}

// The counterpart of ReadOnText for a selected object. Both must give the same numbers for the
// same state, since IsOn compares either reading with one row of kToggles.
int ReadOnObject(const CBasicObj& obj, CharAttr attr) {
  switch (attr) {
    case CharAttr::kWeight: return obj.GetFontWeight();
    case CharAttr::kItalic: return obj.GetItalic();
    case CharAttr::kUnderline: return obj.GetUnderline();
    case CharAttr::kStrikeOut: return obj.GetStrikeOut();
    case CharAttr::kScript: return obj.GetScript();
    case CharAttr::kBackColor: return int(obj.GetBackColor());
    case CharAttr::kEffect: return obj.GetTextEffect();
  }
  return 0;
}

// The writing side of ReadOnText: the int is cast back to COLORREF for the background, so 0xC0C0C0
// comes through unchanged. A new attribute needs a case in all four of these functions, or it is
// read as 0 and set nowhere.
void SetOnText(CTextTool& tool, CViewServices* view, CharAttr attr, int value) {
  switch (attr) {
    case CharAttr::kWeight: tool.SetFontWeight(view, value); break;
    case CharAttr::kItalic: tool.SetItalic(view, value); break;
    case CharAttr::kUnderline: tool.SetUnderline(view, value); break;
    case CharAttr::kStrikeOut: tool.SetStrikeOut(view, value); break;
    case CharAttr::kScript: tool.SetScript(view, value); break;
    case CharAttr::kBackColor: tool.SetBackColor(view, COLORREF(value)); break;
    case CharAttr::kEffect: tool.SetTextEffect(view, value); break;
  }
}

// The object setters also take the view, as the tool's do, though the object getters need none.
void SetOnObject(CBasicObj& obj, CViewServices* view, CharAttr attr, int value) {
  switch (attr) {
    case CharAttr::kWeight: obj.SetFontWeight(view, value); break;
    case CharAttr::kItalic: obj.SetItalic(view, value); break;
    case CharAttr::kUnderline: obj.SetUnderline(view, value); break;
    case CharAttr::kStrikeOut: obj.SetStrikeOut(view, value); break;
    case CharAttr::kScript: obj.SetScript(view, value); break;
    case CharAttr::kBackColor: obj.SetBackColor(view, COLORREF(value)); break;
    case CharAttr::kEffect: obj.SetTextEffect(view, value); break;
  }
}

// A toggle command. Flags switch off from any value but their "off" (a
// weight of 600 becomes normal); the others switch off only from their own
// "on" value and else take it (superscript over subscript).
struct SToggle {
  UINT id;
  CharAttr attr;
  // Set when the command switches on; for a row that is no flag it is also the only value that
  // counts as on.
  int on;
  // Set when the command switches off; for a flag it is the only value from 0 up that counts as
  // off.
  int off;
  bool flag;
  // Black text under a raised or engraved effect would vanish: it takes this colour; 0 for none.
  COLORREF lightText;
};
// Rows that share an attribute exclude each other, since it holds one value. With effect 3 in
// place, the command for effect 5 sets 5, and the same command again sets 0. An id listed here
// must also lie in one of the OnToggle and OnUpdateToggle ranges of the message map to be reached.
constexpr SToggle kToggles[] = {
    {ID_FORMAT_BOLD, CharAttr::kWeight, 700, 400, true, 0},
    {ID_FORMAT_ITALIC, CharAttr::kItalic, 1, 0, true, 0},
    {ID_FORMAT_UNDERLINE, CharAttr::kUnderline, 1, 0, true, 0},
    {ID_FORMAT_SUPERSCRIPT, CharAttr::kScript, 1, 0, false, 0},
    {ID_FORMAT_SUBSCRIPT, CharAttr::kScript, 2, 0, false, 0},
    {ID_FORMAT_EFFECT_FIRST, CharAttr::kEffect, 1, 0, false, 0},
    {ID_FORMAT_EFFECT_FIRST + 1, CharAttr::kEffect, 2, 0, false, 0},
    {ID_FORMAT_EFFECT_FIRST + 2, CharAttr::kEffect, 3, 0, false, 0},
    {ID_FORMAT_EFFECT_FIRST + 3, CharAttr::kEffect, 4, 0, false, 0xFFFFFF},
    {ID_FORMAT_EFFECT_FIRST + 4, CharAttr::kEffect, 5, 0, false, 0xAAAAAA},
    {ID_FORMAT_EFFECT_FIRST + 5, CharAttr::kEffect, 6, 0, false, 0xFFFFFF},
    {ID_FORMAT_EFFECT_LAST, CharAttr::kEffect, 7, 0, false, 0xAAAAAA},
    {ID_FORMAT_SHADING, CharAttr::kBackColor, 0xC0C0C0, 0xFFFFFF, false, 0},
};

// The result points into the constant table and stays valid. It is null for an id without a row,
// which the callers must test because a message range can carry such ids.
const SToggle* FindToggle(UINT id) {
  for (const SToggle& t : kToggles)
    if (t.id == id) return &t;
  return nullptr;
}

// A negative reading counts as off even for a flag. For bold, 600 and 700 are on, 400 and -1 are
// off; for subscript only 2 is on, so a superscript reading of 1 is off and the command replaces
// it.
bool IsOn(const SToggle& t, int value) { return t.flag ? value != t.off && value >= 0 : value == t.on; }

// Pairs a command with the value it sets, so that the command handler and its update handler look
// up the same table.
struct SParaCommand {
  UINT id;
  int value;
};
// The values are what the alignment setters take and the getters are compared with; they run from
// 0 to kMaxAlignment without a gap.
constexpr SParaCommand kAlignments[] = {{ID_PARA_ALIGN_LEFT, 0},    {ID_PARA_ALIGN_CENTER, 1},
                                        {ID_PARA_ALIGN_RIGHT, 2},   {ID_PARA_ALIGN_JUSTIFY, 3},
                                        {ID_PARA_ALIGN_DISTRIBUTE, 4}};
constexpr SParaCommand kVertAligns[] = {
    {ID_PARA_VALIGN_TOP, 0}, {ID_PARA_VALIGN_MIDDLE, 1}, {ID_PARA_VALIGN_BOTTOM, 2}};

// The table's length is deduced from the argument, so a longer table needs no change here.
// ID_PARA_ALIGN_RIGHT in kAlignments gives 2; an id not in the table gives -1, which is no
// alignment.
template <size_t N>
int ValueOf(const SParaCommand (&table)[N], UINT id) {
  for (const SParaCommand& c : table)
    if (c.id == id) return c.value;
  return -1;
}
}  // namespace

// Handlers that serve several commands need the id to find their table row, so even a single
// command is mapped to them as a range of one id. Each range of commands has a matching update
// range, and the two must be changed together.
BEGIN_MESSAGE_MAP(CFormatCommands, CViewCommandGroup)
  ON_COMMAND_RANGE(ID_FORMAT_BOLD, ID_FORMAT_BOLD, &CFormatCommands::OnToggle)
  ON_COMMAND_RANGE(ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, &CFormatCommands::OnToggle)
  ON_COMMAND_RANGE(ID_FORMAT_SUPERSCRIPT, ID_FORMAT_SUBSCRIPT, &CFormatCommands::OnToggle)
  ON_COMMAND_RANGE(ID_FORMAT_EFFECT_FIRST, ID_FORMAT_SHADING, &CFormatCommands::OnToggle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_BOLD, ID_FORMAT_BOLD, &CFormatCommands::OnUpdateToggle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, &CFormatCommands::OnUpdateToggle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_SUPERSCRIPT, ID_FORMAT_SUBSCRIPT, &CFormatCommands::OnUpdateToggle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_EFFECT_FIRST, ID_FORMAT_SHADING, &CFormatCommands::OnUpdateToggle)
  ON_COMMAND_RANGE(ID_PARA_ALIGN_LEFT, ID_PARA_ALIGN_RIGHT, &CFormatCommands::OnParaAlign)
  ON_COMMAND_RANGE(ID_PARA_ALIGN_JUSTIFY, ID_PARA_ALIGN_DISTRIBUTE, &CFormatCommands::OnParaAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PARA_ALIGN_LEFT, ID_PARA_ALIGN_RIGHT, &CFormatCommands::OnUpdateParaAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PARA_ALIGN_JUSTIFY, ID_PARA_ALIGN_DISTRIBUTE, &CFormatCommands::OnUpdateParaAlign)
  ON_COMMAND_RANGE(ID_PARA_VALIGN_TOP, ID_PARA_VALIGN_TOP, &CFormatCommands::OnVertAlign)
  ON_COMMAND_RANGE(ID_PARA_VALIGN_MIDDLE, ID_PARA_VALIGN_MIDDLE, &CFormatCommands::OnVertAlign)
  ON_COMMAND_RANGE(ID_PARA_VALIGN_BOTTOM, ID_PARA_VALIGN_BOTTOM, &CFormatCommands::OnVertAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PARA_VALIGN_TOP, ID_PARA_VALIGN_TOP, &CFormatCommands::OnUpdateVertAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PARA_VALIGN_MIDDLE, ID_PARA_VALIGN_MIDDLE, &CFormatCommands::OnUpdateVertAlign)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PARA_VALIGN_BOTTOM, ID_PARA_VALIGN_BOTTOM, &CFormatCommands::OnUpdateVertAlign)
  ON_COMMAND(ID_PARA_FIRST_INDENT, &CFormatCommands::OnFirstIndent)
  ON_UPDATE_COMMAND_UI(ID_PARA_FIRST_INDENT, &CFormatCommands::OnUpdateFirstIndent)
  ON_COMMAND_RANGE(ID_FORMAT_SIZE_DOWN, ID_FORMAT_SIZE_UP, &CFormatCommands::OnSizeStep)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_SIZE_DOWN, ID_FORMAT_SIZE_UP, &CFormatCommands::OnUpdateSizeStep)
  ON_COMMAND(ID_QUICK_INPUT_MENU, &CFormatCommands::OnQuickInputMenu)
  ON_UPDATE_COMMAND_UI(ID_QUICK_INPUT_MENU, &CFormatCommands::OnUpdateQuickInputMenu)
  ON_COMMAND_RANGE(ID_QUICK_INPUT_FIRST, ID_QUICK_INPUT_LAST, &CFormatCommands::OnQuickInputItem)
  ON_UPDATE_COMMAND_UI_RANGE(ID_QUICK_INPUT_FIRST, ID_QUICK_INPUT_LAST, &CFormatCommands::OnUpdateQuickInputItem)
  ON_COMMAND(ID_PARA_JUSTIFY_TIP, &CFormatCommands::OnNothing)
  ON_UPDATE_COMMAND_UI(ID_PARA_JUSTIFY_TIP, &CFormatCommands::OnUpdateNothing)
  ON_COMMAND(IDOK, &CFormatCommands::OnNothing)
END_MESSAGE_MAP()

// The tool bar's old justify tip stays a live button that does nothing, and
// an Enter a host turns into IDOK must not reach the frame.
void CFormatCommands::OnNothing() {}
// The cast only marks the parameter as used; the button's state is left as it is.
void CFormatCommands::OnUpdateNothing(CCmdUI* cmdUi) { (void)cmdUi; }

// ---- character formats ----

std::optional<int> CFormatCommands::CurrentCharAttr(CharAttr attr) const {
  // The current text tool goes before the selected objects, and of those only the first is read.
  // The empty result keeps "nothing to read" apart from a real 0, such as not italic.
  if (const CTextTool* tool = CurrentTextTool(m_view)) return ReadOnText(*tool, &m_view, attr);
  if (const CBasicObj* first = m_view.GetFirstSelected()) return ReadOnObject(*first, attr);
  return std::nullopt;
}

// The value is set as given, with no toggling and no range check here. FormatSelection picks the
// target and calls the callback that fits it.
void CFormatCommands::SetCharAttr(CharAttr attr, int value) {
  FormatSelection(m_view, {[&](CTextTool& tool) { SetOnText(tool, &m_view, attr, value); },
                           [&](CBasicObj& obj) { SetOnObject(obj, &m_view, attr, value); }});
}

void CFormatCommands::SetSelTextColor(COLORREF color) {
  // When FormatSelection returns false the focus is left where it is. Otherwise it goes back to
  // the view, provided the view has a window.
  if (!FormatSelection(m_view, {[&](CTextTool& tool) { tool.SetFontColor(&m_view, color); },
                                [&](CBasicObj& obj) { obj.SetFontColor(&m_view, color); }}))
    return;
  if (m_view.IsWindow()) m_view.SetFocus();
}

// One reading, at the text or of the first object, decides the new value for everything
// FormatSelection reaches. If the first object is bold at 700, the value is 400 for all of them,
// including those that were not bold.
void CFormatCommands::OnToggle(UINT id) {
  const SToggle* t = FindToggle(id);
  const std::optional<int> current = t != nullptr ? CurrentCharAttr(t->attr) : std::nullopt;
  // Ends here for an id without a row and when there is nothing to read; a reading of 0 goes on,
  // since the optional is tested and not its value.
  if (!current) return;
  const int next = IsOn(*t, *current) ? t->off : t->on;
  // The light colour comes with the effect, never with its removal.
  const COLORREF light = next == t->on ? t->lightText : 0;
  // The colour is tested on the target itself: black text given effect 4 turns 0xFFFFFF, while red
  // text stays red. Since 0 means no light colour, black cannot be named as one in the table.
  FormatSelection(m_view, {[&](CTextTool& tool) {
                             SetOnText(tool, &m_view, t->attr, next);
                             if (light != 0 && tool.GetFontColor(&m_view) == kBlack) tool.SetFontColor(&m_view, light);
                           },
                           [&](CBasicObj& obj) {
                             // Each object's own font colour is tested, so in a mixed selection
                             // only the black ones change colour.
                             SetOnObject(obj, &m_view, t->attr, next);
                             if (light != 0 && obj.GetFontColor() == kBlack) obj.SetFontColor(&m_view, light);
                           }});
}

void CFormatCommands::OnUpdateToggle(CCmdUI* cmdUi) {
  const SToggle* t = FindToggle(cmdUi->m_nID);
  if (t == nullptr) return;
  // Superscript and subscript are enabled only with some text selected. For the other toggles this
  // handler sets the check mark alone.
  if (t->attr == CharAttr::kScript) cmdUi->Enable(HasTextSelection());
  const std::optional<int> current = CurrentCharAttr(t->attr);
  // With nothing to read the button is shown unchecked.
  cmdUi->SetCheck(current && IsOn(*t, *current) ? 1 : 0);
}

void CFormatCommands::OnSizeStep(UINT id) {
  // Any id but ID_FORMAT_SIZE_UP shrinks; the message map sends only the range from size down to
  // size up.
  const int grow = id == ID_FORMAT_SIZE_UP ? kSizeGrow : kSizeShrink;
  // The step is taken from the target's own size, so the tool and the object work out the new size
  // themselves.
  if (!FormatSelection(m_view, {[&](CTextTool& tool) { tool.StepFontSize(&m_view, grow); },
                                [&](CBasicObj& obj) { obj.StepFontSize(&m_view, grow); },
                                FormatReach::kTextAndFirstObject}))
    return;
  // The new size is not known here, so the view reads it back and reports it to the host. Nothing
  // is reported when FormatSelection returns false.
  m_view.ReportSelFont();
}

void CFormatCommands::OnUpdateSizeStep(CCmdUI* cmdUi) { cmdUi->Enable(m_view.GetProtectMode() == 0); }

// Looks in the same order as CurrentCharAttr, but falls back to a default face, so the caller
// always gets a name.
std::string CFormatCommands::GetSelFontName() const {
  if (const CTextTool* tool = CurrentTextTool(m_view)) return tool->GetFontName(&m_view);
  if (const CBasicObj* first = m_view.GetFirstSelected()) return first->GetFontName();
  return kDefaultFace;
}

// An object counts only while it is being edited and has a selection inside it. A table that is
// merely selected gives false, which leaves superscript and subscript disabled.
bool CFormatCommands::HasTextSelection() const {
  if (const CTextTool* tool = CurrentTextTool(m_view)) return tool->HasNonEmptySelection(&m_view);
  const CBasicObj* first = m_view.GetFirstSelected();
  return first != nullptr && first->IsActive() != 0 && first->HasSelection();
}

// ---- paragraph formats ----

std::optional<int> CFormatCommands::ParaAlign() const {
  // Empty when there is neither text nor an object, so that no alignment button is checked.
  if (const CTextTool* tool = CurrentTextTool(m_view)) return tool->GetAlignment(&m_view);
  if (const CBasicObj* first = m_view.GetFirstSelected()) return first->GetAlignment();
  return std::nullopt;
}

// Follows the same order as ParaAlign, so both groups of buttons describe the same target.
std::optional<int> CFormatCommands::VertAlign() const {
  if (const CTextTool* tool = CurrentTextTool(m_view)) return tool->GetVertAlign(&m_view);
  if (const CBasicObj* first = m_view.GetFirstSelected()) return first->GetVertAlign();
  return std::nullopt;
}

void CFormatCommands::SetParaAlign(int alignment) {
  // Also catches the -1 that ValueOf gives for an unknown id: 4 is set, 5 and -1 change nothing.
  if (alignment < 0 || alignment > kMaxAlignment) return;
  // The two undo arguments belong together: kRecord has the tool record the change, and kByTool
  // tells FormatSelection that the tool does so. Changing one without the other would upset the
  // undo steps.
  FormatSelection(m_view,
                  {[&](CTextTool& tool) { tool.SetAlignment(&m_view, alignment, CTextTool::ParaUndo::kRecord); },
                   [&](CBasicObj& obj) { obj.SetAlignment(&m_view, alignment); }, FormatReach::kTextOrObjects,
                   TextUndo::kByTool});
}

void CFormatCommands::OnParaAlign(UINT id) { SetParaAlign(ValueOf(kAlignments, id)); }

void CFormatCommands::OnUpdateParaAlign(CCmdUI* cmdUi) {
  // An empty optional never equals an int, so with nothing selected the button is unchecked
  // without a separate test.
  cmdUi->SetCheck(ParaAlign() == ValueOf(kAlignments, cmdUi->m_nID) ? 1 : 0);
}

// The message map sends only the three ids of kVertAligns here, so the value is 0, 1 or 2 and
// needs no range check as in SetParaAlign.
void CFormatCommands::OnVertAlign(UINT id) {
  const int value = ValueOf(kVertAligns, id);
  FormatSelection(m_view, {[&](CTextTool& tool) { tool.SetVertAlign(&m_view, value, CTextTool::ParaUndo::kRecord); },
                           [&](CBasicObj& obj) { obj.SetVertAlign(&m_view, value); }, FormatReach::kTextOrObjects,
                           TextUndo::kByTool});
}

void CFormatCommands::OnUpdateVertAlign(CCmdUI* cmdUi) {
  cmdUi->SetCheck(VertAlign() == ValueOf(kVertAligns, cmdUi->m_nID) ? 1 : 0);
}

// Sets the indent outright and does not toggle: any nonzero flag gives 2, and a second call with
// the same flag changes nothing further.
void CFormatCommands::SetParaIndent(int flag) {
  const int indent = flag != 0 ? kIndentChars : 0;
  FormatSelection(m_view, {[&](CTextTool& tool) { tool.SetFirstIndent(&m_view, indent, CTextTool::ParaUndo::kRecord); },
                           [&](CBasicObj& obj) { obj.SetFirstIndent(&m_view, indent); },
                           FormatReach::kTextAndFirstObject, TextUndo::kByTool});
}

void CFormatCommands::OnFirstIndent() {
  // The caret paragraph and the object each toggle by their own indent.
  auto toggled = [](int indent) { return indent != 0 ? 0 : kIndentChars; };
  // Any indent but 0 counts as set: a paragraph with 4 goes to 0, and the next command gives it 2,
  // not 4. The old value is read inside each callback, so the text and the object can go opposite
  // ways in one command.
  FormatSelection(m_view, {[&](CTextTool& tool) {
                             tool.SetFirstIndent(&m_view, toggled(tool.GetFirstIndent(&m_view)),
                                                 CTextTool::ParaUndo::kRecord);
                           },
                           [&](CBasicObj& obj) { obj.SetFirstIndent(&m_view, toggled(obj.GetFirstIndent())); },
                           FormatReach::kTextAndFirstObject, TextUndo::kByTool});
}

void CFormatCommands::OnUpdateFirstIndent(CCmdUI* cmdUi) {
  // Enabling and checking are decided separately: with several objects selected outside text mode
  // the command is disabled, yet its check mark still shows the first object's indent.
  cmdUi->Enable(CanSetParagraph());
  int indent = 0;
  if (const CTextTool* tool = CurrentTextTool(m_view)) indent = tool->GetFirstIndent(&m_view);
  else if (const CBasicObj* first = m_view.GetFirstSelected()) indent = first->GetFirstIndent();
  cmdUi->SetCheck(indent != 0 ? 1 : 0);
}

// In text mode the number of selected objects does not matter; outside it exactly one must be
// selected, so none or two give false.
bool CFormatCommands::CanSetParagraph() const { return m_view.IsTextMode() || m_view.Selection().size() == 1; }

// ---- quick input ----

void CFormatCommands::OnQuickInputMenu() {
  // Any protect mode but 0 keeps the menu closed, the same test that OnUpdateQuickInputMenu uses
  // to disable the command.
  if (m_view.GetProtectMode() != 0) return;
  if (const CTextTool* tool = CurrentTextTool(m_view)) {
    // The caret may have no text object, in which case no menu is shown. The selected object is
    // not tried instead, as the else belongs to the tool test.
    if (CTextObj* column = tool->GetCaretTextObj(&m_view)) column->ShowMacroMenu(&m_view);
  } else if (CBasicObj* first = m_view.GetFirstSelected()) {
    first->ShowMacroMenu(&m_view);
  }
}

void CFormatCommands::OnUpdateQuickInputMenu(CCmdUI* cmdUi) { cmdUi->Enable(m_view.GetProtectMode() == 0); }

void CFormatCommands::OnQuickInputItem(UINT id) {
  // Items are numbered from 0 for the object: ID_QUICK_INPUT_FIRST + 3 arrives as item 3.
  const int item = int(id - ID_QUICK_INPUT_FIRST);
  // A single selected object takes the item before the text tool is asked. With none or several
  // selected, the item goes to the text object at the caret, if there is one.
  if (m_view.Selection().size() == 1) {
    m_view.Selection().front()->OnMacroMenu(&m_view, item);
  } else if (const CTextTool* tool = CurrentTextTool(m_view)) {
    if (CTextObj* column = tool->GetCaretTextObj(&m_view)) column->OnMacroMenu(&m_view, item);
  }
}

void CFormatCommands::OnUpdateQuickInputItem(CCmdUI* cmdUi) { cmdUi->Enable(true); }
