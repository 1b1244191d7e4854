// A table from its XML text (see the header).

#include "exchange/TableText.h"

#include <memory>

#include "base/XmlDocument.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "table/TableFrame.h"

namespace {

constexpr char kTableElement[] = "TableFrame";

// The table's import reads its element as the cursor's current child, which
// a root element never is: a root "TableFrame" is read inside a wrapper.
bool FindTableElement(CXmlDocument& xml) {
  if (!xml.FindElement()) return false;
  if (xml.GetTagName() != kTableElement) return xml.FindChildElement(kTableElement);
  const std::string markup = xml.GetElementMarkup(xml.GetCurrentPos());
  return xml.ParseText("<Wrapper>" + markup + "</Wrapper>") && xml.FindElement() &&
         xml.FindChildElement(kTableElement);
}

}  // namespace

bool ImportTableXml(CViewServices& view, const std::string& text) {
  CXmlDocument xml;
  if (!xml.ParseText(text)) {
    AfxMessageBox(Utf8ToGb2312("XML文件格式有误！"));
    return false;
  }
  if (!FindTableElement(xml)) {
    AfxMessageBox(Utf8ToGb2312("XML文件格式有误！找不到TableFrame节点。"));
    return false;
  }
  CTablePage* page = view.GetCurrentPage();
  if (page == nullptr) return false;
  ImportTableElement(view, *page, xml);
  view.InvalidateClientRect(nullptr, true);
  return true;
}

void ImportTableElement(CViewServices& view, CTablePage& page, CXmlDocument& xml) {
  // The placeholder rectangle; the element's "BasicObj" gives the real one.
  auto made = std::make_unique<CTableFrame>(view.GetDocData(), CRect(200, 200, 600, 600));
  CTableFrame* table = made.get();
  page.AddObject(&view, std::move(made), false);
  table->ImportXml(&view, xml);
}
