/*
 * Implements a table cell as a text box with extra state: a record of line, alignment, note and
 * formula data, an owned number format, and optional child objects. Once a cell has children it
 * behaves as their container, so hit testing looks at the children instead of the text and
 * resizing scales the child lines instead of going through the text class. Code that replaces the
 * whole record calls NoteFormulaMayChange before and NoteFormula after, and that pairing must be
 * kept. Loading, copying and XML import each fill the same state by their own route.
 */
#include "table/TableCell.h"

#include <algorithm>

#include "base/CellText.h"
#include "base/ColorNames.h"
#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "model/Alignment.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "table/TableFrame.h"

// Registers the class under its current schema number, which Serialize gets back from the archive
// when loading. Raising kSchema therefore needs a matching branch in the reader.
IMPLEMENT_SERIAL(CTableCell, CTextObj, CTableCell::kSchema)

namespace {

// Schemas of the cell record: each adds one flag after the number format.
constexpr int kSchemaNoFlags = 2000;
constexpr int kSchemaEnterFlag = 2001;
constexpr int kSchemaKind = 2002;

constexpr int kCellMargin = 5;
constexpr int kCellLineSpace = 20;
constexpr int kImportLineSpace = 10;
constexpr int kImportRowVertAlign = 2;
constexpr int kLineWidthRight = 0;
constexpr int kLineWidthBottom = 1;

}  // namespace

CTableCell::CTableCell() { SetCellDefaults(); }

CTableCell::CTableCell(CVexelData* document, const CRect& rect, CBasicObj* parent)
    : CTextObj(document, rect, parent) {
  SetCellDefaults();
}

CTableCell::~CTableCell() {
  // Dependents are unlinked while the children and the record still exist.
  UnlinkDependents();
  DeleteContents();
}

void CTableCell::SetCellDefaults() {
  // Built once, on the first call, and shared by later cells, so one cell's format must not be
  // changed by writing through this pointer.
  static SBoxFormat* const cellFormat = [] {
    TextBoxAttrib box;
    box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = kCellMargin;
    RowAttrib para;
    para.m_nLineSpace = kCellLineSpace;
    para.m_nAlignment = kAlignCentre;
    return MakeSharedBoxFormat(box, para);
  }();
  ShareBoxFormat(cellFormat);
}

void CTableCell::DeleteContents() {
  RemoveAllChildren(0, 1);
}

// ---- storage ----

void CTableCell::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order of writes is the file format: text object, children, attribute list, number
    // format, flags. The loading half below must read in exactly this order.
    CTextObj::Serialize(ar);
    WriteObjectArray(ar, Children());
    CAttribList attributes;
    m_record.ToList(attributes);
    // Check state and radio group are not part of the record, so they are added to its list by
    // hand and picked out by hand on loading.
    AddCellAttrib(attributes, kCellCheckState, GetCheckState());
    AddCellAttrib(attributes, kCellRadioGroup, GetRadioGroup());
    WriteAttribList(ar, attributes);
    ar.WriteObject(m_pNumberFormat.get());
    ar << uint32_t(GetEnterToNext()) << uint32_t(GetKind()) << uint32_t(GetHideZero());
    return;
  }
  // Records carry no length: a layout this reader does not know cannot be
  // stepped over without misreading everything after it.
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaNoFlags || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a table cell of an unknown schema");
  CTextObj::Serialize(ar);
  // Cells are laid out as they load; a rectangle no table can have would
  // overflow every measure of its rows.
  constexpr int kMaxCoordinate = 1 << 24;
  // The base class has just read m_rect. With each edge within 16,777,216 of zero, a width or
  // height is at most 33,554,432, well inside an int.
  const CRect& r = m_rect;
  for (const int edge : {r.left, r.top, r.right, r.bottom}) {
    if (edge < -kMaxCoordinate || edge > kMaxCoordinate)
      throw CArchiveException(CArchiveException::generic, "a table cell beyond any table");
  }
  // The new children are read into a local list first, so an exception during the read leaves the
  // old ones in place. Null entries are dropped.
  std::vector<std::unique_ptr<CBasicObj>> children;
  ReadObjectArray(ar, children);
  DeleteContents();
  for (auto& child : children) {
    if (!child) continue;
    child->SetParent(this);
    MutableChildren().push_back(std::move(child));
  }
  CAttribList attributes;
  ReadAttribList(ar, attributes);
  NoteFormulaMayChange();
  // Starting from a default record keeps values that the list lacks from surviving from the cell's
  // earlier contents.
  m_record = TableCellAttrib();
  m_record.FromList(attributes);
  NoteFormula();
  SetCheckState(AttribInt(GetCellAttrib(attributes, kCellCheckState)));
  SetRadioGroup(AttribInt(GetCellAttrib(attributes, kCellRadioGroup)));
  m_pNumberFormat.reset();
  m_pNumberFormat = ar.ReadOwned<CCell_Attrib>();
  // Flags that an older record lacks stay 0. Schema 2000 has none of them, 2001 only the first,
  // 2002 the first two; reading one that was not written would consume bytes of whatever follows.
  uint32_t enterToNext = 0, kind = 0, hideZero = 0;
  if (schema >= kSchemaEnterFlag) ar >> enterToNext;
  if (schema >= kSchemaKind) ar >> kind;
  if (schema >= kSchema) ar >> hideZero;
  SetEnterToNext(int(enterToNext));
  SetKind(int(kind));
  SetHideZero(int(hideZero));
}

