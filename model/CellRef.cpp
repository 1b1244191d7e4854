/*
 * Turns the text names of table cells into positions, tables and cell objects. SplitFieldRef cuts
 * up a qualified name, the sheet and table parts are looked up through the document, and
 * ParseCellRef makes the cell part a position counted from 0. A cell part that cannot be parsed
 * travels on as (-1, -1) instead of stopping the call. ParseTableRange and EvalNumberText report a
 * sheet that does not exist, while ResolveCellRef stays silent.
 */
#include "model/CellRef.h"

#include <algorithm>
#include <climits>

#include "base/ItemList.h"
#include "model/EvaluationSession.h"
#include "model/TableObject.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_RANGE_ACROSS_TABLES = 41463;  // 只能在同一表格内进行区域运算!
constexpr int IDS_NO_SUCH_SHEET = 41464;        // 工作表(%s)不存在!
constexpr int kMaxColumnLetters = 2;

// Compares with the ASCII ranges directly, so the bytes of GB2312 characters never count as
// letters, whatever the locale.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

void ShowError(CVexelData* document, const std::string& text) {
  ShowEvaluationMessage(document, text, MB_ICONERROR | MB_TASKMODAL);
}

// Rows and columns are sorted separately, so B1 and A3 give A1 and B3. The ends come by value, so
// the outputs may be the same variables.
void Normalise(SCellPos a, SCellPos b, SCellPos& topLeft, SCellPos& bottomRight) {
  topLeft = {std::min(a.row, b.row), std::min(a.column, b.column)};
  bottomRight = {std::max(a.row, b.row), std::max(a.column, b.column)};
}

ITableObject* FindTableIn(const CWorkForm* sheet, const std::string& name) {
  return sheet != nullptr ? AsTable(sheet->FindTable(name)) : nullptr;
}

// Searches the children depth first. The container itself is not compared, so a caller has to do
// that.
bool HoldsWithin(const CBasicObj& container, const CBasicObj* obj) {
  for (const auto& child : container.Children()) {
    if (child.get() == obj || HoldsWithin(*child, obj)) return true;
  }
  return false;
}
}  // namespace

// A second colon is refused before the halves are judged, so the recursion goes one level deep.
// kCellName does not promise that ParseCellRef succeeds: AB and 12 pass here but give (-1, -1)
// there.
CellRefKind GetCellRefKind(const std::string& text) {
  if (text.size() < 2) return kNotCellRef;
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    if (text.find(':', colon + 1) != std::string::npos) return kNotCellRef;
    const bool bothNames = GetCellRefKind(text.substr(0, colon)) != kNotCellRef &&
                           GetCellRefKind(text.substr(colon + 1)) != kNotCellRef;
    return bothNames ? kCellRange : kNotCellRef;
  }
  size_t letters = 0;
  while (letters < text.size() && IsAsciiLetter(text[letters])) ++letters;
  if (letters > size_t(kMaxColumnLetters)) return kNotCellRef;
  const bool letterLater = std::any_of(text.begin() + long(letters), text.end(), IsAsciiLetter);
  return letterLater ? kNotCellRef : kCellName;
}

SCellPos ParseCellRef(const std::string& text) {
  const std::string name = UpperCased(text);
  size_t letters = 0;
  while (letters < name.size() && IsAsciiLetter(name[letters])) ++letters;
  if (letters == 0 || letters > size_t(kMaxColumnLetters) || letters == name.size() ||
      !IsAsciiDigit(name[letters])) {
    return {};
  }
  // With two letters the first counts from A as 1: AB gives 1 * 26 + 1 = 27, after Z at 25 and AA
  // at 26.
  const int column = letters == 1 ? name[0] - 'A' : (name[0] - 'A' + 1) * 26 + (name[1] - 'A');
  long long number = 0;
  for (size_t i = letters; i < name.size() && IsAsciiDigit(name[i]); ++i) {
    // Clamped at each digit, so a long run of digits cannot overflow. Row 0 in a name comes out as
    // -1.
    number = std::min<long long>(number * 10 + (name[i] - '0'), INT_MAX);
  }
  return {int(number) - 1, column};
}

std::string CellRefName(int row, int column) {
  const std::string letters = ColumnLetters(column);
  return letters.empty() ? std::string() : letters + std::to_string(row + 1);
}

// Without a colon the second end is empty and parses as (-1, -1), which then becomes the top left.
void ParseCellRange(const std::string& text, SCellPos& topLeft, SCellPos& bottomRight) {
  const size_t colon = text.find(':');
  const std::string first = text.substr(0, colon);
  const std::string second = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  Normalise(ParseCellRef(first), ParseCellRef(second), topLeft, bottomRight);
}

SFieldRef SplitFieldRef(const std::string& text) {
  SFieldRef parts;
  std::string* fromRight[] = {&parts.cell, &parts.table, &parts.workForm, &parts.first};
  size_t end = text.size();
  for (std::string* part : fromRight) {
    // S@T@B2 gives cell B2, table T and sheet S. When a leading @ has brought end to 0, end - 1
    // would wrap round and search the whole text again, so that case is caught first.
    const size_t at = end == 0 ? std::string::npos : text.rfind('@', end - 1);
    if (at == std::string::npos) {
      *part = text.substr(0, end);
      break;
    }
    *part = text.substr(at + 1, end - at - 1);
    end = at;
  }
  return parts;
}

