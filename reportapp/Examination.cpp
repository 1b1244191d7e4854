/*
 * Carries an examination between its three shapes: the database row, the texts of the patient form
 * and the cells of the report. SPatientForm::Of and SPatientForm::Examination convert between the
 * first two, with numbers as text on the form and as integers in the row. The examination number
 * is parsed strictly by ExaminationNumber, the other numbers leniently by Number, where an
 * unusable one becomes 0.
 */
#include "reportapp/Examination.h"

#include <cctype>
#include <limits>

#include "korvel/KvCore.h"
#include "korvel/KvDatabase.h"
#include "korvel/KvForm.h"
#include "reportapp/NameInitials.h"

namespace {

// The cast drops a fraction, so a value of 45.7 gives 45. The test is written as a negated range
// so that NaN fails it as well. The largest int64_t rounds up to 2^63 as a double, which the
// strict "<" keeps away from the cast, where it would overflow.
int64_t Number(const std::string& text) {
  const double value = KvTextToNumber(text);
  // What does not fit a column is no number either.
  if (!(value > double(std::numeric_limits<int64_t>::min()) && value < double(std::numeric_limits<int64_t>::max())))
    return 0;
  return int64_t(value);
}

}  // namespace

// The columns 文本日期 and 拼音 are not read back, since WriteExamination derives them from the date and
// the name.
SExamination SExamination::Read(CKvRecordSet& records) {
  SExamination e;
  records.GetText("姓名", e.name);
  records.GetText("性别", e.sex);
  records.GetText("科室", e.department);
  records.GetText("病房", e.ward);
  records.GetText("住址", e.address);
  records.GetText("诊断", e.diagnosis);
  records.GetInt("年龄", e.age);
  records.GetInt("检查号", e.number);
  records.GetInt("床号", e.bed);
  records.GetInt("住院号", e.inpatient);
  records.GetDate("检查日期", e.date);
  return e;
}

SPatientForm SPatientForm::From(const CKvForm& form) {
  SPatientForm f;
  f.name = form.Text("name");
  f.sex = form.Text("sex");
  f.age = form.Text("age");
  f.number = form.Text("number");
  f.department = form.Text("department");
  f.ward = form.Text("ward");
  f.bed = form.Text("bed");
  f.inpatient = form.Text("inpatient");
  f.address = form.Text("address");
  f.diagnosis = form.Text("diagnosis");
  f.date = form.Date("date");
  return f;
}

// Shares its control names with From; a control renamed on the form must change in both.
void SPatientForm::Into(CKvForm& form) const {
  form.SetText("name", name);
  form.SetText("sex", sex);
  form.SetText("age", age);
  form.SetText("number", number);
  form.SetText("department", department);
  form.SetText("ward", ward);
  form.SetText("inpatient", inpatient);
  form.SetText("bed", bed);
  form.SetText("diagnosis", diagnosis);
  form.SetText("address", address);
  form.SetDate("date", date);
}

// Filled by position, so the order must follow the struct's fields; two swapped texts would still
// compile. A stored 0 shows as "0", not as an empty field.
SPatientForm SPatientForm::Of(const SExamination& e) {
  return {e.name,     e.sex,       std::to_string(e.age),       std::to_string(e.number),
          e.department, e.ward,    std::to_string(e.bed),       std::to_string(e.inpatient),
          e.address,  e.diagnosis, e.date};
}

// The examination number comes from the caller; the form's own number text is not looked at here.
SExamination SPatientForm::Examination(int64_t examinationNumber) const {
  return {name, sex, department, ward, address, diagnosis, Number(age), examinationNumber, Number(bed),
          Number(inpatient), date};
}

// The pointers lead into this object and last no longer than it does. The date is not a text and
// is left out.
std::vector<const std::string*> SPatientForm::Texts() const {
  return {&name, &sex, &age, &number, &department, &ward, &bed, &inpatient, &address, &diagnosis};
}

std::optional<int64_t> ExaminationNumber(const std::string& text) {
  // Eighteen digits reach at most 999999999999999999, which fits int64_t, so the loop below cannot
  // overflow.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // Leading zeros are accepted, so "007" gives 7, while "0" and "000" are refused. Signs and
  // spaces have already failed the digit test.
  if (number <= 0) return std::nullopt;
  return number;
}

// Compares six characters without regard to case, as sizeof also counts the closing zero.
// "IMAGE:x" passes and "image" is too short. The cast keeps tolower defined for UTF-8 bytes.
bool NamesAPicture(const std::string& text) {
  static constexpr char kPrefix[] = "image:";
  if (text.size() < sizeof kPrefix - 1) return false;
  for (size_t i = 0; i + 1 < sizeof kPrefix; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kPrefix[i]) return false;
  return true;
}

// Stops at the first column that fails, with the earlier ones already set in the record. The text
// date and the initials are written along with their sources so that the indexed columns stay in
// step.
bool WriteExamination(CKvRecordSet& r, const SExamination& e) {
  return r.SetText("姓名", e.name) && r.SetText("性别", e.sex) && r.SetInt("年龄", e.age) &&
         r.SetInt("检查号", e.number) && r.SetText("科室", e.department) && r.SetText("病房", e.ward) &&
         r.SetInt("床号", e.bed) && r.SetInt("住院号", e.inpatient) && r.SetText("住址", e.address) &&
         r.SetText("诊断", e.diagnosis) && r.SetDate("检查日期", e.date) && r.SetText("文本日期", TextDate(e.date)) &&
         r.SetText("拼音", NameInitials(e.name));
}

// Takes the form's texts as typed. The age gains its unit, "45" becoming "45岁", and an empty age
// leaves the unit alone.
std::vector<std::pair<std::string, std::string>> ReportCells(const SPatientForm& f) {
  return {{"xm", f.name},   {"xb", f.sex},        {"zd", f.diagnosis},   {"ks", f.department},
          {"bf", f.ward},   {"zyh", f.inpatient}, {"jch", f.number},     {"ch", f.bed},
          {"zz", f.address}, {"nl", f.age + "岁"}, {"jcrq", TextDate(f.date)}};
}

// With the empty name of the default hospital row, just the title remains.
std::string ReportHeader(const std::string& hospitalName) { return hospitalName + "CT检查报告单"; }

// The runs of 28, 25 and 11 spaces set the three parts apart within a single line of text. The
// labels stay even when the address or phone is empty.
std::string ReportFooter(const std::string& hospitalAddress, const std::string& hospitalPhone) {
  return std::string(28, ' ') + "（此影像资料仅供临床医师参考）" + std::string(25, ' ') + "地址：" + hospitalAddress +
         std::string(11, ' ') + "电话：" + hospitalPhone;
}
