#pragma once
// A text object as a named field of the form: set and read by name, filled
// from the host, written into the sheet database's current record,
// remembered in the profile between documents and exported as XML. An
// object that is not the field hands each operation to the objects embedded
// in its runs, in row and run order.

#include <string>

#include "text/TextHandle.h"

class CBasicObj;
class CFieldRecord;
class CTextObj;
class CViewServices;
class CXmlDocument;

class CTextFields : private CTextHandle {
 public:
  explicit CTextFields(CTextObj& text) : CTextHandle(text) {}
  static const CTextFields Of(const CTextObj& text) { return CTextHandle::Of<CTextFields>(text); }

  bool SetFieldValue(CViewServices* view, std::string fieldName, std::string value);
  void RefreshFields(CViewServices* view);
  CBasicObj* FindField(const std::string& fieldName);
  std::string GetFieldValue(const std::string& fieldName) const;
  void WriteToRecord(CFieldRecord& record);
  void SaveFieldValues(CViewServices* view);
  void LoadFieldValues(CViewServices* view);
  // The field element (a field name that is no XML name goes into the
  // "name" attribute of a "Field" element), or those of the embedded objects.
  void ExportFieldsXml(CXmlDocument& xml);
  // Field names compare without case, two-byte characters included.
  bool IsFieldNamed(const std::string& fieldName) const;

 private:
  // Every object embedded in a run, in row and run order, until `visit` answers true.
  // A template, not a std::function: a look-up by name passes through every
  // text box of a sheet.
  template <class Visit>
  bool VisitEmbedded(Visit&& visit) const;
  // The formats of the first row and run become those of new text.
  void KeepFirstFormats();
};
