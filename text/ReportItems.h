#pragma once
// The page's part of the report import: each "ReportRect" child of the
// reader's current element becomes a text box on the page. Lines
// ("ReportLine") need the line object of the graphics layer, which does not
// exist yet: they are counted and left out, so the caller can say so.

class CTablePage;
class CViewServices;
class CXmlDocument;

struct SReportImportResult {
  int textBoxes = 0;
  int skippedLines = 0;
};

SReportImportResult ImportReportItems(CViewServices* view, CTablePage& page, CXmlDocument& xml);
