// Writes the seed corpus of every fuzz target with the project's own writers,
// plus the hand-made fixtures of older format versions that no writer makes
// any more:  fuzz_make_corpus <output folder>
#include <utime.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Base64Codec.h"
#include "base/XmlDocument.h"
#include "hostlib/LibraryComposition.h"
#include "hostlib/UnitProperties.h"
#include "korvel/NumberLocale.h"
#include "model/BasicObj.h"
#include "model/CellAttrib.h"
#include "model/DocInfo.h"
#include "model/FilledObj.h"
#include "model/ObjectClipboard.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "base/ZipFile.h"
#include "graphics/Line.h"
// The lines and shapes.
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/DrawRect.h"
#include "graphics/OutCirPoly.h"
#include "graphics/PolyLine.h"
#include "graphics/Rectangle.h"
#include "graphics/WMFFrame.h"
#include "graphics/Dibmap.h"
#include "graphics/FrameImage.h"
#include "graphics/Image.h"
#include "graphics/Button.h"
#include "graphics/DrawObj.h"
#include "graphics/GroupObj.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/Gb2312.h"
#include "platform/Dib.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "chart/Axis.h"
#include "chart/PieChart.h"
#include "chart/TableChart.h"
#include "tests/support/HexFixture.h"
#include "text/FormatTextClipboard.h"
#include "text/RotateChar.h"
#include "text/RotateRow.h"
#include "text/Sentence.h"
#include "text/SingleRowText.h"
#include "text/TextRow.h"
// seals and embedded objects
#include "graphics/OleItem.h"
#include "graphics/OleObj.h"
#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "tests/graphics/OleTestStorage.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

fs::path g_out;

