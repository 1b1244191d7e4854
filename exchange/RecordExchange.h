#pragma once
// The record exchange with a host program: an "UpdateRecord" (field values,
// with the template they belong to) or a "Table" of rows keyed by a primary
// key is applied to the named fields and cells of the view's current sheet,
// and the sheet's named fields go back out as an "UpdateRecord" text. The
// named values themselves live in FormulaNamedValues(); the key of the last
// record is kept beside them, process-wide, for the remote record query.

#include <functional>
#include <string>

class CViewServices;

struct SRecordKey {
  std::string name;
  std::string value;
  int typeCode = 0;
};

// Lives until the library is unloaded, shared by every window unit.
SRecordKey& CurrentRecordKey();

// Opens the template a record belongs to through the window unit's own open
// (events and all); true when it opened.
using OpenRecordTemplate = std::function<bool(const std::string& path)>;

// False, with nothing applied, for a text that is not XML and for a
// "TemplateFileName" that names anything but a ".kdc" or ".vxf" file in the
// open document's folder, or that does not open: a record must never land
// on the wrong template. The document's own file is not opened again.
bool ApplyRecordXml(CViewServices& view, const std::string& text, const OpenRecordTemplate& openTemplate);

// The declaration line, then "UpdateRecord" holding "FieldValue" with one
// element per named field of the current sheet; empty without a sheet.
std::string ExportFieldValuesXml(CViewServices& view);

// The text of the first element with that tag, depth first; empty when the
// text is not XML or holds no such element.
std::string GetXmlTagValue(const std::string& xmlText, const std::string& tag);
