#pragma once
// An examination as the application holds it, the registration form's
// texts as typed, and what a report is filled with from them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korvel/KvDate.h"

class CCaseTable;
class CKvCondition;
class CKvForm;
class CKvRecordSet;

struct SExamination {
  std::string name, sex, department, ward, address, diagnosis;
  int64_t age = 0, number = 0, bed = 0, inpatient = 0;
  SKvDateTime date;

  // The current record's columns.
  static SExamination Read(CKvRecordSet& records);
};

// The registration or modification form's boxes as typed.
struct SPatientForm {
  std::string name, sex, age, number, department, ward, bed, inpatient, address, diagnosis;
  SKvDateTime date;

  static SPatientForm From(const CKvForm& form);
  void Into(CKvForm& form) const;
  static SPatientForm Of(const SExamination& examination);
  // The numbers of the typed texts; a text that is no number gives 0.
  SExamination Examination(int64_t number) const;
  // The typed texts, each once, for the checks that look at all of them.
  std::vector<const std::string*> Texts() const;
};

// The examination number a text holds: a positive whole number, else none.
std::optional<int64_t> ExaminationNumber(const std::string& text);

// Whether a typed text would make the component read a picture file: a
// cell value beginning with "Image:", in any case, names one.
bool NamesAPicture(const std::string& text);

// Writes the examination's columns into the current record, in the order
// registration writes them; false at the first write that fails.
bool WriteExamination(CKvRecordSet& records, const SExamination& examination);

// The report's patient cells by alias, in the order they are written.
std::vector<std::pair<std::string, std::string>> ReportCells(const SPatientForm& form);
std::string ReportHeader(const std::string& hospitalName);
std::string ReportFooter(const std::string& hospitalAddress, const std::string& hospitalPhone);

// The main window's patient tree (icon 0 for a report marked "已") and its
// hidden number list, filled together from the examinations that meet the
// condition, in table order, read through `table`; the number of rows, or
// none when the file or the table cannot be opened.
std::optional<int64_t> FillPatientTree(CKvForm& main, CCaseTable& table, const std::string& file,
                                       const std::string& password, const CKvCondition& condition);
