// Replays, through its reader, every malformed input kept under
// tests/fixtures/malformed/<reader>/: hand-made cases named for what is wrong
// with them (truncated, bad counts, bad lengths; "*.hex" is commented hex, any
// other file raw bytes) beside every input the fuzzers found troublesome, and
// the older hand-made bad fixtures. A crash fails the run; each reader must
// also end cleanly, as said per reader below, and stay within its memory bound.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "base/Base64Codec.h"
#include "base/Base64Coder.h"
#include "base/XmlDocument.h"
#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "base/ZipFile.h"
#include "graphics/Dibmap.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/DC.h"
#include "platform/DataObject.h"
#include "platform/Dib.h"
#include "platform/EmfFile.h"
#include "platform/EmfPlayer.h"
#include "platform/ImageDC.h"
#include "platform/JpegImage.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"
#include "table/Expression.h"
#include "text/FormatTextClipboard.h"
#include "text/TextObj.h"
#include "tests/support/AllocationPeak.h"
#include "tests/support/CancellingUiRunner.h"
#include "tests/support/HexFixture.h"
#include "tests/support/StandInTable.h"
#include "graphics/OleItem.h"  // embedded objects
#include "tests/support/AutoCommandHarness.h"
#include "graphics/AutoCommandParse.h"
#include "model/UpperServices.h"
#include "view/TableView.h"
#include "hostlib/UnitProperties.h"  // the unit's stored properties
#include "exchange/rtf/BufferFile.h"  // RTF files
#include "exchange/rtf/RtfReader.h"
#include "exchange/RecordExchange.h"  // a host program's XML texts
#include "exchange/ReportImport.h"
#include "exchange/TableText.h"
#include "exchange/DocumentXml.h"  // whole documents and packed text
#include "exchange/ObjectFiles.h"
#include "exchange/PackedDocument.h"
#include "platform/File.h"
#include "fuzz/NewDocumentView.h"
#include "table/FormulaNamedValues.h"
#include "model/WorkForm.h"
#include "exchange/grid/GridCtrl.h"  // outside text in the grid
#include "tests/support/RemoteNameChecks.h"  // remote names, keys and replies
#include "fuzz/SheetDatabaseInput.h"  // a sheet's database file
#include "tests/support/ScopedConfigFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Runs the reader's own call, which may hold no more than the limit at once;
// the checks around it may take what they need.
template <class F>
void MeasuredWithin(size_t limit, F&& read) {
  const CAllocationPeak peak;
  read();
  if (CAllocationPeak::IsAvailable()) {
    EXPECT_LE(peak.Peak(), limit);
  }
}

// The limit of most readers: 64 bytes per input byte plus 16 MB.
template <class F>
void Measured(size_t inputSize, F&& read) {
  MeasuredWithin(64 * inputSize + (16u << 20), read);
}

Bytes StoreDocument(CVexelData& doc) {
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  return ar.TakeBytes();
}

// Clean: refused (0), or a typed archive error that leaves the open document
// as it was; or opened, and then what it stores opens again and stores the
// same bytes, so that the document is one the program can keep working on.
void ReplayDocument(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  CVexelData doc;
  doc.NewDocument();
  const Bytes before = StoreDocument(doc);
  int result = 0;
  bool thrown = false;
  Measured(input.size(), [&] {
    try {
      CArchive ar(input);
      result = doc.Serialize(ar, "", true);
    } catch (const CArchiveException&) {
      thrown = true;
    }
  });
  if (thrown) {
    EXPECT_EQ(StoreDocument(doc), before);
    return;
  }
  if (result != 1) return;
  *accepted = true;
  const Bytes stored = StoreDocument(doc);
  CVexelData again;
  CArchive ar(stored);
  ASSERT_EQ(again.Serialize(ar, "", false), 1);
  EXPECT_EQ(StoreDocument(again), stored);
}

