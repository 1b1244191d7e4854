// Writes the seed corpus of every fuzz target with the project's own writers,
// plus the hand-made fixtures of older format versions that no writer makes
// any more:  fuzz_make_corpus <output folder>
#include <utime.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Base64Codec.h"
#include "base/XmlDocument.h"
#include "hostlib/LibraryComposition.h"
#include "model/BasicObj.h"
#include "model/DocInfo.h"
#include "model/FilledObj.h"
#include "model/ObjectClipboard.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "base/ZipFile.h"
#include "graphics/Dibmap.h"
#include "graphics/FrameImage.h"
#include "graphics/Image.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "tests/support/HexFixture.h"
#include "text/Sentence.h"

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
  (void)doc;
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
  sheet->m_strWatermark = "DRAFT";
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
// classes whose records have more to them: the pictures with a bitmap, and
// the picture frame in every layout it was ever stored in.
void ObjectRecords() {
  for (const CRuntimeClass* cls : CRuntimeClass::AllRegistered()) {
    const std::unique_ptr<CObject> obj = cls->CreateObject();
    if (obj) Put("object_record", cls->m_lpszClassName, StoreObject(*obj));
  }
  CImage image(CRect(0, 0, 100, 50), nullptr, SmallBitmap());
  image.SetDisplayMode(CImage::kTiled);
  Put("object_record", "CImage-bitmap", StoreObject(image));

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  g_out = argv[1];
  StartPlatform(argc, argv);
  ComposeLibrary();
  Documents();
  ClipboardObjects();
  Bitmaps();
  Pictures();
  ObjectRecords();
  Xml();
  Base64Texts();
  return 0;
}
