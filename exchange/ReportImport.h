#pragma once
// The report form ("ReportResultData"): a report layout that replaces the
// document of the view: the name of its one sheet, margins in millimetres,
// paper size in 0.1 mm, and pages of report rectangles and lines.

#include <string>

class CViewServices;

// False, with the document untouched, for a text that is not XML. Otherwise
// the view's document becomes one sheet (keeping the view's zoom) however
// the report's elements are ordered: a margin or page before "ReportName"
// lands on that same sheet, which "ReportName" only names.
bool ImportReportXml(CViewServices& view, const std::string& text);
