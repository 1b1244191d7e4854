// Writes the sample CT report, or with --template the report application's
// base template (the same document with its patient cells empty), through
// the library's own classes, so that the committed file is whatever the
// current writers store.
//
//   make-sample [--template] OUTPUT

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "graphics/Seal.h"
#include "graphics/SealServices.h"
#include "hostlib/LibraryComposition.h"
#include "korvel/NumberLocale.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/Emend.h"
#include "text/PageHeadFoot.h"
#include "text/SenAttrib.h"
#include "text/TextFrame.h"
#include "text/TextRow.h"

namespace {

std::string Gb(const char* utf8) { return Utf8ToGb2312(utf8); }

constexpr const char* kHospital = "示例市第一人民医院";
// The report's paper, B5, which the report application sets too; the
// margins stay the new sheet's.
constexpr int kPaperWidth = 1820;
constexpr int kPaperHeight = 2570;
constexpr int kLeft = 200;
constexpr int kTitlePoints = 18;
// The width between the margins, in whole units for each of the patient
// table's six columns.
constexpr int kWidth = 1416;
constexpr int kRight = kLeft + kWidth;

// The patient fields in reading order: the label and the alias of the cell
// beside it that the application fills, with the sample's invented value.
struct SField {
  const char* label;
  const char* alias;
  const char* value;
};
constexpr SField kFields[] = {
    {"姓名", "xm", "张示例"},   {"性别", "xb", "男"},         {"年龄", "nl", "45岁"},
    {"检查号", "jch", "1024"},  {"科室", "ks", "内科"},       {"病房", "bf", "三病区"},
    {"床号", "ch", "12"},       {"住院号", "zyh", "200123"},  {"检查日期", "jcrq", "2026年12月27日"},
    {"临床诊断", "zd", "头痛待查"}, {"住址", "zz", "样本路1号"},
};
constexpr int kFieldsPerRow = 3;
constexpr int kTableTop = 260;
constexpr int kFieldRows = (std::size(kFields) + kFieldsPerRow - 1) / kFieldsPerRow;

// The findings as the reporting physician wrote them, with what the second
// reviewer took out and put in.
struct SFindings {
  const char* before;
  const char* deleted;
  const char* inserted;
  const char* after;
};
constexpr SFindings kFindings = {
    "    颅骨骨质完整，未见骨折征象。脑实质密度均匀，灰白质分界清楚，未见异常密度影。脑室系统",
    "大小形态正常", "形态、大小未见异常", "，中线结构居中。"};
constexpr const char* kDiagnosis = "颅脑CT平扫未见明显异常。";
constexpr const char* kReviewer = "示例乙";
constexpr COLORREF kReviewerColor = RGB(0, 0, 192);
// 2026-12-27 10:30 as a revision's date counts it, in days from 1899-12-30.
constexpr double kReviewedAt = 46383.4375;
// A seal's anti-forgery number is drawn anew for each seal; the sample's is
// fixed so that it is rebuilt byte for byte.
constexpr int kSealNumber = 1024;

void PlaceText(CTablePage* page, CVexelData* doc, const CRect& rect, const char* text, int alignment) {
  auto box = std::make_unique<CTextFrame>(doc, rect);
  box->SetText(nullptr, Gb(text));
  box->SetAlignment(nullptr, alignment);
  page->AddObject(nullptr, std::move(box), false);
}

CTableFrame* PlacePatientTable(CTablePage* page, CVexelData* doc, int top, bool withValues) {
  constexpr int kRowHeight = 90;
  auto table = std::make_unique<CTableFrame>(doc, CRect(kLeft, top, kRight, top + kFieldRows * kRowHeight),
                                             kFieldRows, kFieldsPerRow * 2);
  for (size_t i = 0; i < std::size(kFields); ++i) {
    const int row = int(i) / kFieldsPerRow;
    const int col = int(i) % kFieldsPerRow * 2;
    table->GetCell(row, col)->SetText(nullptr, Gb(kFields[i].label) + Gb("："));
    CTableCell* value = table->GetCell(row, col + 1);
    value->SetFieldName(kFields[i].alias);
    if (withValues) value->SetText(nullptr, Gb(kFields[i].value));
  }
  CTableFrame* placed = table.get();
  page->AddObject(nullptr, std::move(table), false);
  return placed;
}

// One labelled cell for the findings or the diagnosis, which the application
// fills from its diagnosis templates.
CTableCell* PlaceReportCell(CTablePage* page, CVexelData* doc, int top, int height, const char* label,
                            const char* alias, const char* text) {
  PlaceText(page, doc, CRect(kLeft, top, kRight, top + 70), label, 0);
  auto table = std::make_unique<CTableFrame>(doc, CRect(kLeft, top + 80, kRight, top + 80 + height), 1, 1);
  CTableCell* cell = table->GetCell(0, 0);
  cell->SetFieldName(alias);
  if (text != nullptr) cell->SetText(nullptr, Gb(text));
  cell->SetAlignment(nullptr, 0);
  cell->SetVertAlign(nullptr, 0);
  page->AddObject(nullptr, std::move(table), false);
  return cell;
}

// The second reviewer's change to the findings, marked as tracked edits mark
// it: the words taken out stay, marked deleted, before the words put in.
void ReviseFindings(CVexelData* doc, CTableCell* cell) {
  doc->EnsureEmendStyle(Gb(kReviewer));
  doc->SetEmendInsertColor(Gb(kReviewer), kReviewerColor);
  doc->SetEmendDeleteColor(Gb(kReviewer), kReviewerColor);
  const CTextRow& first = *cell->GetFirstRow();
  const RowAttrib para = first.GetParaFormat();
  const SenAttrib plain = first.Runs().front()->GetCharFormat();
  SenAttrib deleted = plain, inserted = plain;
  deleted.AddEmend(Gb(kReviewer), kEmendDeleted, kReviewedAt);
  inserted.AddEmend(Gb(kReviewer), kEmendInserted, kReviewedAt);
  cell->InsertFormattedText(nullptr, cell->GetEndPos(), Gb(kFindings.deleted), para, deleted);
  cell->InsertFormattedText(nullptr, cell->GetEndPos(), Gb(kFindings.inserted), para, inserted);
  cell->InsertFormattedText(nullptr, cell->GetEndPos(), Gb(kFindings.after), para, plain);
  // Without a view an insertion leaves the rows where they were laid.
  cell->Reflow(nullptr, 0, false);
}

void SetBands(CWorkForm* sheet, CVexelData* doc) {
  auto header = std::make_unique<CPageHeadFoot>(doc, CRect());
  CPageHeadFoot* headerBand = header.get();
  sheet->SetHeader(std::move(header));
  headerBand->UpdateRect(*sheet);
  headerBand->SetText(nullptr, Gb(kHospital) + Gb("CT检查报告单"));
  headerBand->SetAlignment(nullptr, 1);
  headerBand->SetFontSize(nullptr, kTitlePoints);
  headerBand->SetFontWeight(nullptr, 700);

  auto footer = std::make_unique<CPageHeadFoot>(doc, CRect());
  CPageHeadFoot* footerBand = footer.get();
  sheet->SetFooter(std::move(footer));
  footerBand->UpdateRect(*sheet);
  footerBand->SetText(nullptr, Gb("（此影像资料仅供临床医师参考）  地址：示例市样本路1号  电话：000-00000000"));
  footerBand->SetAlignment(nullptr, 0);

  SPageNumbering numbering = sheet->GetPageNumbering();
  numbering.style = 1;
  numbering.showTotal = 1;
  numbering.belowFooter = 1;
  sheet->SetPageNumbering(numbering);
}

void PlaceSeal(CTablePage* page, CVexelData* doc, int top) {
  auto seal = std::make_unique<CSeal>(doc, CRect(kRight - 400, top, kRight, top + 400));
  seal->BuildFromText(nullptr, Gb(kHospital));
  seal->SetBottom1Text(nullptr, Gb("影像科"));
  page->AddObject(nullptr, std::move(seal), false);
}

// A small axial slice drawn here, so that the sample needs no picture file.
void PlaceSlice(CTablePage* page, int top) {
  constexpr int kPixels = 96;
  CImageDC dc(kPixels, kPixels, RGB(0, 0, 0));
  dc.SelectObject(CPen(PS_SOLID, 5, RGB(235, 235, 235)));
  dc.SelectObject(CBrush(RGB(110, 110, 110)));
  dc.Ellipse(14, 8, 82, 90);
  dc.SelectObject(CPen(PS_SOLID, 1, RGB(60, 60, 60)));
  dc.SelectObject(CBrush(RGB(40, 40, 40)));
  dc.Ellipse(40, 36, 46, 58);
  dc.Ellipse(50, 36, 56, 58);
  auto dib = std::make_unique<CDibmap>(dc, 24, false);
  auto picture = std::make_unique<CImage>(CRect(kRight - 300, top, kRight, top + 300), nullptr, std::move(dib));
  page->AddObject(nullptr, std::move(picture), false);
}

std::unique_ptr<CVexelData> MakeReport(bool withValues) {
  auto doc = std::make_unique<CVexelData>();
  doc->NewDocument();
  CWorkForm* sheet = doc->GetWorkForm(0);
  sheet->SetPageSize(kPaperWidth, kPaperHeight);
  sheet->Repaginate(nullptr);
  CTablePage* page = sheet->GetPage(0);
  SetBands(sheet, doc.get());
  PlacePatientTable(page, doc.get(), kTableTop, withValues);
  const int below = kTableTop + kFieldRows * 90 + 60;
  CTableCell* findings =
      PlaceReportCell(page, doc.get(), below, 500, "检查所见：", "bx", withValues ? kFindings.before : nullptr);
  if (withValues) ReviseFindings(doc.get(), findings);
  PlaceReportCell(page, doc.get(), below + 640, 200, "诊断意见：", "yx", withValues ? kDiagnosis : nullptr);
  PlaceText(page, doc.get(), CRect(kLeft, below + 960, kLeft + 900, below + 1040),
            "报告医师：示例甲        审核医师：示例乙", 0);
  PlaceSeal(page, doc.get(), below + 900);
  PlaceSlice(page, below + 270);
  // Named as the editor names a sheet's objects the first time it opens it,
  // so that the host finds each by name.
  int counter = sheet->GetObjectNameCounter();
  page->NameObjects(counter);
  sheet->SetObjectNameCounter(counter);
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  const bool blank = argc == 3 && std::strcmp(argv[1], "--template") == 0;
  if (argc != 2 && !blank) {
    std::fprintf(stderr, "usage: %s [--template] OUTPUT\n", argv[0]);
    return 2;
  }
  // Laid out with the fonts of the offscreen display, as the tests see them.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  UseCNumberLocale();
  try {
    ComposeLibrary();
    SSealServices seals = SealServices();
    seals.numbers = [] { return kSealNumber; };
    InstallSealServices(seals);
    const std::unique_ptr<CVexelData> doc = MakeReport(!blank);
    CArchive ar(CArchive::store);
    doc->Serialize(ar, std::string(), false);
    WriteFileAtomically(argv[argc - 1], ar.Bytes());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[argc - 1], e.what());
    return 1;
  }
  return 0;
}