// Clean: nothing pasted (0), or a typed archive error with the list as it
// was; or a list without nulls that goes back on the clipboard and reads the
// same.
void ReplayObjectClipboard(const Bytes& input, bool* accepted) {
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(VexelObjectClipboardFormat(), std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  CloseClipboard();
  CVexelData doc;
  doc.NewDocument();
  CViewServices view;
  view.SetDocData(&doc);
  std::vector<std::unique_ptr<CBasicObj>> objects;
  objects.push_back(std::make_unique<CBasicObj>());
  const CBasicObj* before = objects.front().get();
  int result = 0;
  bool thrown = false;
  Measured(input.size(), [&] {
    try {
      result = GetObjectsFromClipboard(&view, &objects);
    } catch (const CArchiveException&) {
      thrown = true;
    }
  });
  if (thrown) {
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front().get(), before);
    return;
  }
  if (result != 1) return;
  *accepted = true;
  std::vector<const CBasicObj*> pasted;
  for (const auto& obj : objects) {
    ASSERT_NE(obj, nullptr);
    pasted.push_back(obj.get());
  }
  ASSERT_TRUE(PutObjectsOnClipboard(pasted));
  std::vector<std::unique_ptr<CBasicObj>> again;
  ASSERT_EQ(GetObjectsFromClipboard(&view, &again), 1);
  EXPECT_EQ(again.size(), objects.size());
}

// Clean: a typed archive error, and the paste it breaks leaves the text as it
// was; or rows without nulls that write and read back as many rows of the
// same text.
void ReplayFormatText(const Bytes& input, bool* accepted) {
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(FormatTextClipboardFormat(), std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  CloseClipboard();
  CVexelData doc;
  doc.NewDocument();
  CViewServices view;
  view.SetDocData(&doc);
  std::vector<std::unique_ptr<CTextRow>> rows;
  bool thrown = false;
  Measured(input.size(), [&] {
    try {
      rows = ReadFormatText(input, &view);
    } catch (const CArchiveException&) {
      thrown = true;
    }
  });
  if (thrown) {
    CTextObj box(nullptr, CRect(0, 0, 400, 300));
    box.SetActive(&view, 1);
    box.SetCaret(TextPos{0, 0, 0});
    box.Paste(&view, 0);
    EXPECT_FALSE(box.HoldsRows());
    return;
  }
  *accepted = true;
  std::string text;
  for (const auto& row : rows) {
    ASSERT_NE(row, nullptr);
    text += row->GetCellText();
  }
  const std::string again = WriteFormatText(rows);
  const auto reread = ReadFormatText(std::span(reinterpret_cast<const uint8_t*>(again.data()), again.size()), &view);
  ASSERT_EQ(reread.size(), rows.size());
  std::string rereadText;
  for (const auto& row : reread) rereadText += row->GetCellText();
  EXPECT_EQ(rereadText, text);
}

// Clean: refused with a message, the bitmap untouched; or a bitmap whose
// pixels match its size and that reads back from what it writes.
void CheckBitmap(bool read, const CDib& dib, const std::string& error, const std::function<bool(CDib&)>& reread) {
  if (!read) {
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(dib.IsEmpty());
    return;
  }
  ASSERT_FALSE(dib.IsEmpty());
  CDib again;
  ASSERT_TRUE(reread(again));
  EXPECT_EQ(again.Width(), dib.Width());
  EXPECT_EQ(again.Height(), dib.Height());
  EXPECT_TRUE(std::equal(dib.Pixels(), dib.Pixels() + size_t(dib.Width()) * size_t(dib.Height()), again.Pixels()));
}

void ReplayBmp(const Bytes& input, bool* accepted) {
  CDib dib;
  std::string error;
  bool read = false;
  Measured(input.size(), [&] { read = dib.ReadBmp(input, &error); });
  *accepted = read;
  CheckBitmap(read, dib, error, [&](CDib& again) { return again.ReadBmp(dib.WriteBmp(), &error); });
}

void ReplayPackedDib(const Bytes& input, bool* accepted) {
  CDib dib;
  std::string error;
  bool read = false;
  Measured(input.size(), [&] { read = dib.ReadPacked(input.data(), input.size(), &error); });
  *accepted = read;
  CheckBitmap(read, dib, error, [&](CDib& again) {
    const Bytes packed = dib.WritePacked();
    return again.ReadPacked(packed.data(), packed.size(), &error);
  });
}

// Clean: refused with a message and nothing kept; or read, converted into an
// enhanced metafile that reads again, and played.
void ReplayWmf(const Bytes& input, bool* accepted) {
  CWmfFile wmf;
  std::string error;
  bool read = false;
  Measured(input.size(), [&] {
    read = wmf.Read(input, &error);
    if (!read) return;
    // The enhanced metafile reads its records in place: its bytes outlive it.
    const Bytes converted = ConvertWmfToEmf(wmf);
    CEmfFile emf;
    ASSERT_TRUE(emf.Read(converted, &error)) << error;
    CImageDC dc(64, 64);
    PlayEnhMetaFile(dc, emf, CRect(0, 0, 64, 64));
  });
  *accepted = read;
  if (!read) {
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(wmf.Records().empty());
  }
}

// Clean: refused with a message and no records; or every record played.
void ReplayEmf(const Bytes& input, bool* accepted) {
  CEmfFile emf;
  std::string error;
  bool read = false;
  Measured(input.size(), [&] {
    read = emf.Read(input, &error);
    if (!read) return;
    CImageDC dc(64, 64);
    PlayEnhMetaFile(dc, emf, CRect(0, 0, 64, 64));
  });
  *accepted = read;
  if (!read) {
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(emf.IsEmpty());
  }
}

void WalkXml(CXmlDocument& doc, int depth) {
  ASSERT_LE(depth, CXmlDocument::kMaxDepth + 1);
  while (doc.FindElement()) {
    EXPECT_FALSE(doc.GetTagName().empty());
    doc.GetData();
    if (doc.StepIn()) {
      WalkXml(doc, depth + 1);
      doc.StepOut();
    }
  }
}

// Whether the first tag past declarations and comments is an end tag: the
// parser takes that for the end of the (absent) parent and refuses the text
// with no element to blame and so no message.
bool EndTagBeforeAnyElement(std::string_view text) {
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (next != '?' && next != '!') return next == '/';
  }
  return false;
}

