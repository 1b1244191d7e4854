/*
 * Turns the recognised children of the current XML element into page objects, in document order,
 * and counts them by kind.
 */
#include "graphics/ReportItems.h"

#include <memory>

#include "base/XmlDocument.h"
#include "graphics/Line.h"
#include "model/TablePage.h"
#include "text/TextFrame.h"

SReportImportResult ImportReportItems(CViewServices* view, CTablePage& page, CXmlDocument& xml) {
  SReportImportResult result;
  // Without a level to enter both counts stay 0, and StepOut must not run, since it pairs with a
  // successful StepIn.
  if (!xml.StepIn()) return result;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "ReportRect") {
      auto frame = std::make_unique<CTextFrame>(nullptr, CRect());
      frame->ImportReportItem(view, xml);
      page.AppendObject(std::move(frame));
      ++result.textBoxes;
    } else if (tag == "ReportLine") {
      auto line = std::make_unique<CLine>(nullptr, CRect());
      line->ImportReportXml(xml);
      page.AppendObject(std::move(line));
      ++result.lines;
    }
  }
  xml.StepOut();
  return result;
}
