// The unit's part in the record exchange: the exchange does the work on the
// active view; the unit lends it its own open for the record's template.

#include "base/XmlDocument.h"
#include "exchange/DocumentXml.h"
#include "exchange/ObjectFiles.h"
#include "exchange/PackedDocument.h"
#include "exchange/RecordExchange.h"
#include "exchange/ReportImport.h"
#include "exchange/TableText.h"
#include "exchange/XmlFileText.h"
#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "view/OFrame.h"
#include "view/TableView.h"

bool CUnitWnd::ApplyRecordXml(const std::string& text) {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  // Opening a template keeps the active view and replaces its document.
  return ::ApplyRecordXml(*view, text, [this](const std::string& path) { return OpenFile(path, "", false, false); });
}

std::string CUnitWnd::ExportFieldValuesXml() {
  CTableView* view = GetActiveView();
  return view != nullptr ? ::ExportFieldValuesXml(*view) : std::string();
}

bool CUnitWnd::SetNamedValue(const std::string& name, const std::string& value) {
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr || name.empty()) return false;
  const bool applied = sheet->SetNamedValue(name, value);
  if (CTableView* view = GetActiveView()) view->InvalidateClientRect(nullptr, true);
  return applied;
}

std::string CUnitWnd::GetNamedValue(const std::string& name) const {
  const CWorkForm* sheet = GetActiveWorkForm();
  return sheet != nullptr ? sheet->GetNamedValue(name) : std::string();
}

int CUnitWnd::ImportReportFile(const std::string& path) {
  std::string text;
  return ReadXmlFileText(path, text) && ImportReportXml(text) ? 1 : 0;
}

bool CUnitWnd::ImportReportXml(const std::string& text) {
  // The document goes only for a text that will replace it.
  if (!m_pFrame || !CXmlDocument().ParseText(text)) return false;
  return m_pFrame->ReplaceContent([&text](CTableView& view) { return ::ImportReportXml(view, text); });
}

int CUnitWnd::ImportTableXml(const std::string& text) {
  if (CTableView* view = GetActiveView()) ::ImportTableXml(*view, text);
  return 0;
}

int CUnitWnd::ImportXmlText(const std::string& text) {
  if (!m_pFrame) return 0;
  CXmlDocument xml;
  // Checked before the new document: a damaged text must not cost the open one.
  if (!ParseDocumentXml(text, xml)) return 0;
  if (!m_pFrame->ImportIntoNewDocument([&xml](CTableView& view) { return ::ImportXml(view, xml) == 1; })) return 0;
  // As the other imports leave it: nothing to save until the user changes it.
  GetDocData()->SetModified(0);
  return 1;
}

bool CUnitWnd::ImportXmlFile(const std::string& path) {
  std::string text;
  return ReadXmlFileText(path, text) && ImportXmlText(text) == 1;
}

bool CUnitWnd::ExportSelectionToFile(const std::string& path) {
  CTableView* view = GetActiveView();
  return view != nullptr && ::ExportSelectionToFile(*view, path);
}

bool CUnitWnd::ImportObjectsFromFile(const std::string& path, bool atCaret, int x, int y) {
  CTableView* view = GetActiveView();
  return view != nullptr && ::ImportObjectsFromFile(*view, path, atCaret, x, y);
}

std::string CUnitWnd::GetPackedSelection() {
  CTableView* view = GetActiveView();
  return view != nullptr ? ::GetPackedSelection(*view) : std::string();
}

bool CUnitWnd::InsertPackedObjects(const std::string& text, bool atCaret, int x, int y) {
  CTableView* view = GetActiveView();
  return view != nullptr && ::InsertPackedObjects(*view, text, atCaret, x, y);
}

std::string CUnitWnd::GetPackedDocument() {
  CVexelData* doc = GetDocData();
  return doc != nullptr ? ::GetPackedDocument(*doc) : std::string();
}

bool CUnitWnd::OpenPackedDocument(const std::string& text) {
  if (!m_pFrame) return false;
  return ::OpenPackedDocument(text, [this](const std::string& path) {
    CVexelData* doc = GetDocData();
    doc->SetModified(0);
    doc->m_bOpenedElsewhere = 0;
    // A document with a file password asks for it, as a document set from bytes does.
    const bool opened = OpenFile(path, std::string(), false, true);
    // The unpacked file goes with its folder: a save must not aim at it.
    if (GetDocData()->GetPathName() == path) GetDocData()->SetPathName(std::string());
    return opened;
  });
}