// ---- copying ----

std::unique_ptr<CBasicObj> CTableCell::Clone() const {
  // The copy starts with no document and no parent; whoever receives it has to place it.
  auto copy = std::make_unique<CTableCell>(nullptr, m_rect, nullptr);
  copy->CopyFrom(*this);
  return copy;
}

// Takes over the source's record except for the note, which is put back afterwards. The line
// widths live in the options, not in the record, so they are copied separately.
void CTableCell::CopyFormatFrom(const CTableCell& source) {
  NoteFormulaMayChange();
  const std::string note = m_record.m_strNote;
  m_record = source.m_record;
  m_record.m_strNote = note;
  NoteFormula();
  m_pNumberFormat = source.m_pNumberFormat ? source.m_pNumberFormat->Clone() : nullptr;
  SetOption(&TableCellOptions::rightLineWidth, source.Options().rightLineWidth);
  SetOption(&TableCellOptions::bottomLineWidth, source.Options().bottomLineWidth);
}

void CTableCell::CopyFrom(const CBasicObj& source) {
  CTextObj::CopyFrom(source);
  const auto* cell = DynamicDowncast<CTableCell>(&source);
  // A source that is not a cell still hands over its text object part, but nothing more. Copying
  // from itself must stop here, because the next step would delete the children about to be
  // cloned.
  if (cell == nullptr || cell == this) return;
  DeleteContents();
  CopyFormatFrom(*cell);
  // A full copy also takes the note that CopyFormatFrom has just preserved.
  m_record.m_strNote = cell->m_record.m_strNote;
  for (const auto& child : cell->Children()) AddChild(child->Clone());
  SetEnterToNext(cell->GetEnterToNext());
  SetKind(cell->GetKind());
  SetCheckState(cell->GetCheckState());
  SetRadioGroup(cell->GetRadioGroup());
  SetHideZero(cell->GetHideZero());
}

// Unlike CopyFrom, this keeps the cell's own note and does not clone the source's children.
void CTableCell::CopyCellFormat(CViewServices*, const CTableCell& source) {
  if (&source == this) return;
  CTextObj::CopyFrom(source);
  CopyFormatFrom(source);
}

// ---- record ----

void CTableCell::SetVertAlign(CViewServices* view, int value) {
  if (GetLock() != 0 || value == m_record.m_nVertAlign) return;
  m_record.m_nVertAlign = value;
  ArrangeRows(view, true, 0);
  if (view != nullptr) view->InvalidateObject(this, 0);
}

int CTableCell::GetLineWidth(int which) const {
  if (which == kLineWidthRight) return Options().rightLineWidth;
  if (which == kLineWidthBottom) return Options().bottomLineWidth;
  return 0;
}

// ---- layout and children ----

void CTableCell::ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) {
  // The base class places the rows first and the vertical shift follows; in the other order the
  // shift would be overwritten. All rows are shifted, whatever startRow is, since the total text
  // height decides the offset.
  CTextObj::ArrangeRows(view, recomputeWidths, startRow);
  AlignRowsVertically();
}

void CTableCell::AlignRowsVertically() {
  if (GetRowCount() == 0) return;
  const int textHeight = GetLastRow()->GetBottom() - GetFirstRow()->GetTop();
  const int cellHeight = m_rect.bottom - m_rect.top;
  int y = 0;
  // With a cell 60 high, text 20 high and a top margin of 5, centring starts at (60 - 20) / 2 - 2
  // = 18 and bottom alignment at 60 - 5 - 20 = 35; otherwise rows start at 0. Text taller than the
  // cell gives a negative start when centred: 40 in a cell of 20 begins at -12.
  switch (m_record.m_nVertAlign) {
    case kCellAlignCentre:
      y = (cellHeight - textHeight) / 2 - 2;
      break;
    case kCellAlignBottom:
      y = cellHeight - TextBox().m_nTopMargin - textHeight;
      break;
    default:
      break;
  }
  for (const auto& row : Rows()) {
    const CRect r = row->GetRect();
    const int height = r.bottom - r.top;
    row->SetRectDirect(r.left, y, r.right, y + height);
    y += height;
  }
}

