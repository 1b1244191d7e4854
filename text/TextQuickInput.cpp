/*
 * Handles the instructions that runs of text can carry, above all choice menus, and the item list
 * of a text box. Hovering shows or runs an instruction, OnMacroMenu puts a chosen item into the
 * text, and ShowMacroMenu switches between a menu instruction and its editable form in braces. A
 * menu edit finds its extent first, then records the edit, then changes the text. Positions may
 * not survive a change of runs or rows, so what must last is held as a copied format or a byte
 * index. Afterwards the caret stands one cell inside the new text, where the next call looks for
 * the run.
 */
#include "text/TextQuickInput.h"

#include <algorithm>
#include <string>

#include "base/CellText.h"
#include "base/ItemList.h"
#include "model/Attribute.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "text/EmendInfo.h"
#include "text/Sentence.h"
#include "text/TextEditor.h"
#include "text/TextObj.h"
#include "text/TextToolCaret.h"

namespace {

constexpr int kMenuWordLength = 4;  // "MENU"
constexpr int kCellBytes = 2;
constexpr int kHoverMove = 1;
constexpr int kHoverRun = 0;
constexpr char kFullWidthComma[] = "\xA3\xAC";  // ，
const CCursorId& HandCursor() {
  static const CCursorId cursor = CCursorId::Named("VEXEL_IDC_HANDCUR");
  return cursor;
}

bool IsMenuInstruction(const std::string& instruction) {
  // Case does not matter, and a string shorter than four characters does not match.
  return UpperCased(instruction).compare(0, kMenuWordLength, "MENU") == 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains from is not
  // replaced again. from must not be empty, as an empty string is found everywhere.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Replaces single-byte characters only, never a byte of a two-byte one.
std::string MapChars(std::string text, const std::string& from, const std::string& to) {
  // from and to are paired by index and must be equally long: "(A|B)" with "()" and "||" becomes
  // "|A|B|".
  for (size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
    const size_t k = from.find(text[i]);
    if (k != std::string::npos && CharLengthAt(text, i) == 1) text[i] = to[k];
  }
  return text;
}

bool LeftDown(CViewServices* view) {
  // A negative key state means the key is down. Without a view or window the button counts as up.
  return view != nullptr && view->GetWindow() != nullptr && view->GetKeyState(VK_LBUTTON) < 0;
}

// The length is given because the second byte is zero; without it the string would end after "\r".
const std::string kParagraphMarkCell("\r\0", 2);

}  // namespace

// ---- hover and instructions ----

int CTextQuickInput::OnHover(CViewServices* view, int mode, CPoint point) {
  const CPoint local(point.x - Text().m_rect.left, point.y - Text().m_rect.top);
  const CSentence* run = nullptr;
  for (const auto& row : Text().LaidRows()) {
    const CRect band = row->GetRect();
    // The bottom edge is excluded, so a line shared by two rows belongs to the lower one.
    if (local.y < band.top || local.y >= band.bottom) continue;
    // Run rectangles are measured from the left edge of their row, not of the text object.
    const int x = local.x - band.left;
    for (const auto& candidate : row->Runs()) {
      const CRect r = candidate->GetRect();
      if (r.left < x && x < r.right) {
        run = candidate.get();
        break;
      }
    }
    break;
  }
  if (run == nullptr) return 0;
  const std::string& instruction = run->Format().m_strMacro;
  if (!instruction.empty()) {
    // The run mode carries out the instruction without asking about the button. The other modes
    // only show it, and not while the left button is down, as during a drag.
    if (mode == kHoverRun) {
      RunAutoCommand(view, instruction, 0);
      return 1;
    }
    if (LeftDown(view)) return 0;
    if (view != nullptr) {
      view->SetCursor(HandCursor());
      view->SetTipText(instruction, 1);
    }
    return 1;
  }
  const CEmendInfo* emend = run->Format().GetEmendInfo();
  // The edit note is reached only when the run has no instruction, which therefore takes
  // precedence.
  if (emend == nullptr || mode != kHoverMove) return 0;
  if (LeftDown(view)) return 0;
  if (view != nullptr) view->SetTipText(emend->GetTipText(), 1);
  return 1;
}

void CTextQuickInput::SetAutoCommand(CViewServices* view, std::string command) {
  if (!Text().IsActive() || !Text().HasSelection()) return;
  TextPos start;
  TextPos end;
  Text().GetSelection(start, end, true);
  // The attribute can split runs and the reflow can move them to other rows, but neither changes
  // the text. Byte indexes therefore still mark the selection afterwards, when its two ends are
  // rebuilt from them.
  const int from = Text().PosToIndex(start);
  const int to = Text().PosToIndex(end);
  Text().ApplyAttributeToRange(view, kAttribMacro, CAttribValue(std::move(command)), start, end);
  Text().Reflow(view, 0, false);
  Text().EditState().anchor = Text().IndexToPos(from);
  Text().NormalizePos(Text().EditState().anchor);
  Text().EditState().lastPainted = Text().IndexToPos(to);
  Text().NormalizePos(Text().EditState().lastPainted);
}

// ---- the choice from a quick-input menu ----

void CTextQuickInput::ApplyQuickInputItem(CViewServices* view, const std::string& item) {
  if (item.empty()) return;
  // Recorded before either branch touches the text, so that the record can hold the earlier state.
  CTextEditor(Text()).RecordEditOrForget(view);
  if (Text().TextBox().m_nReplaceOnChoice != 0) {
    Text().SetText(view, item);
  } else {
    Text().AppendText(view, item);
    Text().Reflow(view, 0, false);
  }
}

void CTextQuickInput::FinishMenuReplace(CViewServices* view, const TextPos& start) {
  Text().SetCaretPosition(start);
  Text().Reflow(view, start.row, false);
  if (ITextToolCaret* tool = TextToolOf(view)) tool->SetToolCaret(Text().GetChainId(), Text().CaretPos());
  // One cell further on, because IndexToPos reads an index on a run boundary as the end of the
  // earlier run. If the new text begins at index 6, then 6 belongs to the run before it, while 8
  // lies inside the new run, where its instruction can be found.
  CTextEditor(Text()).PlaceCaretAtIndex(Text().PosToIndex(Text().CaretPos()) + kCellBytes);
  Text().RefreshCaret(view);
}

void CTextQuickInput::OnMacroMenu(CViewServices* view, int item) {
  CTextRow* row = Text().GetCurrentRow();
  if (row != nullptr) {
    const CSentence* run = row->GetSentence(Text().CaretPos().run);
    if (run == nullptr) return;
    // A copy, because ReplaceRange below may do away with the run that holds it.
    const std::string instruction = run->Format().m_strMacro;
    if (IsMenuInstruction(instruction)) {
      // The brackets become separators too: "MENU(A|B)" leaves "(A|B)", which turns into "|A|B|".
      // Menu item 0 then asks for entry 1.
      const std::string list = MapChars(instruction.substr(kMenuWordLength), "()", "||");
      std::string text = GetListItem(list, item + 1);
      if (text.empty()) return;
      // The new text keeps the look of the run and its instruction, so it
      // can be chosen again.
      const RowAttrib para = row->GetParaFormat();
      Text().SetDefaultParaOnly(para);
      SenAttrib format = run->Format();
      format.m_strMacro = instruction;
      TextPos start;
      TextPos end;
      if (!FindInstructionExtent(Text().CaretPos(), start, end)) return;
      TextToCells(text);
      const CSentence* first =
          Text().GetRow(start.row) != nullptr ? Text().GetRow(start.row)->GetSentence(start.run) : nullptr;
      // A range starting at offset 0 of a marked run takes in the paragraph mark, so the new text
      // must bring its own or the paragraph would lose it.
      if (start.offset == 0 && first != nullptr && first->GetSenText().compare(0, 2, kParagraphMarkCell) == 0)
        text.insert(0, kParagraphMarkCell);
      // Comes after the last early return, so a choice that cannot be made leaves no record.
      CTextEditor(Text()).RecordEditOrForget(view);
      Text().NormalizePos(end);
      Text().ReplaceRange(view, start, end, text, &para, &format);
      FinishMenuReplace(view, start);
      return;
    }
  }
  // The lock governs the box's own list only; a choice from a menu instruction has returned by
  // now. Text without a current row, such as an inactive one, also gets here.
  if (Text().GetLock() != 0) return;
  const std::string& list = Text().TextBox().m_strItemList;
  if (CountListSeparators(list) <= 1) return;
  const std::string text = GetListItem(list, item + 1);
  if (text.empty()) return;
  ApplyQuickInputItem(view, text);
  Text().RefreshCaret(view);
}

// ---- extents ----

int CTextQuickInput::FindInstructionExtent(const TextPos& pos, TextPos& start, TextPos& end) const {
  const CTextRow* row = Text().GetRow(pos.row);
  const CSentence* here = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  if (here == nullptr) return 0;
  // Neighbouring runs belong together when their instruction strings are equal, even across rows.
  // Callers make sure the instruction is not empty, as an empty one would gather the plain runs
  // around pos.
  const std::string& instruction = here->Format().m_strMacro;
  auto same = [&instruction](const CSentence* run) {
    return run != nullptr && run->Format().m_strMacro == instruction;
  };
  start = TextPos{pos.row, pos.run, 0};
  end = pos;
  // Backwards into the previous rows' last runs.
  for (int r = pos.row, k = pos.run - 1; r >= 0;) {
    // A row without runs gives k = -1 and is passed over on the next turn.
    if (k < 0) {
      if (--r < 0) break;
      k = Text().GetRow(r)->GetRunCount() - 1;
      continue;
    }
    if (!same(Text().GetRow(r)->GetSentence(k))) break;
    start = TextPos{r, k, 0};
    --k;
  }
  // Names the same place as the end of the run before: with runs of 4 and 6 bytes, {0, 1, 0}
  // becomes {0, 0, 4}, both index 4.
  if (start.run > 0) {
    const CSentence* before = Text().GetRow(start.row)->GetSentence(start.run - 1);
    start = TextPos{start.row, start.run - 1, before->GetSenLength()};
  }
  // Forwards into the next rows' first runs.
  for (int r = pos.row, k = pos.run; r < Text().GetRowCount();) {
    if (k >= Text().GetRow(r)->GetRunCount()) {
      ++r;
      k = 0;
      continue;
    }
    const CSentence* run = Text().GetRow(r)->GetSentence(k);
    if (!same(run)) break;
    end = TextPos{r, k, run->GetSenLength()};
    ++k;
  }
  return 1;
}

// A result of 1 means only that the run exists. start and end stay untouched when their brace is
// not found, so the caller must preset them and check both.
int CTextQuickInput::FindBraceExtent(int rowIndex, int runIndex, int offset, TextPos& start, TextPos& end) const {
  const CTextRow* row = Text().GetRow(rowIndex);
  const CSentence* here = row != nullptr ? row->GetSentence(runIndex) : nullptr;
  if (here == nullptr) return 0;
  auto cellAt = [this](int r, int k, int o) {
    return Text().GetRow(r)->GetSentence(k)->GetSenText().substr(size_t(o), 2);
  };
  // Whole cells are compared, zero byte included, so a two-byte character that contains the same
  // byte is not taken for a brace.
  const std::string open("{\0", 2);
  const std::string close("}\0", 2);
  // Backwards from the cell at (or before) the offset.
  int from = std::min(offset, here->GetSenLength() - kCellBytes);
  bool found = false;
  for (int r = rowIndex, k = runIndex; r >= 0 && !found;) {
    const CSentence* run = Text().GetRow(r)->GetSentence(k);
    for (int o = from; run != nullptr && o >= 0; o -= kCellBytes) {
      if (cellAt(r, k, o) == open) {
        start = TextPos{r, k, o};
        if (o == 0 && run->GetSenText().compare(0, 2, kParagraphMarkCell) == 0) start.offset = kCellBytes;
        found = true;
        break;
      }
    }
    if (--k < 0) {
      if (--r < 0) break;
      k = Text().GetRow(r)->GetRunCount() - 1;
    }
    if (r >= 0 && k >= 0) from = Text().GetRow(r)->GetSentence(k)->GetSenLength() - kCellBytes;
  }
  // Forwards from the offset to just after the first "}".
  from = std::max(0, offset);
  for (int r = rowIndex, k = runIndex; r < Text().GetRowCount();) {
    const CSentence* run = Text().GetRow(r)->GetSentence(k);
    bool closed = false;
    for (int o = from; run != nullptr && o + kCellBytes <= run->GetSenLength(); o += kCellBytes) {
      if (cellAt(r, k, o) == close) {
        end = TextPos{r, k, o + kCellBytes};
        closed = true;
        break;
      }
    }
    if (closed) break;
    // Only the run of the caret starts at the offset; later runs are searched from their first
    // cell.
    from = 0;
    if (++k >= Text().GetRow(r)->GetRunCount()) {
      ++r;
      k = 0;
    }
  }
  return 1;
}

// ---- the editable form of a "MENU" instruction ----

void CTextQuickInput::ShowMacroMenu(CViewServices* view) {
  CTextRow* row = Text().GetCurrentRow();
  if (row == nullptr) return;
  const CSentence* run = row->GetSentence(Text().CaretPos().run);
  if (run == nullptr) return;
  const std::string instruction = run->Format().m_strMacro;
  if (!instruction.empty()) {
    const RowAttrib para = row->GetParaFormat();
    Text().SetDefaultParaOnly(para);
    SenAttrib format = run->Format();
    // The editable text must not carry the instruction, nor must what is typed into it, so the
    // cleared format serves both the replacement and the typing format.
    format.m_strMacro.clear();
    format.m_crTextColor = 0;
    Text().EditState().typingFormat = format;
    TextPos start;
    TextPos end;
    if (!FindInstructionExtent(Text().CaretPos(), start, end)) return;
    // Taking the attribute off can regroup the runs, so the range is carried across that step as
    // byte indexes.
    const int from = Text().PosToIndex(start);
    const int to = Text().PosToIndex(end);
    CTextEditor(Text()).RecordEditOrForget(view);
    if (!Text().ApplyAttributeToRange(view, kAttribMacro, CAttribValue(std::string()), start, end)) return;
    start = Text().IndexToPos(from);
    end = Text().IndexToPos(to);
    // "MENU(A|B)" is shown as "{A,B}"; the way back below undoes this mapping.
    std::string text = MapChars(instruction.substr(kMenuWordLength), "()|", "{},");
    TextToCells(text);
    const CSentence* first =
        Text().GetRow(start.row) != nullptr ? Text().GetRow(start.row)->GetSentence(start.run) : nullptr;
    if (start.offset == 0 && first != nullptr && first->GetSenText().compare(0, 2, kParagraphMarkCell) == 0)
      text.insert(0, kParagraphMarkCell);
    Text().NormalizePos(end);
    Text().ReplaceRange(view, start, end, text, &para, &format);
    FinishMenuReplace(view, start);
    return;
  }
  TextPos start = TextPos::None();
  TextPos end = TextPos::None();
  if (!FindBraceExtent(Text().CaretPos().row, Text().CaretPos().run, Text().CaretPos().offset, start, end)) return;
  // Catches a brace that was not found, since FindBraceExtent reports success even then.
  if (start.IsNone() || end.IsNone() || end == TextPos{0, 0, 0} || start == end) return;
  std::string plain = Text().GetRangeText(start, end);
  if (plain.empty()) return;
  // "{A,B}" becomes "MENU(A|B)". The full-width comma has two bytes, which MapChars does not
  // touch, so it needs a replacement of its own.
  plain = ReplaceAll(MapChars("MENU" + plain, "{},", "()|"), kFullWidthComma, "|");
  CTextEditor(Text()).RecordEditOrForget(view);
  if (!Text().ApplyAttributeToRange(view, kAttribMacro, CAttribValue(plain), start, end)) return;
  // The caret goes just after the "{", inside the run that now holds the instruction. OnMacroMenu
  // below finds the menu through the caret, so this must come first.
  CTextEditor(Text()).PlaceCaretAtIndex(Text().PosToIndex(start) + kCellBytes);
  Text().Reflow(view, Text().CaretPos().row, false);
  if (ITextToolCaret* tool = TextToolOf(view)) tool->SetToolCaret(Text().GetChainId(), Text().CaretPos());
  Text().RefreshCaret(view);
  // Shows the first item at once; an inactive box takes it from its own list.
  Text().OnMacroMenu(view, 0);
}
