/*
 * Runs one auto command from its text. RunAutoCommand parses the text, looks the name up in the
 * kCommands table, checks the argument count and then calls the row's function with the first
 * argument. Most rows post a menu command to the view, frame or top level, so the work happens
 * later; others act on the view directly, ask before opening an address, or do nothing. Results
 * follow one convention throughout: 0 means the command was turned down, 1 that it was accepted,
 * even when there was no view to act on.
 */
#include "graphics/AutoCommandRunner.h"

#include <array>
#include <cmath>
#include <string_view>

#include "base/FileExt.h"
#include "base/NumberText.h"
#include "graphics/AutoCommandParse.h"
#include "graphics/AutoCommandTexts.h"
#include "model/ColumnText.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DesktopOpener.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "text/TextToolCaret.h"

namespace {
constexpr int IDS_NO_OPEN_PAREN = 41518;
constexpr int IDS_NO_CLOSE_PAREN = 41519;
constexpr int IDS_UNKNOWN_COMMAND = 41520;
constexpr int IDS_WRONG_ARG_COUNT = 41521;
constexpr int IDS_CANNOT_EXECUTE = 41547;
constexpr int IDS_CANNOT_OPEN_FILE = 41550;
constexpr int IDS_NO_SUCH_PAGE = 41627;
constexpr int IDS_NO_TABLE = 41665;

// The commands posted, by the ids of the menu items they stand for.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_PAGE_SETUP = 2873;
constexpr UINT ID_APPEND_PAGE = 2915;
constexpr UINT ID_APPEND_SHEET = 33357;

// The documents this program opens itself; every other file is refused.
constexpr std::array<std::string_view, 2> kDocumentExtensions = {"kdc", "vxf"};

using Target = CViewServices::CommandTarget;

// Returns 0 so that the caller can show the message and report the failure in one return
// statement.
int SyntaxError(int stringId) {
  AfxMessageBox(stringId, MB_ICONERROR | MB_TASKMODAL);
  return 0;
}

// Without a view nothing is posted, yet the result is still 1: a missing view does not count as an
// error of the command.
int Post(CViewServices* view, Target target, UINT command) {
  if (view != nullptr) view->PostCommand(target, command);
  return 1;
}

// The folder part of a path, up to and including its last separator.
std::string FolderOf(const std::string& path) {
  // Both kinds of slash count as separators. "a/b.vxf" gives "a/", and a bare file name gives an
  // empty folder, so the result can be put straight in front of another name.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The extension is compared without regard to case, so "PLAN.VXF" passes as well as "plan.vxf".
bool IsDocumentFile(const std::string& path) {
  const std::string ext = GetFileExt(path);
  for (const std::string_view known : kDocumentExtensions)
    if (EqualsNoCase(ext, known)) return true;
  return false;
}

// The file as named, else in the document's folder, else in the library's.
int OpenFile(CViewServices* view, const std::string& file) {
  // For "c.kdc" named in the document "/a/b.vxf" the tries are "c.kdc", "/a/c.kdc" and then the
  // configuration folder. A document without a path has an empty folder, so its second try repeats
  // the first.
  std::string path = file;
  if (!FileExists(path)) {
    const CVexelData* document = view != nullptr ? view->GetDocData() : nullptr;
    path = FolderOf(document != nullptr ? document->GetPathName() : std::string()) + file;
    if (!FileExists(path)) {
      path = ConfigFolder() + file;
      if (!FileExists(path)) {
        AfxMessageBox(IDS_CANNOT_OPEN_FILE);
        return 0;
      }
    }
  }
  // Checked on the path that was found, and before anything is handed to the frame, so a refused
  // file leaves the frame's open path as it was.
  if (!IsDocumentFile(path)) {
    AfxMessageBox(FormatString(kOnlyDocumentsMessage, {path}));
    return 0;
  }
  // The path has to be in place before the command is posted: OPENFILEDLG posts the same
  // ID_FILE_OPEN without setting one.
  if (view != nullptr) view->SetFrameOpenPath(path);
  return Post(view, Target::kFrame, ID_FILE_OPEN);
}

// Nothing a document names is started: the user sees what was asked for.
int RefuseProgram(const std::string& commandLine) {
  AfxMessageBox(FormatString(IDS_CANNOT_EXECUTE, {commandLine}));
  return 0;
}

bool UserAgreesToOpen(const std::string& address) {
  return AfxMessageBox(FormatString(kOpenAddressQuestion, {address}), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A refused or failed address only beeps; a declined one does nothing.
int OpenWebPage(const std::string& address) {
  if (!IsWebAddress(address)) {
    MessageBeep(MB_ICONWARNING);
    return 1;
  }
  // The order of the conditions matters: a declined question ends the test before the opener is
  // called, so there is no beep for it.
  if (UserAgreesToOpen(address) && !OpenWebAddress(address)) MessageBeep(MB_ICONWARNING);
  return 1;
}

// An empty address beeps without a question. Every path returns 1, so a mail command that could
// not be carried out is not reported as a failed one.
int OpenMail(const std::string& address) {
  if (address.empty()) {
    MessageBeep(MB_ICONWARNING);
    return 1;
  }
  if (UserAgreesToOpen(address) && !OpenMailAddress(address)) MessageBeep(MB_ICONWARNING);
  return 1;
}

// Makes the first table found from the start of the work form the selection and then opens the
// find on it. The old selection is dropped first, the table's page becomes current next, and the
// table is selected before the command is posted, so that the find meets the selection already
// made.
int FindInTable(CViewServices* view) {
  CWorkForm* workForm = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  if (workForm == nullptr) return 0;
  CBasicObj* table = workForm->FindTableFrom(0);
  if (table == nullptr) {
    AfxMessageBox(IDS_NO_TABLE);
    return 0;
  }
  view->Select(nullptr, false);
  CTablePage* page = workForm->FindPageOf(table);
  // By now the old selection is gone, so this return leaves nothing selected.
  if (page == nullptr) return 0;
  view->SetCurrentPage(page, 1);
  view->Select(table, false);
  return Post(view, Target::kView, ID_EDIT_FIND);
}

// The page index a page number names, -1 when it names none. The number is
// truncated; a value beyond any int is no page.
int PageIndexOf(const std::string& number, int pageCount) {
  double value = 0;
  if (TextToDouble(number, value) == 0 || !std::isfinite(value)) return -1;
  // "3.7" is truncated to 3 and gives index 2; "0.5" gives -1 and so no page. The range is tested
  // while the value is still a double, because converting an out-of-range double to int is
  // undefined.
  const double index = std::trunc(value) - 1;
  return index >= 0 && index < pageCount ? int(index) : -1;
}

int GoToPage(CViewServices* view, const std::string& number) {
  // The selection is dropped before the number is checked, so a wrong page number clears it too.
  if (view != nullptr) view->Select(nullptr, false);
  CWorkForm* workForm = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  // Without a work form the page count is 0 and no index fits. Past the test below, both view and
  // workForm are therefore known to be non-null.
  const int index = PageIndexOf(number, workForm != nullptr ? workForm->GetPageCount() : 0);
  if (index < 0) {
    AfxMessageBox(IDS_NO_SUCH_PAGE);
    return 0;
  }
  CTablePage* page = workForm->GetPage(index);
  view->SetCurrentPage(page, 1);
  // The caret goes to the start of the page's first column.
  const IColumnText* column = AsColumnText(page->GetColumn(0));
  ITextToolCaret* tool = TextToolOf(view);
  view->SetZoom(view->GetZoomMode(), view->GetZoom());
  // The caret is placed only if the first column holds text and the view has a text tool; without
  // them the page change still counts as done.
  if (column != nullptr && tool != nullptr) tool->SetToolCaret(column->GetChainId(), TextPos{0, 0, 0});
  return 1;
}

// kOne also accepts "()", which parses as one empty argument. It therefore suits commands that
// ignore their argument, such as PAGEUP() and BEEP().
enum class Arity { kAny, kOne };

// The function gets the first argument alone; under kAny any further ones are dropped without a
// message.
struct SCommandRow {
  std::string_view name;
  Arity arity;
  int (*run)(CViewServices* view, const std::string& arg);
};

// Stands in the table for names that are accepted but have no effect here, so that documents using
// them get no message about an unknown command.
int Nothing(CViewServices*, const std::string&) { return 1; }

// A new command needs a row here with its name in capitals, since the parsed name is upper-cased
// before the lookup.
const SCommandRow kCommands[] = {
    {"OPENFILE", Arity::kOne, OpenFile},
    {"CLOSEFILE", Arity::kAny, Nothing},
    {"ACTIVESHEET", Arity::kOne,
     [](CViewServices* view, const std::string& name) {
       if (view != nullptr) view->ActivateSheet(name);
       return 1;
     }},
    {"PAGEUP", Arity::kOne,
     [](CViewServices* view, const std::string&) {
       if (view != nullptr) view->ScrollVertically(CViewServices::kScrollPageUp);
       return 1;
     }},
    {"PAGEDOWN", Arity::kOne,
     [](CViewServices* view, const std::string&) {
       if (view != nullptr) view->ScrollVertically(CViewServices::kScrollPageDown);
       return 1;
     }},
    {"BEEP", Arity::kOne,
     [](CViewServices*, const std::string&) {
       MessageBeep(MB_OK);
       return 1;
     }},
    {"SAVE", Arity::kOne, [](CViewServices* view, const std::string&) { return Post(view, Target::kFrame, ID_FILE_SAVE); }},
    {"SAVEAS", Arity::kOne,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kFrame, ID_FILE_SAVE_AS); }},
    {"WINEXEC", Arity::kOne, [](CViewServices*, const std::string& line) { return RefuseProgram(line); }},
    {"EMAIL", Arity::kOne, [](CViewServices*, const std::string& address) { return OpenMail(address); }},
    {"SENDFILE", Arity::kAny, Nothing},
    {"PRINT", Arity::kAny, [](CViewServices* view, const std::string&) { return Post(view, Target::kView, ID_FILE_PRINT); }},
    {"PREVIEW", Arity::kAny,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kFrame, ID_FILE_PRINT_PREVIEW); }},
    {"PAGESETUP", Arity::kAny,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kView, ID_PAGE_SETUP); }},
    {"OPENFILEDLG", Arity::kAny,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kFrame, ID_FILE_OPEN); }},
    {"NEWFILE", Arity::kAny, [](CViewServices* view, const std::string&) { return Post(view, Target::kFrame, ID_FILE_NEW); }},
    {"HOMEPAGE", Arity::kOne, [](CViewServices*, const std::string& address) { return OpenWebPage(address); }},
    {"HYPERLINK", Arity::kOne, [](CViewServices*, const std::string& address) { return OpenWebPage(address); }},
    {"ADDNEWPAGE", Arity::kAny,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kView, ID_APPEND_PAGE); }},
    {"ADDNEWSHEET", Arity::kAny,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kFrame, ID_APPEND_SHEET); }},
    {"FINDINTBL", Arity::kAny, [](CViewServices* view, const std::string&) { return FindInTable(view); }},
    {"FIND", Arity::kAny, [](CViewServices* view, const std::string&) { return Post(view, Target::kView, ID_EDIT_FIND); }},
    {"REPLACE", Arity::kAny,
     [](CViewServices* view, const std::string&) { return Post(view, Target::kView, ID_EDIT_REPLACE); }},
    {"FULLSCREEN", Arity::kAny, Nothing},
    // Text runs handle their check boxes and menus themselves.
    {"CHECKBOX", Arity::kAny, Nothing},
    {"MENU", Arity::kAny, Nothing},
    {"EXIT", Arity::kAny, [](CViewServices* view, const std::string&) { return Post(view, Target::kTopLevel, ID_APP_EXIT); }},
    {"GOTOPAGE", Arity::kOne, GoToPage},
};