void CTableCell::OnSizeChanged(CViewServices* view, const CRect& previous) {
  if (!HasChildren()) {
    CTextObj::OnSizeChanged(view, previous);
    return;
  }
  // Goes past the text class on purpose, as a cell with children is not laid out as text.
  CBasicObj::OnSizeChanged(view, previous);
  const int oldWidth = previous.right - previous.left;
  const int oldHeight = previous.bottom - previous.top;
  // A cell that had no extent on an axis gives no factor for it.
  const float fx = oldWidth != 0 ? float(m_rect.right - m_rect.left) / float(oldWidth) : 1.0f;
  const float fy = oldHeight != 0 ? float(m_rect.bottom - m_rect.top) / float(oldHeight) : 1.0f;
  for (const auto& child : Children()) {
    // Only lines follow the cell. If the width grows from 80 to 120, the factor is 1.5 and a
    // diagonal ending at 80 ends at 120, still reaching the edge.
    if (!child->IsLine()) continue;
    const CRect r = child->GetRect();
    child->SetRectDirect(RoundIfNearInt(float(r.left) * fx), RoundIfNearInt(float(r.top) * fy),
                         RoundIfNearInt(float(r.right) * fx), RoundIfNearInt(float(r.bottom) * fy));
  }
}

CBasicObj* CTableCell::ChildAt(CViewServices* view, CPoint point) {
  if (!HasChildren()) return CTextObj::ChildAt(view, point);
  // Children are tested against a rectangle, so the point becomes one unit square. The first child
  // hit wins, and a miss returns null without trying the cell's text.
  const CRect spot(point.x, point.y, point.x + 1, point.y + 1);
  for (const auto& child : Children()) {
    if (child->IntersectsRect(view, spot)) return child.get();
  }
  return nullptr;
}

// ---- XML ----

void CTableCell::ImportXml(CViewServices* view, CXmlDocument& xml, const CTableFrame* table) {
  // Reading the child elements may alter the rectangle. It is restored after the loop, so only an
  // imported width changes the cell's size.
  const CRect saved = m_rect;
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "SimpleText") {
      AppendImportedText(view, xml.GetChildData(),
                         table != nullptr ? table->GetDefaultCellAlignment() : CTableFrame::kDefaultCellAlignment);
    } else if (tag == "TextObj") {
      CTextObj::ImportXml(view, xml);
      // The text reader edits in place; an imported cell is not being edited.
      if (IsActive()) SetActive(view, 0);
    } else if (tag == "BorderObj") {
      ImportBorderXml(xml);
    } else if (tag == "CellWidth") {
      // Kept as text and applied after the loop; applied here, it would be undone when the saved
      // rectangle returns.
      EditOptions().importedWidth = xml.GetChildData();
    } else if (tag == "Formula") {
      SetFormula(xml.GetChildData());
    } else if (tag == "VerAlignment") {
      SetVertAlign(view, TextToInt(xml.GetChildData()));
    } else if (tag == "Postil") {
      SetNote(xml.GetChildData());
    } else if (tag == "ObjName") {
      SetFieldName(xml.GetChildData());
    }
  }
  m_rect = saved;
  const std::string& widthText = GetImportedWidthText();
  const int width = widthText.empty() ? 0 : TextToInt(widthText);
  // An empty or too small width leaves the size alone, and a large one is cut to kMaxImportWidth.
  // The text is reflowed because its rows depend on the width.
  if (width >= kMinSize) {
    m_rect.right = m_rect.left + std::min(width, kMaxImportWidth);
    Reflow(view, 0, false);
  }
  xml.StepOut();
}

void CTableCell::ImportBorderXml(CXmlDocument& xml) {
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    const std::string data = xml.GetChildData();
    if (tag == "RightLineStyle") {
      // Styles and colours go into the record and widths into the options. Nothing here asks for a
      // redraw.
      m_record.m_nRightLineStyle = TextToInt(data);
    } else if (tag == "RightColor") {
      m_record.m_crRightLine = ColorFromName(data);
    } else if (tag == "RightLineWidth") {
      SetOption(&TableCellOptions::rightLineWidth, TextToInt(data));
    } else if (tag == "BottomLineStyle") {
      m_record.m_nBottomLineStyle = TextToInt(data);
    } else if (tag == "BottomColor") {
      m_record.m_crBottomLine = ColorFromName(data);
    } else if (tag == "BottomLineWidth") {
      SetOption(&TableCellOptions::bottomLineWidth, TextToInt(data));
    }
  }
  xml.StepOut();
}

void CTableCell::AppendImportedText(CViewServices* view, const std::string& text, int alignment) {
  // The present text is fetched before ClearText removes it, so repeated SimpleText elements add
  // up. It is already in cell form; only the new part is converted.
  std::string cells = GetCellText();
  std::string added = text;
  TextToCells(added);
  cells += added;
  ClearText(view);
  RowAttrib para = GetDefaultParaFormat();
  para.m_nLineSpace = kImportLineSpace;
  para.m_nAlignment = alignment;
  para.m_nVertAlign = kImportRowVertAlign;
  para.m_nFirstIndent = 0;
  // The paragraph format has to be in place before StartText, which lays the joined text out anew.
  SetDefaultParaFormat(para);
  StartText(view, cells);
}