void Put(const std::string& reader, const std::string& name, const Bytes& bytes) {
  fs::create_directories(g_out / reader);
  std::ofstream(g_out / reader / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
void Put(const std::string& reader, const std::string& name, const std::string& text) {
  Put(reader, name, Bytes(text.begin(), text.end()));
}

Bytes StoreDocument(CVexelData& doc) {
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  return ar.TakeBytes();
}

// A page holding one object of each kind the model has.
void FillPage(CVexelData& doc, CTablePage& page) {
  page.AppendObject(std::make_unique<CBasicObj>(CRect(10, 20, 30, 40)));
  auto filled = std::make_unique<CFilledObj>();
  filled->SetRect(0, 0, 100, 50);
  page.AppendObject(std::move(filled));
  page.AppendObject(std::make_unique<CSentence>(nullptr, nullptr, CRect(0, 0, 200, 40),
                                                std::string("\r\0H\0i\0", 6), SenAttrib()));
  auto single = std::make_unique<CSingleRowText>(&doc, CRect(0, 100, 300, 140));
  single->SetText(nullptr, "one row");
  page.AppendObject(std::move(single));
  auto turned = std::make_unique<CRotateRow>(nullptr, CRect(0, 200, 300, 240));
  turned->SetText(nullptr, "turned");
  turned->SetAngle(900);
  page.AppendObject(std::move(turned));
  auto character = std::make_unique<CRotateChar>(nullptr, CRect(400, 100, 0, 0), nullptr, "\xD6\xD0");
  character->SetAngle(-450);
  character->SetTextEffect(nullptr, 3);
  page.AppendObject(std::move(character));
  page.AppendObject(CreateMetaFilePicture(LoadHexFixture("metafile/placeable-red-quarter.wmf.hex"), CRect(0, 60, 254, 187)));
}

// A table of two rows with a merged cell, a formula, a note, a ticked check
// box and a diagonal line.
std::unique_ptr<CTableFrame> MakeTable() {
  auto table = std::make_unique<CTableFrame>(nullptr, CRect(100, 100, 700, 300), 2, 3);
  table->RemoveCell(table->GetCell(1, 0), true);
  table->GetCell(0, 0)->SetRectDirect(0, 0, 200, 200);
  table->RebuildRowsCols();
  CTableCell* cell = table->GetCell(0, 1);
  cell->SetFormula("=A1+1");
  cell->SetNote("n");
  cell->AddChild(std::make_unique<CLine>(nullptr, CRect(0, 0, 200, 100)));
  CTableCell* box = table->GetCell(1, 2);
  box->SetKind(kCellCheckBox);
  box->SetCheckState(1);
  table->SetFieldName("Tab");
  return table;
}

void Documents() {
  CVexelData plain;
  plain.NewDocument();
  const Bytes plainBytes = StoreDocument(plain);
  Put("document", "new", plainBytes);

  CVexelData full;
  full.NewDocument();
  full.m_nProtectMode = kProtectFormFill;
  full.m_strProtectPassword = "p";
  full.CreateWorkForm(0xE901, "two");
  CWorkForm* sheet = full.GetWorkForm(1);
  SWatermark watermark = sheet->GetWatermark();
  watermark.text = "DRAFT";
  sheet->SetWatermark(watermark);
  sheet->SetSheetPassword("zz");
  auto page = std::make_unique<CTablePage>(&full, CRect(0, 0, 2100, 2970));
  FillPage(full, *page);
  sheet->AddPage(std::move(page));
  CDocInfo* info = full.GetDocInfo();
  info->m_strTitle = "title";
  info->m_strEmendStyles = "<EmendStyleArray><EmendStyle><Name>a</Name></EmendStyle></EmendStyleArray>";
  info->m_bTrackRevisions = 1;
  const Bytes fullBytes = StoreDocument(full);
  Put("document", "objects", fullBytes);

  CVexelData tables;
  tables.NewDocument();
  tables.GetWorkForm(0)->GetPage(0)->AppendObject(MakeTable());
  tables.GetWorkForm(0)->GetPage(0)->AppendObject(std::make_unique<CLine>(nullptr, CRect(500, 300, 100, 100)));
  Put("document", "tables", StoreDocument(tables));

  for (const char* fixture : {"v2000", "v2001", "v2002-password"}) {
    Put("document", fixture, LoadHexFixture(std::string("document/") + fixture + ".hex"));
  }

  // The packed forms carry a document.
  Put("base64", "document", Base64Encode(plainBytes.data(), plainBytes.size()));
  Put("base64_coder", "document", Base64Encode(plainBytes.data(), plainBytes.size()));
  const fs::path temp = fs::temp_directory_path() / "vexel-corpus-doc.vxl";
  std::ofstream(temp, std::ios::binary)
      .write(reinterpret_cast<const char*>(plainBytes.data()), std::streamsize(plainBytes.size()));
  // A fixed time stamp keeps the seed the same from run to run.
  const utimbuf stamp{1104537600, 1104537600};  // 2005-01-01
  ::utime(temp.c_str(), &stamp);
  const fs::path zip = fs::temp_directory_path() / "vexel-corpus-doc.zip";
  if (ZipOneFile(zip.string(), temp.string()) == 1) {
    std::ifstream in(zip, std::ios::binary);
    Put("unzip", "document", Bytes(std::istreambuf_iterator<char>(in), {}));
  }
  fs::remove(temp);
  fs::remove(zip);
}

void ClipboardObjects() {
  CBasicObj basic(CRect(10, 20, 30, 40));
  CFilledObj filled;
  filled.SetRect(0, 0, 100, 50);
  CSentence run(nullptr, nullptr, CRect(0, 0, 200, 40), std::string("\r\0H\0i\0", 6), SenAttrib());
  if (!PutObjectsOnClipboard({&basic, &filled, &run})) return;
  if (const auto data = GetClipboardData(VexelObjectClipboardFormat())) Put("object_clipboard", "three", *data);
  Put("object_clipboard", "fixture", LoadHexFixture("objects/clipboard-two-objects.hex"));
  const std::unique_ptr<CTableFrame> table = MakeTable();
  if (!PutObjectsOnClipboard({table.get()})) return;
  if (const auto data = GetClipboardData(VexelObjectClipboardFormat())) Put("object_clipboard", "table", *data);
}

// Rows as the text clipboard carries them: plain runs, and runs with a
// format, a revision mark and a paragraph format of their own.
void FormatTexts() {
  std::vector<std::unique_ptr<CTextRow>> rows;
  auto row = std::make_unique<CTextRow>(nullptr, CRect(0, 0, 0, 63));
  row->AppendRun(std::make_unique<CSentence>(nullptr, row.get(), CRect(), std::string("\r\0H\0i\0", 6), SenAttrib()));
  rows.push_back(std::move(row));
  Put("format_text", "plain", WriteFormatText(rows));

  SenAttrib format;
  format.m_nWeight = 700;
  format.m_crTextColor = 0xFF;
  format.m_strFaceName = "Arial";
  format.AddEmend("user", 2, 45000.5);
  RowAttrib para;
  para.m_nAlignment = 1;
  para.m_nFirstIndent = 2;
  auto second = std::make_unique<CTextRow>(nullptr, CRect(15, 15, 200, 52));
  second->SetParaFormat(para);
  second->AppendRun(std::make_unique<CSentence>(nullptr, second.get(), CRect(), std::string("\xD6\xD0\xCE\xC4", 4), format));
  second->AppendRun(std::make_unique<CSentence>(nullptr, second.get(), CRect(), std::string("A\0", 2), SenAttrib()));
  rows.push_back(std::move(second));
  Put("format_text", "formatted", WriteFormatText(rows));
}

void Bitmaps() {
  struct Shape { int bits; int width; int height; } shapes[] = {{1, 5, 3}, {4, 3, 2}, {8, 3, 2}, {24, 3, 2}, {32, 2, 2}};
  for (const Shape& s : shapes) {
    CDib dib(s.width, s.height, RGB(255, 255, 255));
    dib.SetPixel(0, 0, RGB(255, 0, 0));
    dib.SetPixel(1, 1, RGB(0, 0, 255));
    dib.SetBitCount(s.bits);
    const std::string name = "bits" + std::to_string(s.bits);
    Put("bmp", name, dib.WriteBmp());
    Put("packed_dib", name, dib.WritePacked());
  }
  // No writer compresses: the hand-made run-length fixtures stand in for
  // other programs' files.
  for (const char* fixture : {"rle4_4x2", "rle8_4x2", "core8_2x2", "topdown24_2x2"}) {
    std::ifstream in(std::string(VEXEL_FIXTURES) + "/bmp/" + fixture + ".bmp", std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    if (file.size() <= 14) continue;
    Put("bmp", fixture, file);
    Put("packed_dib", fixture, Bytes(file.begin() + 14, file.end()));
  }
}

// The metafile fixtures, and what the converter makes of them for the player.
void Metafiles() {
  for (const char* fixture : {"placeable-red-quarter", "unplaced-mixed"}) {
    const Bytes wmf = LoadHexFixture(std::string("metafile/") + fixture + ".wmf.hex");
    Put("wmf", fixture, wmf);
    CWmfFile read;
    if (read.Read(wmf, nullptr)) Put("emf", std::string("converted-") + fixture, ConvertWmfToEmf(read));
  }
  Put("emf", "windows-made", LoadHexFixture("metafile/windows-made.emf.hex"));
}

Bytes ReadFixtureFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The reference encoder's JPEG fixtures, and the bitmaps as stored pictures.
void Pictures() {
  for (const auto& entry : fs::directory_iterator(fs::path(VEXEL_FIXTURES) / "jpeg")) {
    if (entry.path().extension() == ".jpg") Put("jpeg", entry.path().stem().string(), ReadFixtureFile(entry.path()));
  }
  for (const auto& entry : fs::directory_iterator(fs::path(VEXEL_FIXTURES) / "bmp")) {
    if (entry.path().extension() == ".bmp") Put("dibmap", entry.path().stem().string(), ReadFixtureFile(entry.path()));
  }
}

Bytes StoreObject(const CObject& obj) {
  CArchive ar(CArchive::store);
  ar.WriteObject(&obj);
  return ar.TakeBytes();
}

std::unique_ptr<CDibmap> SmallBitmap() {
  CDib pixels(3, 2, RGB(255, 255, 255));
  pixels.SetPixel(0, 0, RGB(255, 0, 0));
  pixels.SetBitCount(24);
  auto dib = std::make_unique<CDibmap>();
  dib->SetFileImage(pixels.WriteBmp());
  return dib;
}

// One object of every registered class as its factory makes it, then the
// classes whose records have more to them: the pictures with a bitmap or a
// metafile, and
// the picture frame in every layout it was ever stored in.
void ObjectRecords() {
  for (const CRuntimeClass* cls : CRuntimeClass::AllRegistered()) {
    const std::unique_ptr<CObject> obj = cls->CreateObject();
    if (obj) Put("object_record", cls->m_lpszClassName, StoreObject(*obj));
  }
  CImage image(CRect(0, 0, 100, 50), nullptr, SmallBitmap());
  image.SetDisplayMode(CImage::kTiled);
  Put("object_record", "CImage-bitmap", StoreObject(image));
  if (const auto metafile = CreateMetaFilePicture(LoadHexFixture("metafile/unplaced-mixed.wmf.hex"), CRect(0, 0, 300, 200)))
    Put("object_record", "CWMFFrame-metafile", StoreObject(*metafile));

  CFrameImage frame(CRect(10, 20, 400, 200), nullptr, SmallBitmap());
  frame.SetFieldName("Logo");
  frame.SetKeepProportions(1);
  frame.SetLineStyle(nullptr, 1, 0);
  Bytes record = StoreObject(frame);
  // Each older layout lacks the fields the next one added at the end: the
  // extra value, the field name, the wrap block, the keep-proportions flag.
  const size_t added[] = {4, 1 + frame.GetFieldName().size(), 2 + 16, 4};
  for (int schema = CFrameImage::kSchemaExtraValue, i = 0; schema >= CFrameImage::kSchemaFrame; --schema, ++i) {
    record[2] = uint8_t(schema);
    record[3] = uint8_t(schema >> 8);
    Put("object_record", "CFrameImage-" + std::to_string(schema), record);
    if (i < int(std::size(added))) record.resize(record.size() - added[i]);
  }
}

// ---- cell number formats ----
// Each class of number format as a cell leaves it, holding the raw text it
// formatted, alone and inside its cell's record.
void CellFormatRecords() {
  const struct {
    const char* name;
    const char* typed;
    std::unique_ptr<CCell_Attrib> (*make)();
  } formats[] = {
      {"CAttrib_Amount-raw", "-1234.5", [] { return std::unique_ptr<CCell_Attrib>(new CAttrib_Amount(1, 2, 3)); }},
      {"CAttrib_Money-raw", "1234.5", [] { return std::unique_ptr<CCell_Attrib>(new CAttrib_Money(3, 2, 2)); }},
      {"CAttrib_Accountant-raw", "7", [] { return std::unique_ptr<CCell_Attrib>(new CAttrib_Accountant(1, 0)); }},
      {"CAttrib_Percent-raw", "0.125", [] { return std::unique_ptr<CCell_Attrib>(new CAttrib_Percent(1)); }},
      {"CAttrib_Special-raw", "-12.05", [] { return std::unique_ptr<CCell_Attrib>(new CAttrib_Special(2)); }},
      {"CAttrib_Text-raw", "=A1", [] { return std::unique_ptr<CCell_Attrib>(new CAttrib_Text()); }},
  };
  for (const auto& f : formats) {
    CTableCell cell(nullptr, CRect(0, 0, 500, 80), nullptr);
    cell.SetText(nullptr, f.typed);
    cell.SetNumberFormat(nullptr, f.make());
    Put("object_record", f.name, StoreObject(*cell.GetNumberFormat()));
    Put("object_record", std::string("CTableCell-") + f.name, StoreObject(cell));
  }
}

// Every schema of the lines and shapes: each older layout is the newer one
// without the fields it added at its end.
void PutSchemas(const std::string& name, const CObject& obj, int newest, std::initializer_list<size_t> added) {
  Bytes record = StoreObject(obj);
  int schema = newest;
  auto next = added.begin();
  for (;;) {
    record[2] = uint8_t(schema);
    record[3] = uint8_t(schema >> 8);
    Put("object_record", name + "-" + std::to_string(schema), record);
    if (next == added.end()) break;
    record.resize(record.size() - *next++);
    --schema;
  }
}

void ShapeRecords() {
  constexpr size_t kWrap = 2 + 16;
  CArrowLine arrow(nullptr, CRect(500, 300, 100, 100));
  arrow.SetStartArrow(kMarkArrowLong);
  arrow.SetEndArrow(kMarkCircleLarge);
  PutSchemas("CArrowLine", arrow, CArrowLine::kSchema, {kWrap});
  PutSchemas("CLine", CLine(nullptr, CRect(0, 0, 200, 100)), CLine::kSchema, {kWrap});

  CPolyLine poly(nullptr, CRect());
  poly.SetVariant(CPolyLine::kClosedCurve);
  for (const CPoint p : {CPoint(0, 0), CPoint(100, 50), CPoint(200, 0)}) poly.AddPoint(p, nullptr);
  poly.SetNoFill(nullptr, 0);
  poly.SetStartArrow(kMarkArrowShort);
  PutSchemas("CPolyLine", poly, CPolyLine::kSchema, {8, kWrap});

  CRectangle rect(nullptr, 0, 0, 300, 200);
  rect.SetFieldName("Area");
  PutSchemas("CRectangle", rect, CRectangle::kSchema, {1 + 4, kWrap});
  CDrawRect shape(nullptr, 0, 0, 400, 400);
  shape.SetShape(CDrawRect::kCross);
  shape.SetFieldName("Cross");
  PutSchemas("CDrawRect", shape, CDrawRect::kSchema, {1 + 5, kWrap});

  CCircle circle(nullptr, 500, 400, 100);
  circle.SetAngles(0, 90, CCircle::kChord);
  circle.SetFieldName("Ring");
  PutSchemas("CCircle", circle, CCircle::kSchema, {1 + 4, 6, kWrap});
  COutCirPoly polygon(nullptr, 300, 200, 150, 6, 30.0f);
  PutSchemas("COutCirPoly", polygon, COutCirPoly::kSchema, {1, kWrap});
}

void Xml() {
  CXmlDocument doc;
  doc.ParseText(std::string(CXmlDocument::kDeclaration) + "<Report/>");
  doc.FindElement("Report");
  doc.SetAttributeAt(doc.GetCurrentPos(), "Version", 2005);
  doc.AddElement("Patient", "Li & <Wang>", XmlPlace::kAfter, XmlLevel::kChild);
  doc.SetAttributeAt(doc.GetChildPos(), "Id", "\"7\"");
  doc.AddElement("Finding", "", XmlPlace::kAfter, XmlLevel::kChild);
  doc.SetDataAt(doc.GetChildPos(), "a ]] b <c>", XmlContent::kCData);
  doc.AddSubDocument("<Series n='2'><Image/><!-- comment --><?pi x?></Series>", XmlPlace::kAfter, XmlLevel::kChild);
  Put("xml", "report", doc.GetDocText());
  Put("xml", "entities", std::string("<!DOCTYPE a [<!ENTITY e 'x'>]><a b=\"&amp;&#65;&#x4E2D;\">&lt;&gt;&quot;&apos;</a>"));
  std::ifstream fixture(std::string(VEXEL_FIXTURES) + "/xml/report.xml", std::ios::binary);
  Put("xml", "fixture", Bytes(std::istreambuf_iterator<char>(fixture), {}));
}

void Base64Texts() {
  const Bytes samples[] = {{}, {0x00}, {0xFF, 0xFE}, {'V', 'e', 'x'}, {0xFB, 0xEF, 0xBE, 0x00}};
  for (size_t i = 0; i < std::size(samples); ++i) {
    const std::string text = Base64Encode(samples[i].data(), samples[i].size());
    Put("base64", "sample" + std::to_string(i), text);
    Put("base64_coder", "sample" + std::to_string(i), text);
  }
}

void Formulas() {
  const char* const formulas[] = {
      "1+2*3",         "SUM(A1:C3)*2+[T1@B1]", "IF(A1>=1,\"yes\",MID(\"abc\",1,1))", "-2^2%",
      "|A1-B2|+!0",    "AVERAGE([S1@T1@A1]:[S1@T1@B2],10)", "DIGIT(1234.5,-1)",
      "GETSUBFIELDVALUE(\"T\",\"F\",1)",
  };
  for (size_t i = 0; i < std::size(formulas); ++i) Put("formula", "formula" + std::to_string(i), std::string(formulas[i]));
}


// Round seals in every layout they were stored in: each older one lacks the
// fields the next one added at the end (the usage password, the name, bottom
// text 2, the wrap block). Square seals likewise, and embedded objects whose
// items hold a metafile, a bitmap or no presentation.
void SealRecords() {
  CSeal seal(nullptr, CRect(0, 0, 390, 390));
  seal.BuildFromText(nullptr, "AB");
  seal.SetLowerText(nullptr, "C");
  seal.SetBottom1Text(nullptr, "D");
  seal.SetEditPassword("e");
  seal.SetPassword("u");
  seal.SetFieldName("n");
  Bytes record = StoreObject(seal);
  const size_t added[] = {2, 2, 2, 2 + 16};
  for (int schema = CSeal::kSchema, i = 0; schema >= CSeal::kFirstSchema; --schema, ++i) {
    record[2] = uint8_t(schema);
    record[3] = uint8_t(schema >> 8);
    Put("object_record", "CSeal-" + std::to_string(schema), record);
    if (i < int(std::size(added))) record.resize(record.size() - added[i]);
  }

  CRectSeal square(nullptr, CRect(0, 0, 200, 230), nullptr, "S");
  square.SetEditPassword("e");
  Bytes squareRecord = StoreObject(square);
  Put("object_record", "CRectSeal-2002", squareRecord);
  squareRecord.resize(squareRecord.size() - 1);  // the empty usage password
  squareRecord[2] = 0xD1;
  Put("object_record", "CRectSeal-2001", squareRecord);
  // The wrap block sits before the edit password and the number.
  const size_t wrapEnd = squareRecord.size() - (1 + 1 + 4);
  squareRecord.erase(squareRecord.begin() + std::ptrdiff_t(wrapEnd - 18), squareRecord.begin() + std::ptrdiff_t(wrapEnd));
  squareRecord[2] = 0xD0;
  Put("object_record", "CRectSeal-2000", squareRecord);

  const Bytes storages[] = {OleStorage(MetafilePresentation(2540, 1270)), OleStorage(DibPresentation(1270, 1270)),
                            CCompoundFile::Write({{"CONTENTS", Bytes(8, 1)}})};
  for (size_t i = 0; i < std::size(storages); ++i) {
    COleObj obj(nullptr, CRect(0, 0, 250, 125));
    auto item = std::make_unique<COleItem>();
    item->SetStorage(storages[i]);
    obj.SetItem(std::move(item));
    Bytes objRecord = StoreObject(obj);
    Put("object_record", "COleObj-2001-" + std::to_string(i), objRecord);
    objRecord.resize(objRecord.size() - 18);
    objRecord[2] = 0xD0;
    Put("object_record", "COleObj-2000-" + std::to_string(i), objRecord);
    Put("ole_item", "storage-" + std::to_string(i), storages[i]);
  }
  Put("ole_item", "presentation-metafile", MetafilePresentation(2540, 1270));
  Put("ole_item", "presentation-dib", DibPresentation(2540, 1270));
}

// ---- groups, buttons, preset shapes and auto commands ----

// Groups of every schema, groups inside groups; buttons of every schema and
// shape; preset shapes with outlines of several lengths.
void GraphicObjectRecords() {
  auto inner = std::make_unique<CGroupObj>();
  std::vector<std::unique_ptr<CBasicObj>> lines;
  lines.push_back(std::make_unique<CLine>(nullptr, CRect(100, 100, 300, 200)));
  lines.push_back(std::make_unique<CLine>(nullptr, CRect(400, 400, 250, 150)));
  inner->AddObjects(nullptr, std::move(lines));
  std::vector<std::unique_ptr<CBasicObj>> parts;
  parts.push_back(std::move(inner));
  parts.push_back(std::make_unique<TButton>(nullptr, CRect(500, 100, 700, 200)));
  CGroupObj outer;
  outer.AddObjects(nullptr, std::move(parts));
  Put("object_record", "CGroupObj-nested", StoreObject(outer));
  Put("object_record", "CGroupObj-2001", LoadHexFixture("objects/group-2001.hex"));
  Put("object_record", "CGroupObj-2000", LoadHexFixture("objects/group-2000.hex"));

  for (int shape = TButton::kShapeRectangle; shape <= TButton::kShapeRoundRect; ++shape) {
    TButton button(nullptr, CRect(0, 0, 400, 200));
    button.SetShape(shape);
    button.SetAutoCommand(nullptr, "GOTOPAGE(2);BEEP();");
    button.SetLock(1);
    Put("object_record", "TButton-shape" + std::to_string(shape), StoreObject(button));
  }
  Put("object_record", "TButton-2001", LoadHexFixture("objects/button-2001.hex"));
  Put("object_record", "TButton-2000", LoadHexFixture("objects/button-2000.hex"));

  for (const int count : {0, 4, 9, 24, 38}) {
    CDrawObj shape(nullptr, CRect(0, 0, 400, 300));
    shape.SetShapeType(count == 24 ? CDrawObj::kShapeCurvedNotes : count == 38 ? CDrawObj::kShapeTwoCurves : 1);
    std::vector<CFloatPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({float(i * 10), float(i % 5 * 60)});
    shape.SetPoints(points);
    Put("object_record", "CDrawObj-" + std::to_string(count), StoreObject(shape));
  }
}

void AutoCommands() {
  const char* const commands[] = {
      " beep() ",      "GOTOPAGE(2);BEEP();",      "OPENFILE(report.vxf)", "OPENFILE(notes.txt)",
      "WINEXEC(calc.exe)", "HOMEPAGE(https://example.org/a?b=1)", "HYPERLINK(file:///etc/passwd)",
      "EMAIL(a@b.cn?cc=x)", "ACTIVESHEET(Sheet2)", "PRINT(a,b,c)", "FINDINTBL()", "SAVE(,)",
  };
  for (size_t i = 0; i < std::size(commands); ++i) Put("auto_command", "command" + std::to_string(i), std::string(commands[i]));
}

}  // namespace

// fontconfig keeps its caches until the process ends; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The chart records in every layout they were ever stored in: the chart with
// its parts, axes whose series differ in length, bars of the shapes with and
// without a marker, pies and their slices.
void ChartRecords() {
  constexpr size_t kWrapBlock = 18;
  CTableChart chart(nullptr, CRect(100, 200, 1100, 750), nullptr);
  chart.SetFieldName("Chart");
  auto axis = std::make_unique<CAxis>(nullptr, CRect(50, 150, 750, 500), &chart);
  axis->SetChartType(kChartLine);
  axis->SetCategoryLabels("a|b|c|");
  for (int s = 0; s < 3; ++s)
    for (int j = 0; j <= s; ++j) axis->AddBar(nullptr, s, "#", s * 10 - j);
  axis->RecalcLayout(nullptr);
  chart.AddChild(axis->Clone());
  std::vector<uint8_t> record = StoreObject(*axis);
  Put("object_record", "CAxis-2001", record);
  record.resize(record.size() - kWrapBlock);
  record[2] = 0xD0;
  Put("object_record", "CAxis-2000", record);
  chart.AddChild(std::make_unique<CPieChart>(nullptr, CRect(600, 200, 800, 400), &chart));
  record = StoreObject(chart);
  Put("object_record", "CTableChart-2002", record);
  record.resize(record.size() - (1 + 5));  // the field name "Chart"
  record[2] = 0xD1;
  Put("object_record", "CTableChart-2001", record);
  record.resize(record.size() - kWrapBlock);
  record[2] = 0xD0;
  Put("object_record", "CTableChart-2000", record);
  for (int shape : {1, 5, 6}) {
    CDataRectangle bar(nullptr, CRect(10, 20, 30, 40), nullptr);
    bar.SetBarShape(shape);
    bar.SetSource("SHEET1@TABLE1@A1");
    Put("object_record", "CDataRectangle-shape" + std::to_string(shape), StoreObject(bar));
  }
  CPieChart pie(nullptr, CRect(0, 0, 270, 270), nullptr);
  for (int i = 0; i < 3; ++i) pie.AddSlice(nullptr, "#");
  record = StoreObject(pie);
  Put("object_record", "CPieChart-2001", record);
  record.resize(record.size() - kWrapBlock);
  record[2] = 0xD0;
  Put("object_record", "CPieChart-2000", record);
  Put("object_record", "CPieCell-2000", StoreObject(*pie.Slices()[0]));
}

// Text pasted into the grid and its comma-separated files: spreadsheet
// rows, a quoted file the grid wrote.
void GridTexts() {
  Put("grid_text", "spreadsheet-rows", std::string("1,234.5\tx\r\n\t\ty\r\n"));
  Put("grid_text", "list-file", std::string("name,age,ward\n\"Li, Ming\",34,\"say \"\"hi\"\"\"\nWang,7,\"two\nlines\"\n"));
}

// User menu files as a window unit names them: items, separators, a pop-up.
void UserMenus() {
  Put("remote_names", "http", std::string("HTTP://127.0.0.1:8080/a/r%20b.kdc?x=1#f"));
  Put("remote_names", "ftp", std::string("FTP://10.0.0.1:2121/in/r.kdc"));
  Put("remote_names", "number", std::string("-1.5e3"));
  Put("remote_names", "quoted", std::string("O'Brien ]"));
  Put("remote_names", "reply", std::string("<?xml version=\"1.0\"?><Reply><Return>CT 12</Return></Reply>"));
  Put("user_menu", "items",
      Utf8ToGb2312("BEGIN_MENU\r\n  MENUITEM \"检查所见\", 1\r\n  MENUITEM SEPARATOR\r\n"
                   "  MENUITEM \"诊断意见\", 2\r\nEND_MENU\r\n"));
  Put("user_menu", "popup",
      Utf8ToGb2312("BEGIN_MENU\nPOPUP \"模板\"\nBEGIN_MENU\nMENUITEM \"胸部\", 1\nMENUITEM \"腹部\", 2\n"
                   "END_MENU\nMENUITEM \"其它\", 3\nEND_MENU\n"));
}

// Sheet database files as the database layer writes them: the editor's
// placeholder, and a table of text fields with records and a null.
void SheetDatabases() {
  const fs::path file = g_out / "sheet-database.tmp";
  auto put = [&](const std::string& name, const std::function<void(CDatabase&)>& fill) {
    fs::remove(file);
    {
      CDatabase db;
      db.Create(file.string());
      fill(db);
    }
    Put("sheet_database", name, ReadFileBytes(file.string()));
    fs::remove(file);
  };
  put("placeholder", [](CDatabase& db) { db.CreateTable("FirstTable", {"Week"}); });
  put("records", [](CDatabase& db) {
    db.CreateTable("FirstTable", {"Name", "x"});
    db.AddRecord("FirstTable", {std::string("x"), std::string("O'Neil")});
    db.AddRecord("FirstTable", {std::nullopt, std::string("\xD0\xD5")});
  });
}

// The unit's stored properties: the defaults and a record of mixed values.
void UnitPropertyRecords() {
  CUnitProperties properties;
  Put("unit_properties", "defaults", properties.SaveToBytes());
  properties.Set(CUnitProperties::kContextMenu, 2);
  properties.Set(CUnitProperties::kHorRuler, 0);
  Put("unit_properties", "mixed", properties.SaveToBytes());
}

// No writer of ours makes RTF: the hand-made fixtures and the word
// processor's peer files are the seeds.
void RtfFiles() {
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEXEL_FIXTURES) / "rtf")) {
    if (entry.path().extension() == ".rtf") Put("rtf", entry.path().stem().string(), ReadFixtureFile(entry.path()));
  }
}

