// The report form (see the header).

#include "exchange/ReportImport.h"

#include <climits>

#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "graphics/ReportItems.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

namespace {

int IntegerOf(const std::string& text) { return TextToInt(text); }

// The view's document emptied down to one sheet, current in the view with
// the view's zoom; null when no sheet could be made.
CWorkForm* StartReportDocument(CViewServices& view, CVexelData& document) {
  // Nothing the view holds may outlive the objects it points at.
  view.Selection().clear();
  view.UndoManager().ClearUndo();
  view.UndoManager().ClearRedo();
  view.SetCurrentPage(nullptr, 0);
  view.SetCurrentWorkForm(nullptr);
  if (document.NewDocument() == 0) return nullptr;
  CWorkForm* sheet = document.GetWorkForm(0);
  sheet->SetZoom(view.GetZoom());
  sheet->SetZoomMode(view.GetZoomMode());
  view.SetCurrentWorkForm(sheet);
  return sheet;
}

// A margin the sheet refuses (one that leaves no room to print) is left as it was.
void SetMargin(CWorkForm& sheet, const std::string& tag, int millimetres) {
  if (millimetres > INT_MAX / 10 || millimetres < INT_MIN / 10) return;
  const SPageMargins& m = sheet.GetPageSetup().margins;
  const int value = millimetres * 10;
  sheet.SetMargins(tag == "LeftMargin" ? value : m.left, tag == "TopMargin" ? value : m.top,
                   tag == "RightMargin" ? value : m.right, tag == "BottomMargin" ? value : m.bottom);
}

}  // namespace

bool ImportReportXml(CViewServices& view, const std::string& text) {
  CVexelData* document = view.GetDocData();
  CXmlDocument xml;
  if (document == nullptr || !xml.ParseText(text) || !xml.FindElement()) return false;
  CWorkForm* sheet = StartReportDocument(view, *document);
  if (sheet == nullptr) return false;
  bool firstPage = true;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "ReportName") {
      document->RenameWorkForm(0, xml.GetChildData());
    } else if (tag == "LeftMargin" || tag == "TopMargin" || tag == "RightMargin" || tag == "BottomMargin") {
      SetMargin(*sheet, tag, IntegerOf(xml.GetChildData()));
    } else if (tag == "PageWidth") {
      sheet->SetPageSize(IntegerOf(xml.GetChildData()), sheet->GetPageSize().cy);
    } else if (tag == "PageHeight") {
      sheet->SetPageSize(sheet->GetPageSize().cx, IntegerOf(xml.GetChildData()));
    } else if (tag == "ReportPage") {
      CTablePage* page = firstPage ? sheet->GetPage(0) : view.AppendPage();
      if (page == nullptr) continue;
      if (firstPage) view.SetCurrentPage(page, 1);
      firstPage = false;
      ImportReportItems(&view, *page, xml);
    }
  }
  if (firstPage) view.SetCurrentPage(sheet->GetPage(0), 1);
  return true;
}
