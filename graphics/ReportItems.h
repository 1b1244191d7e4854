#pragma once
// The page's part of the report import: each "ReportRect" child of the
// reader's current element becomes a text box on the page, each
// "ReportLine" a plain line; other children are left out.

class CTablePage;
class CViewServices;
class CXmlDocument;

struct SReportImportResult {
  int textBoxes = 0;
  int lines = 0;
};

SReportImportResult ImportReportItems(CViewServices* view, CTablePage& page, CXmlDocument& xml);