// The hand-made exchange texts are the seeds of the host's XML texts.
void XmlRecordReportTexts() {
  for (const auto& entry : fs::directory_iterator(fs::path(VEXEL_FIXTURES) / "exchange")) {
    if (entry.path().extension() == ".xml")
      Put("xml_record_report", entry.path().stem().string(), ReadFixtureFile(entry.path()));
  }
}

// Whole documents as XML: the hand-made Document forms.
void XmlDocumentTexts() {
  for (const auto& entry : fs::directory_iterator(fs::path(VEXEL_FIXTURES) / "xml")) {
    if (entry.path().extension() == ".xml") Put("xml_document", entry.path().stem().string(), ReadFixtureFile(entry.path()));
  }
}

// Packed text: the packed document and a packed selection of every object
// record the other seeds hold, each a list of one object, some wrapped in
// lines as hosts wrap them.
void PackedTexts() {
  auto put = [](const std::string& name, const Bytes& bytes, bool wrapped) {
    const std::string text = Base64Encode(bytes.data(), bytes.size());
    std::string out;
    for (size_t i = 0; i < text.size(); i += wrapped ? 76 : text.size()) out += text.substr(i, 76) + (wrapped ? "\r\n" : "");
    Put("packed_text", name, Bytes(out.begin(), out.end()));
  };
  for (const char* folder : {"unzip", "object_record"}) {
    if (!fs::exists(g_out / folder)) continue;
    for (const auto& entry : fs::directory_iterator(g_out / folder)) {
      Bytes bytes = ReadFileBytes(entry.path().string());
      const bool document = std::string(folder) == "unzip";
      if (!document) bytes.insert(bytes.begin(), {1, 0});
      put((document ? "document-" : "sbj-") + entry.path().filename().string(), bytes, document);
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  g_out = argv[1];
  StartPlatform(argc, argv);
  UseCNumberLocale();
  ComposeLibrary();
  Documents();
  ClipboardObjects();
  FormatTexts();
  Bitmaps();
  Metafiles();
  Pictures();
  ObjectRecords();
  CellFormatRecords();
  ShapeRecords();
  Xml();
  Base64Texts();
  Formulas();
  SealRecords();
  GraphicObjectRecords();
  AutoCommands();
  ChartRecords();
  UserMenus();
  GridTexts();
  SheetDatabases();
  UnitPropertyRecords();
  RtfFiles();
  XmlRecordReportTexts();
  XmlDocumentTexts();
  PackedTexts();
  return 0;
}