// Clean: refused with a message (none for an empty text or a leading end
// tag); or a root element whose whole tree can be walked.
void ReplayXml(const Bytes& input, bool* accepted) {
  CXmlDocument doc;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  bool parsed = false;
  Measured(input.size(), [&] { parsed = doc.ParseText(text); });
  *accepted = parsed;
  if (!parsed) {
    EXPECT_TRUE(text.empty() || !doc.GetErrorText().empty() || EndTagBeforeAnyElement(text));
    EXPECT_FALSE(doc.HasRootElement());
    return;
  }
  EXPECT_EQ(doc.GetDocText(), text);
  WalkXml(doc, 0);
}

// Clean: refused with no bytes, agreeing with the validity test; or valid
// Base64 of exactly the bytes decoded.
void ReplayBase64(const Bytes& input, bool* accepted) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  Bytes bytes{1, 2, 3};
  bool decoded = false;
  Measured(input.size(), [&] { decoded = Base64DecodeChecked(text, bytes); });
  *accepted = decoded;
  EXPECT_EQ(decoded, IsValidBase64(text));
  if (!decoded) {
    EXPECT_TRUE(bytes.empty());
    return;
  }
  EXPECT_EQ(Base64EncodedSize(bytes.size()), text.size());
  EXPECT_EQ(bytes.size(), Base64DecodedSize(text.data(), text.size()));
}

// The lenient coder takes any text: clean is the size it promises.
void ReplayBase64Coder(const Bytes& input, bool* accepted) {
  CBase64Coder coder;
  std::unique_ptr<uint8_t[]> bytes;
  size_t count = 0;
  int result = 0;
  Measured(input.size(), [&] { result = coder.Decode(reinterpret_cast<const char*>(input.data()), input.size(), bytes, count); });
  *accepted = result == 1;
  ASSERT_EQ(result, 1);
  EXPECT_EQ(count, Base64DecodedSize(reinterpret_cast<const char*>(input.data()), input.size()));
  EXPECT_NE(bytes, nullptr);
}

