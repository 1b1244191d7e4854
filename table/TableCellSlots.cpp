// The cell's border line slots, its context-menu items and property sheet,
// and how check boxes and radio buttons report their value as a field.

#include "base/XmlDocument.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "text/TextStyleMenu.h"

namespace {

constexpr int kLineRight = 0;
constexpr UINT kFontCommand = 57696;
constexpr UINT kParagraphCommand = 2995;
constexpr UINT kObjectPropertiesCommand = 33158;
constexpr int IDS_FONT = 41491;               // 字体
constexpr int IDS_TEXT_STYLE = 41568;         // 修饰
constexpr int IDS_OBJECT_PROPERTIES = 41539;  // 对象属性
constexpr char kParagraphItem[] = "\xB6\xCE\xC2\xE4(&P)...";  // 段落(&P)...
constexpr char kCheckedValue[] = "1";
constexpr char kUncheckedValue[] = "0";
// Field names that are no XML names go into the attribute of this element,
// as the text object writes them.
constexpr char kFieldElement[] = "Field";
constexpr char kFieldNameAttribute[] = "name";

}  // namespace

// ---- border lines ----

void CTableCell::SetLineStyle(CViewServices* view, int style, int which) {
  (which == kLineRight ? m_record.m_nRightLineStyle : m_record.m_nBottomLineStyle) = style;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

int CTableCell::GetLineStyle(int which) const {
  return which == kLineRight ? m_record.m_nRightLineStyle : m_record.m_nBottomLineStyle;
}

void CTableCell::SetLineColor(CViewServices* view, COLORREF color, int which) {
  (which == kLineRight ? m_record.m_crRightLine : m_record.m_crBottomLine) = color;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

COLORREF CTableCell::GetLineColor(int which) const {
  return which == kLineRight ? m_record.m_crRightLine : m_record.m_crBottomLine;
}

// ---- menu and properties ----

void CTableCell::AddMenuItems(CMenuData& menu) {
  const size_t selected = ChildSelection().size();
  if (selected == 0) {
    menu.push_back(CMenuItem{kFontCommand, LoadStringRes(IDS_FONT) + "(&F)...", MF_STRING, {}});
    menu.push_back(CMenuItem{kParagraphCommand, kParagraphItem, MF_STRING, {}});
    menu.push_back(CMenuItem::Separator());
    menu.push_back(CMenuItem{0, LoadStringRes(IDS_TEXT_STYLE) + "(&S)", MF_POPUP, TextStyleMenu()});
  } else if (selected == 1) {
    menu.push_back(CMenuItem{kObjectPropertiesCommand, LoadStringRes(IDS_OBJECT_PROPERTIES) + "(&O)...", MF_STRING, {}});
  }
}

void CTableCell::ShowProperties(CViewServices* view) {
  if (ChildSelection().size() == 1) ChildSelection().front()->ShowProperties(view);
}

// ---- check boxes and radio buttons as fields ----

namespace {
bool IsChoiceKind(int kind) { return kind == kCellCheckBox || kind == kCellRadio; }
}  // namespace

std::string CTableCell::GetFieldValue(const std::string& fieldName) const {
  const std::string name = GetFieldName();
  if (IsChoiceKind(GetKind()) && !name.empty() && EqualsNoCase(name, fieldName))
    return GetCheckState() != 0 ? kCheckedValue : kUncheckedValue;
  return CTextObj::GetFieldValue(fieldName);
}

void CTableCell::ExportFieldsXml(CXmlDocument& xml) {
  const std::string name = GetFieldName();
  if (!IsChoiceKind(GetKind()) || name.empty()) {
    CTextObj::ExportFieldsXml(xml);
    return;
  }
  const char* value = GetCheckState() != 0 ? kCheckedValue : kUncheckedValue;
  if (IsXmlName(name)) {
    xml.AddElement(name, value);
  } else if (xml.AddElement(kFieldElement, value)) {
    xml.SetAttributeAt(xml.GetCurrentPos(), kFieldNameAttribute, name);
  }
}
