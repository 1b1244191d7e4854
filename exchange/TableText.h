#pragma once
// A single table handed over as a "TableFrame" text: it joins the view's
// current page, its geometry and cells from the element.

#include <string>

class CTablePage;
class CViewServices;
class CXmlDocument;

// Shows "XML文件格式有误！" for a text that is not XML and
// "XML文件格式有误！找不到TableFrame节点。" when neither the root nor one of
// its children is a "TableFrame"; false then, and without a current page.
bool ImportTableXml(CViewServices& view, const std::string& text);

// The "TableFrame" element, the reader's current child, as a new table on the
// page, its geometry and cells from the element.
void ImportTableElement(CViewServices& view, CTablePage& page, CXmlDocument& xml);