// Clean: 0 with no output file, or 1 with the output in place.
void ReplayUnzip(const Bytes& input, bool* accepted) {
  std::string folder = (fs::temp_directory_path() / "vexel-replay-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const fs::path zip = fs::path(folder) / "input.zip";
  const fs::path out = fs::path(folder) / "output";
  std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
  int result = 0;
  Measured(input.size(), [&] { result = UnzipFirstFile(zip.string(), out.string()); });
  *accepted = result == 1;
  EXPECT_EQ(fs::exists(out), result == 1);
  fs::remove_all(folder);
}

// Clean: no tree and an error text (none for an empty text); or a tree that
// evaluates over a small table.
void ReplayFormula(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  CStandInTable table(3, 3);
  table.Set(0, 0, "1");
  CExpression expression(nullptr, nullptr, &table);
  const std::string text(input.begin(), input.end());
  int stop = 0;
  Measured(input.size(), [&] { stop = expression.Compile(text); });
  *accepted = stop == -1;
  if (stop != -1) {
    EXPECT_EQ(expression.GetTree(), nullptr);
    EXPECT_TRUE(text.empty() || text[0] == '\0' || !expression.GetErrorText().empty());
    return;
  }
  FormulaValue value;
  EXPECT_GE(expression.EvaluateTree(value), 0);
}

// The JPEG decoder takes memory for the pixels only once the scan data could
// hold 2 bits for every block: at most 4 blocks of 64 pixels, 4 bytes each,
// per input byte; its Huffman tables take 1 MB whatever the input.
constexpr size_t kJpegPixelBytesPerInputByte = 4 * 64 * 4;

// Clean: a code with no image held; or a 32-bit BMP file of the image's size
// that a stored bitmap draws.
void ReplayJpeg(const Bytes& input, bool* accepted) {
  CJpegImage jpeg;
  int result = 0;
  MeasuredWithin(kJpegPixelBytesPerInputByte * input.size() + (16u << 20),
                 [&] { result = jpeg.DecodeMemory(input.data(), input.size()); });
  *accepted = result == 0;
  if (result != 0) {
    EXPECT_FALSE(jpeg.HasImage());
    EXPECT_NE(result, 1);
    return;
  }
  const CSize size = jpeg.GetSize();
  ASSERT_EQ(jpeg.FileImage().size(), 58 + size_t(size.cx) * size_t(size.cy) * 4);
  CDibmap dib;
  ASSERT_TRUE(dib.SetFileImage(jpeg.TakeFileImage()));
  EXPECT_NE(dib.Decoded(), nullptr);
}

// Clean: every byte kept and stored again as it was; drawn only when the
// BMP reader takes it, and then at its size.
void ReplayDibmap(const Bytes& input, bool* accepted) {
  CDibmap dib;
  CRecordingDC dc;
  Measured(input.size(), [&] {
    dib.SetFileImage(input);
    dib.DrawStretched(dc, 0, 0, 16, 16);
    // The colour table is read from the raw header, drawable or not.
    EXPECT_LE(dib.GetPalette().size(), 256u + input.size() / 3);
  });
  *accepted = dib.Decoded() != nullptr;
  EXPECT_EQ(dc.Calls().empty(), !*accepted);
  if (*accepted) {
    EXPECT_EQ(dib.Decoded()->Width(), dib.GetWidth());
    EXPECT_EQ(dib.Decoded()->Height(), dib.GetHeight());
  }
  CArchive out(CArchive::store);
  dib.Serialize(out);
  const Bytes stored = out.TakeBytes();
  ASSERT_EQ(stored.size(), input.size() + 4);
  EXPECT_TRUE(std::equal(input.begin(), input.end(), stored.begin() + 4));
}

// Clean: a typed archive error; or an object that stores, reads back and
// stores the same bytes again.
void ReplayObjectRecord(const Bytes& input, bool* accepted) {
  std::unique_ptr<CObject> obj;
  bool thrown = false;
  Measured(input.size(), [&] {
    try {
      CArchive in(input);
      obj = in.ReadOwnedObject(CObject::GetThisClass());
    } catch (const CArchiveException&) {
      thrown = true;
    }
  });
  if (thrown || !obj) return;
  *accepted = true;
  CArchive out(CArchive::store);
  out.WriteObject(obj.get());
  const Bytes stored = out.TakeBytes();
  CArchive in(stored);
  const std::unique_ptr<CObject> again = in.ReadOwnedObject(CObject::GetThisClass());
  ASSERT_NE(again, nullptr);
  CArchive out2(CArchive::store);
  out2.WriteObject(again.get());
  EXPECT_EQ(out2.TakeBytes(), stored);
}

// Clean: a malformed command is refused by the check and runs nothing; what
// runs asks the desktop only for web and mail addresses and the frame only
// for documents, whatever the user answers.
void ReplayAutoCommand(const Bytes& input, bool* accepted) {
  const std::string text(input.begin(), input.end());
  CAutoCommandHarness harness([](const std::string& url) { EXPECT_TRUE(IsDesktopSafeAddress(url)) << url; },
                              [](const std::string& path) { EXPECT_TRUE(IsDocumentPath(path)) << path; });
  Measured(input.size(), [&] {
    *accepted = RunAutoCommand(&harness, text, 1) == 1;
    RunAutoCommand(&harness, text, 0);
    for (const std::string& command : SplitAutoCommands(text)) RunAutoCommand(&harness, command, 0);
  });
}

// Clean: refused, or taken and stored again as a record of the newest version.
void ReplayUnitProperties(const Bytes& input, bool* accepted) {
  CUnitProperties properties;
  Measured(input.size(), [&] { *accepted = properties.LoadFromBlob(input); });
  if (*accepted) {
    EXPECT_EQ(properties.SaveToBytes().size(), CUnitProperties::kRecordBytes);
  }
}

// Whether a reader may take a malformed input as good: the lenient Base64
// coder decodes whatever it is given.
// The storage is accepted when it is a compound file; its presentation, and
// the bytes read as a presentation alone, are drawn whatever they hold.
void ReplayOleItem(const Bytes& input, bool* accepted) {
  CRecordingDC dc;
  Measured(input.size(), [&] {
    COleItem item;
    *accepted = item.SetStorage(input);
    item.Draw(dc, CRect(0, 0, 16, 16));
    COlePresentation::Parse(input).Draw(dc, CRect(0, 0, 16, 16));
  });
}

// A user menu file is read line by line and never refused: what the reader
// does not know it passes over.
void ReplayUserMenu(const Bytes& input, bool* accepted) {
  Measured(input.size(), [&] { *accepted = CTableView::ReadUserMenu(input) != nullptr; });
}

// Any bytes read as RTF into a new document: what was read stays, and the
// document stores and opens again.
void ReplayRtf(const Bytes& input, bool* accepted) {
  SNewDocumentView fresh;
  CVexelData& doc = fresh.doc;
  CViewServices& view = fresh.view;
  Measured(input.size(), [&] {
    CBufferFile file;
    file.OpenBytes(input);
    CRtfReader reader;
    ASSERT_TRUE(reader.Init(&file, &view));
    *accepted = reader.Parse() == kRtfOk;
  });
  const Bytes stored = StoreDocument(doc);
  CVexelData again;
  CArchive in(stored);
  EXPECT_NE(again.Serialize(in, "", false), 0);
}

// Any bytes as a record, a table text and a report layout in turn on a new
// document: the document stores and opens again.
void ReplayXmlRecordReport(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  SNewDocumentView fresh;
  CVexelData& doc = fresh.doc;
  CViewServices& view = fresh.view;
  const std::string text(input.begin(), input.end());
  Measured(input.size(), [&] {
    const bool record = ApplyRecordXml(view, text, [](const std::string&) { return false; });
    const bool table = ImportTableXml(view, text);
    *accepted = ImportReportXml(view, text) || record || table;
  });
  FormulaNamedValues().clear();
  const Bytes stored = StoreDocument(doc);
  CVexelData again;
  CArchive in(stored);
  EXPECT_NE(again.Serialize(in, "", false), 0);
}

// A whole document as XML into a new document, which stores and reads back
// with the password the text gave it.
void ReplayXmlDocument(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  SNewDocumentView fresh;
  const std::string text(input.begin(), input.end());
  Measured(input.size(), [&] { *accepted = ImportXml(fresh.view, text) == 1; });
  const Bytes stored = StoreDocument(fresh.doc);
  CVexelData again;
  CArchive in(stored);
  EXPECT_NE(again.Serialize(in, fresh.doc.GetFilePassword(), false), 0);
}

// Packed text as a selection onto a new page and as a packed document: a
// refused selection leaves the page empty, and a document opens only from
// the file the archive's first entry became.
void ReplayPackedText(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  SNewDocumentView fresh;
  const std::string text(input.begin(), input.end());
  bool inserted = false;
  bool opened = false;
  Measured(input.size(), [&] {
    inserted = InsertPackedObjects(fresh.view, text, false, 0, 0);
    opened = OpenPackedDocument(text, [](const std::string& path) {
      CVexelData document;
      try {
        const Bytes bytes = ReadFileBytes(path);
        CArchive ar(bytes);
        return document.Serialize(ar, "", false) != 0;
      } catch (const std::exception&) {
        return false;
      }
    });
  });
  *accepted = inserted || opened;
  if (!inserted) {
    EXPECT_TRUE(fresh.doc.GetWorkForm(0)->GetPage(0)->Objects().empty());
  }
}

// Text pasted into a 20 x 20 grid, which keeps its size, and loaded as the
// grid's file: refused (with its message) only when it would make far more
// cells than it holds text.
void ReplayGridText(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  std::string folder = (fs::temp_directory_path() / "vexel-replay-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const fs::path file = fs::path(folder) / "grid.csv";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
  Measured(input.size(), [&] {
    CVexelGridCtrl pasted(20, 20, 1, 1);
    CDataSource text;
    text.CacheData(CF_TEXT, std::string(input.begin(), input.end()));
    EXPECT_TRUE(pasted.PasteTextToGrid(CCellID(1, 1), text));
    EXPECT_EQ(pasted.GetRowCount(), 20);
    EXPECT_EQ(pasted.GetColumnCount(), 20);
    CVexelGridCtrl loaded;
    *accepted = loaded.Load(file.string());
  });
  fs::remove_all(folder);
}

// Any bytes as remote names, record keys and replies: the names stay in
// their folder and the conditions say only what they are given.
void ReplayRemoteNames(const Bytes& input, bool* accepted) {
  Measured(input.size(), [&] {
    *accepted = RemoteNamesHold(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  });
  EXPECT_TRUE(*accepted);
}

// Any bytes as a work sheet's database file: shown, saved, opened by the
// editor and searched, and the sheet stays whole.
void ReplaySheetDatabase(const Bytes& input, bool* accepted) {
  CCancellingUiRunner ui;
  CScopedConfigFolder folder;
  SNewDocumentView fresh;
  Measured(input.size(), [&] { *accepted = RunSheetDatabase(fresh.view, folder.Path(), input); });
  EXPECT_EQ(fresh.doc.GetWorkForm(0)->GetPageCount(), 1);
}

enum class Takes { OnlyWellFormed, AnyInput };

struct SReader {
  const char* name;
  void (*replay)(const Bytes& input, bool* accepted);
  Takes takes;
  std::vector<const char*> olderFolders;  // hand-made bad fixtures of the reader's own tests
};

const SReader kReaders[] = {
    {"document", &ReplayDocument, Takes::OnlyWellFormed, {"document/damaged"}},
    {"object_clipboard", &ReplayObjectClipboard, Takes::OnlyWellFormed, {}},
    {"format_text", &ReplayFormatText, Takes::OnlyWellFormed, {}},
    {"bmp", &ReplayBmp, Takes::OnlyWellFormed, {"bmp/bad"}},
    {"packed_dib", &ReplayPackedDib, Takes::OnlyWellFormed, {}},
    {"xml", &ReplayXml, Takes::OnlyWellFormed, {"xml/malformed"}},
    {"base64", &ReplayBase64, Takes::OnlyWellFormed, {}},
    {"base64_coder", &ReplayBase64Coder, Takes::AnyInput, {}},
    {"unzip", &ReplayUnzip, Takes::OnlyWellFormed, {}},
    {"formula", &ReplayFormula, Takes::OnlyWellFormed, {}},
    {"wmf", &ReplayWmf, Takes::OnlyWellFormed, {}},
    {"emf", &ReplayEmf, Takes::OnlyWellFormed, {}},
    {"jpeg", &ReplayJpeg, Takes::OnlyWellFormed, {}},
    {"dibmap", &ReplayDibmap, Takes::OnlyWellFormed, {"bmp/bad"}},
    {"object_record", &ReplayObjectRecord, Takes::OnlyWellFormed, {}},
    {"ole_item", &ReplayOleItem, Takes::OnlyWellFormed, {}},
    {"auto_command", &ReplayAutoCommand, Takes::OnlyWellFormed, {}},
    {"user_menu", &ReplayUserMenu, Takes::AnyInput, {}},
    {"unit_properties", &ReplayUnitProperties, Takes::OnlyWellFormed, {}},
    {"rtf", &ReplayRtf, Takes::AnyInput, {}},
    {"xml_record_report", &ReplayXmlRecordReport, Takes::AnyInput, {"xml/malformed"}},
    {"grid_text", &ReplayGridText, Takes::AnyInput, {}},
    {"remote_names", &ReplayRemoteNames, Takes::AnyInput, {}},
    {"sheet_database", &ReplaySheetDatabase, Takes::OnlyWellFormed, {}},
    {"xml_document", &ReplayXmlDocument, Takes::AnyInput, {"xml/malformed"}},
    {"packed_text", &ReplayPackedText, Takes::AnyInput, {}},
};

void PrintTo(const SReader& reader, std::ostream* os) { *os << reader.name; }

const fs::path kFixtures = VEXEL_FIXTURES;

Bytes ReadInput(const fs::path& path) {
  if (path.extension() == ".hex") return LoadHexFixture(path.lexically_relative(kFixtures).string());
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What the fuzzers keep is named by libFuzzer for the kind of fault; an input
// may be well formed once its fault is mended. Every other input is hand-made
// to be malformed.
bool IsHandMade(const fs::path& input) {
  const std::string name = input.filename().string();
  for (const char* kind : {"crash-", "leak-", "oom-", "timeout-", "slow-unit-"}) {
    if (name.starts_with(kind)) return false;
  }
  return true;
}

std::vector<fs::path> InputsIn(const fs::path& folder) {
  std::vector<fs::path> inputs;
  if (!fs::is_directory(folder)) return inputs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

class MalformedInputReplay : public testing::TestWithParam<SReader> {};

TEST_P(MalformedInputReplay, EveryKeptInputFailsCleanlyWithinItsMemoryBound) {
  const SReader& reader = GetParam();
  const fs::path own = kFixtures / "malformed" / reader.name;
  // A reader without malformed cases would pass here without reading anything.
  ASSERT_FALSE(InputsIn(own).empty()) << own.string() << " holds no malformed input";
  std::vector<fs::path> folders{own};
  for (const char* older : reader.olderFolders) folders.push_back(kFixtures / older);
  for (const fs::path& folder : folders) {
    for (const fs::path& input : InputsIn(folder)) {
      SCOPED_TRACE(input.string());
      bool accepted = false;
      reader.replay(ReadInput(input), &accepted);
      if (reader.takes == Takes::OnlyWellFormed && IsHandMade(input)) {
        EXPECT_FALSE(accepted) << "a malformed input was read as good";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, MalformedInputReplay, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<SReader>& info) { return std::string(info.param.name); });

// Every reader that is fuzzed (fuzz/fuzz_<reader>.cpp) is replayed here too.
TEST(MalformedInputReplayReaders, CoverEveryFuzzTarget) {
  std::vector<std::string> targets;
  for (const auto& entry : fs::directory_iterator(VEXEL_FUZZ_TARGETS)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("fuzz_") && name.ends_with(".cpp")) targets.push_back(name.substr(5, name.size() - 9));
  }
  EXPECT_FALSE(targets.empty());
  for (const std::string& target : targets) {
    EXPECT_TRUE(std::any_of(std::begin(kReaders), std::end(kReaders),
                            [&](const SReader& reader) { return target == reader.name; }))
        << "fuzz target " << target << " has no replay";
  }
}

}  // namespace

// The memory bound above means nothing unless the measurement sees a block.
TEST(AllocationPeak, SeesABlockAllocatedAndFreedInside) {
  if (!CAllocationPeak::IsAvailable()) GTEST_SKIP() << "needs the address sanitizer";
  const CAllocationPeak peak;
  {
    std::vector<uint8_t> block(20u << 20);
    block[block.size() - 1] = 1;
  }
  EXPECT_GE(peak.Peak(), size_t(20u << 20));
}