// The match is exact: "beep()" finds BEEP, but "BEEP ()" does not, because the blank before the
// parenthesis stays part of the name.
const SCommandRow* FindCommand(std::string_view name) {
  for (const SCommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}
}  // namespace

int CAutoCommandRunner::RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly) {
  SAutoCommand command;
  // Every error path shows its message even when the text is only being checked, since the
  // dialog's check relies on the same messages.
  switch (ParseAutoCommand(instruction, command)) {
    case AutoCommandSyntax::kEmpty: return 1;
    case AutoCommandSyntax::kNoOpenParen: return SyntaxError(IDS_NO_OPEN_PAREN);
    case AutoCommandSyntax::kNoCloseParen: return SyntaxError(IDS_NO_CLOSE_PAREN);
    case AutoCommandSyntax::kWellFormed: break;
  }
  const SCommandRow* row = FindCommand(command.name);
  if (row == nullptr) {
    AfxMessageBox(IDS_UNKNOWN_COMMAND);
    return 0;
  }
  if (row->arity == Arity::kOne && command.args.size() != 1) {
    AfxMessageBox(IDS_WRONG_ARG_COUNT);
    return 0;
  }
  // A check ends here, after syntax, name and argument count. What the argument says is not looked
  // at: a missing file or a wrong page number shows up when the command runs.
  if (checkOnly != 0) return 1;
  // A well-formed command has at least one argument, empty or not.
  return row->run(view, command.args.front());
}

void InstallAutoCommands(SUpperServices& services) {
  // Stateless, so one serves every view of the process.
  static CAutoCommandRunner runner;
  // The slot takes the address of a function-local static, which stays valid until the program
  // ends; nobody has to free it.
  services.engines.autoCommands = &runner;
}