ITableObject* ParseTableRange(CVexelData* document, ITableObject* defaultTable, const CBasicObj* context,
                              const std::string& text, SCellPos& topLeft, SCellPos& bottomRight) {
  const size_t bar = text.find('|');
  const SFieldRef a = SplitFieldRef(text.substr(0, bar));
  const SFieldRef b = SplitFieldRef(bar == std::string::npos ? std::string() : text.substr(bar + 1));
  // The ends are compared as written, so the second must repeat the qualifiers: S@T@A1|S@T@B3
  // passes, but S@T@A1|B3 gives the message.
  if (a.first != b.first || a.workForm != b.workForm || a.table != b.table) {
    ShowError(document, LoadStringRes(IDS_RANGE_ACROSS_TABLES));
    return nullptr;
  }
  ITableObject* table = defaultTable;
  if (!a.workForm.empty()) {
    const CWorkForm* sheet = document != nullptr ? document->FindWorkForm(a.workForm) : nullptr;
    if (sheet == nullptr) {
      ShowError(document, FormatString(IDS_NO_SUCH_SHEET, {a.workForm}));
      return nullptr;
    }
    if (!a.table.empty()) table = FindTableIn(sheet, a.table);
  } else if (!a.table.empty()) {
    const CTablePage* page = context != nullptr ? context->GetOwnerPage() : nullptr;
    table = FindTableIn(page != nullptr ? page->GetWorkForm() : nullptr, a.table);
  }
  if (table == nullptr) return nullptr;
  // The outputs are written only here, so they are untouched when null is returned.
  Normalise(ParseCellRef(a.cell), ParseCellRef(b.cell), topLeft, bottomRight);
  return table;
}

CBasicObj* ResolveCellRef(CViewServices* view, const CBasicObj* contextCell, const std::string& text) {
  if (view == nullptr || text.find('@') == std::string::npos) return nullptr;
  const SFieldRef parts = SplitFieldRef(text);
  CVexelData* document = view->GetDocData();
  const CWorkForm* sheet = nullptr;
  if (!parts.workForm.empty()) {
    sheet = document != nullptr ? document->FindWorkForm(parts.workForm) : nullptr;
  } else if (contextCell != nullptr && document != nullptr) {
    // Without a sheet part the sheet is the one holding the context cell, where EvalNumberText
    // takes the view's current one.
    sheet = document->FindWorkFormOf(contextCell);
  }
  if (sheet == nullptr || parts.table.empty()) return nullptr;
  const ITableObject* table = FindTableIn(sheet, parts.table);
  if (table == nullptr) return nullptr;
  const SCellPos pos = ParseCellRef(parts.cell);
  return table->GetCellAt(pos.row, pos.column);
}

double EvalNumberText(CViewServices* view, const std::string& text) {
  const std::string upper = UpperCased(text);
  if (upper.find('@') == std::string::npos) return 0;
  const SFieldRef parts = SplitFieldRef(upper);
  CVexelData* document = view != nullptr ? view->GetDocData() : nullptr;
  const CWorkForm* sheet = nullptr;
  if (!parts.workForm.empty()) {
    sheet = document != nullptr ? document->FindWorkForm(parts.workForm) : nullptr;
    if (sheet == nullptr) {
      ShowError(document, FormatString(IDS_NO_SUCH_SHEET, {parts.workForm}));
      return 0;
    }
  } else if (view != nullptr) {
    sheet = view->GetCurrentWorkForm();
  }
  const ITableObject* table = FindTableIn(sheet, parts.table);
  double value = 0;
  // The value keeps its 0 if no cell is found, so the result does not tell a missing cell from one
  // holding 0.
  if (table != nullptr) TableCellValueByName(*table, parts.cell, value);
  return value;
}

bool TableCellValue(const ITableObject& table, int row, int column, double& value) {
  const CBasicObj* cell = table.GetCellAt(row, column);
  if (cell == nullptr) return false;
  value = cell->GetNumber();
  return true;
}

bool TableCellValueByName(const ITableObject& table, const std::string& name, double& value) {
  const SCellPos pos = ParseCellRef(name);
  return TableCellValue(table, pos.row, pos.column, value);
}

bool DocumentHoldsObject(const CVexelData& document, const CBasicObj* obj) {
  if (obj == nullptr) return false;
  for (int s = 0; s < document.GetWorkFormCount(); ++s) {
    const CWorkForm* sheet = document.GetWorkForm(s);
    for (int p = 0; p < sheet->GetPageCount(); ++p) {
      const CTablePage* page = sheet->GetPage(p);
      // Columns are held in a list of their own beside Objects, so both must be searched before
      // the object counts as gone.
      for (const auto* list : {&page->Objects(), &page->Columns()}) {
        for (const auto& top : *list) {
          if (top.get() == obj || HoldsWithin(*top, obj)) return true;
        }
      }
    }
  }
  return false;
}
