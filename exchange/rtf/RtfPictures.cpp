// The reader's pictures, embedded objects and shapes: "\pict" groups built
// in memory into metafile pictures and bitmaps, "\object" groups into
// embedded objects (or the picture of their result), and "\shp" groups that
// place a picture at their rectangle on the page.

#include <algorithm>
#include <cstring>
#include <new>

#include "exchange/rtf/RtfReader.h"
#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "graphics/MetaFile.h"
#include "graphics/OleItem.h"
#include "graphics/OleObj.h"
#include "graphics/WMFFrame.h"
#include "model/ViewServices.h"
#include "platform/ByteReader.h"
#include "platform/CompoundFile.h"
#include "platform/Dib.h"
#include "platform/JpegCodes.h"
#include "platform/JpegImage.h"
#include "platform/PackedDib.h"
#include "platform/PngImage.h"
#include "table/TableFrame.h"
#include "text/TextObj.h"
#include "text/TextRow.h"

namespace {

// As a mapping, this value keeps MakePicture off the metafile branch unless the picture is an
// enhanced metafile. A metafile word without a number stores it too.
constexpr int kNoMapping = 255;
constexpr int kDefaultDpi = 96;
// Size of the old core bitmap header. It is also the least length DibOfPackedBitmap accepts, so
// reading the header's size field there stays in range.
constexpr size_t kCoreHeaderSize = 12;
constexpr uint32_t kOleEmbedded = 2;
constexpr uint8_t kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr char kNativeStream[] = "\x01Ole10Native";
constexpr char kCompObjStream[] = "\x01" "CompObj";

// Gives -1 for a character that is no hex digit, which lets AppendHex pass over the spaces and
// line breaks between digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Sizes stay within what a page can show.
int PageLength(int64_t tenths) { return int(std::clamp<int64_t>(tenths, 1, CTableFrame::kFarEdge)); }

// An inch is 1440 twips or 254 tenths of a millimetre, so 720 twips give 127. The product is
// formed in 64 bits and cannot overflow for an int argument. The clamp keeps both signs because a
// shape may lie left of or above its origin.
int TwipsToTenths(int64_t twips) { return int(std::clamp<int64_t>(twips * 254 / 1440, -CTableFrame::kFarEdge, CTableFrame::kFarEdge)); }

// Does not check the range: the caller must know that four bytes stand at that offset. They are
// copied in the host's byte order, and the copy makes alignment irrelevant.
uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// The bitmap of a BMP file image; null when the bitmap class does not take it.
std::unique_ptr<CDibmap> DibmapOfFileImage(std::vector<uint8_t> fileImage) {
  auto bitmap = std::make_unique<CDibmap>();
  // Asking for the decoded bitmap at once makes pixels that cannot be decoded a null here, so
  // callers have one test for every kind of failure.
  if (!bitmap->SetFileImage(std::move(fileImage)) || bitmap->Decoded() == nullptr) return nullptr;
  return bitmap;
}

// A packed bitmap of one plane and at most 256 colours, as the bitmap class
// takes it; null when its header, colours or pixels do not hold together.
std::unique_ptr<CDibmap> DibOfPackedBitmap(std::span<const uint8_t> dib) {
  if (dib.size() < kCoreHeaderSize) return nullptr;
  // The planes field is at offset 8 after the core header's 16-bit sizes and at 12 after the
  // 32-bit sizes of later headers. With a 40-byte header the next check therefore needs 14 bytes
  // before it may read the field.
  const size_t planesAt = Le32(dib, 0) == kCoreHeaderSize ? 8 : 12;
  if (dib.size() < planesAt + 2 || (dib[planesAt] | dib[planesAt + 1] << 8) != 1) return nullptr;
  return DibmapOfFileImage(BmpFileOfPackedDib(dib));
}

// Goes by way of a BMP file image, so that a PNG ends in the same bitmap class as the packed
// bitmaps. Null when the data cannot be read.
std::unique_ptr<CDibmap> DibOfPng(const std::vector<uint8_t>& bytes) {
  CDib dib;
  if (!ReadPng(bytes, dib)) return nullptr;
  return DibmapOfFileImage(dib.WriteBmp());
}

// Decodes from memory and hands the resulting file image on without keeping it. Any result but
// kJpegOk gives null, and the picture is then dropped.
std::unique_ptr<CDibmap> DibOfJpeg(const std::vector<uint8_t>& bytes) {
  CJpegImage jpeg;
  if (jpeg.DecodeMemory(bytes.data(), bytes.size()) != kJpegOk) return nullptr;
  return DibmapOfFileImage(jpeg.TakeFileImage());
}

// A length that counts its terminating zero, then the text.
bool ReadLengthText(CByteReader& in, std::string& text) {
  // A length of 0 is valid and gives an empty text. The text is cut at its first zero byte, so the
  // counted terminator and whatever follows it are not kept.
  uint32_t length = 0;
  std::span<const uint8_t> bytes;
  if (!in.U32(length) || !in.Take(length, bytes)) return false;
  text.assign(bytes.begin(), bytes.end());
  if (const size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return true;
}

// The counterpart of ReadLengthText: "abc" is written as the length 4, the three letters and a
// zero byte. An empty text still takes five bytes, a length of 1 and the zero.
void AppendLengthText(std::vector<uint8_t>& out, const std::string& text) {
  const uint32_t length = uint32_t(text.size() + 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&length);
  out.insert(out.end(), bytes, bytes + 4);
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// The storage an OLE 1 object becomes: its native data when that is a
// compound file already, else one holding the class and the native data.
std::vector<uint8_t> StorageOfOle1(const std::string& className, std::span<const uint8_t> native) {
  // The size is tested first because the comparison reads all eight signature bytes of the native
  // data. Data that is a compound file already is copied unchanged, and the class name is then not
  // used.
  if (native.size() >= sizeof kCompoundSignature && std::equal(std::begin(kCompoundSignature), std::end(kCompoundSignature), native.begin())) {
    return {native.begin(), native.end()};
  }
  // The class object's header: version, byte order, format version, no class id.
  std::vector<uint8_t> compObj = {0x01, 0x00, 0xFE, 0xFF, 0x03, 0x0A, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  // The 16 zero bytes are the empty class id, which brings the header to 28 bytes. The class name
  // then serves as the user type and again as the program id. The four zero bytes between them say
  // that there is no clipboard format.
  compObj.resize(compObj.size() + 16, 0);
  AppendLengthText(compObj, className);
  compObj.insert(compObj.end(), 4, 0);
  AppendLengthText(compObj, className);
  // The stream begins with the length of the native data, not counting these four bytes: 3 bytes
  // of data make a stream of 7.
  std::vector<uint8_t> nativeStream(4);
  const uint32_t size = uint32_t(native.size());
  std::memcpy(nativeStream.data(), &size, 4);
  nativeStream.insert(nativeStream.end(), native.begin(), native.end());
  return CCompoundFile::Write({{kCompObjStream, std::move(compObj)}, {kNativeStream, std::move(nativeStream)}});
}

// The size the writer asked for, in twips and percent, as 0.1 mm; empty when
// it gave none.
CSize GoalSize(int goalWidth, int goalHeight, int scaleX, int scaleY) {
  // Both goals are needed, since one alone gives no rectangle. PageLength returns at least 1, so
  // MakePicture can take a width above 0 as the sign that a goal was given. A goal of 1440 twips
  // at 50 percent becomes 127.
  if (goalWidth <= 0 || goalHeight <= 0) return {};
  return {PageLength(int64_t(goalWidth) * scaleX * 254 / (1440 * 100)), PageLength(int64_t(goalHeight) * scaleY * 254 / (1440 * 100))};
}

}  // namespace

// The half byte is kept by the caller between calls, because a line break or a control word may
// split a byte over two tokens. With "4" at the end of one token and "D" at the start of the next,
// pending holds 4 and then 0x4D is stored. A pending of -1 means no half byte is waiting.
void CRtfReader::AppendHex(std::string_view text, std::vector<uint8_t>& data, int& pending) {
  for (const char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) continue;
    if (pending < 0) {
      pending = digit;
    } else {
      data.push_back(uint8_t(pending << 4 | digit));
      pending = -1;
    }
  }
}

// Reads to the end of the group at the given level and gathers its hex text and binary runs in one
// buffer. Control words on the way go to OnDataKeyword, so the format and size words are known
// once the data is complete. The loop ends when the closing brace takes m_nLevel below the level.
RtfResult CRtfReader::ReadData(int level, std::vector<uint8_t>& data) {
  int pending = -1;
  while (m_nLevel >= level) {
    if (const RtfResult r = ReadToken(); r != kRtfOk) return r;
    if (m_tokenKind == TokenKind::kOpen) {
      // Nested groups (a picture's identifier) hold no data.
      if (const RtfResult r = SkipTo(m_nLevel); r != kRtfOk) return r;
    } else if (IsControl() && Keyword() == RtfKeyword::kBinary) {
      // Has to be tested before the other control words: what follows it is raw bytes, which must
      // not be read as tokens.
      if (const RtfResult r = TakeBinary(&data); r != kRtfOk) return r;
    } else if (IsControl()) {
      OnDataKeyword();
    } else if (IsText() && m_nLevel == level) {
      AppendHex(m_token, data, pending);
    }
  }
  // An odd last digit is the high half of a byte.
  if (pending >= 0) data.push_back(uint8_t(pending << 4));
  return kRtfOk;
}

// Only notes the words in m_picture; nothing is decided until MakePicture has them all, so their
// order does not matter. ReadData also comes here for an object's data, but ReadPicture clears
// m_picture before each picture, so nothing noted there reaches one.
void CRtfReader::OnDataKeyword() {
  SPicture& p = m_picture;
  const int value = m_nParam == kNoValue ? 0 : m_nParam;
  switch (Keyword()) {
    case RtfKeyword::kPictureWidth: p.width = value; break;
    case RtfKeyword::kPictureHeight: p.height = value; break;
    case RtfKeyword::kPictureGoalWidth: p.goalWidth = value; break;
    case RtfKeyword::kPictureGoalHeight: p.goalHeight = value; break;
    // A scale word without a number means full size. The 0 used for the other words would shrink
    // the picture to PageLength's minimum of 1.
    case RtfKeyword::kPictureScaleX: p.scaleX = m_nParam == kNoValue ? 100 : value; break;
    case RtfKeyword::kPictureScaleY: p.scaleY = m_nParam == kNoValue ? 100 : value; break;
    case RtfKeyword::kPictureBits: p.bits = value; break;
    case RtfKeyword::kMetafile: p.mapping = m_nParam == kNoValue ? kNoMapping : value; break;
    case RtfKeyword::kBitmap: p.bitmap = true; break;
    case RtfKeyword::kDeviceIndependent: p.dib = true; break;
    case RtfKeyword::kEnhancedMetafile: p.emf = true; break;
    case RtfKeyword::kPng: p.png = true; break;
    case RtfKeyword::kJpeg: p.jpeg = true; break;
    default: break;
  }
}

// Expects the picture's own word as the current token and m_nLevel at its group. Data that makes
// no picture leaves a null pointer and still returns kRtfOk, so the reader goes on with the rest
// of the document.
RtfResult CRtfReader::ReadPicture(std::unique_ptr<CBasicObj>& picture) {
  m_picture = SPicture();
  std::vector<uint8_t> data;
  if (const RtfResult r = ReadData(m_nLevel, data); r != kRtfOk) return r;
  picture = MakePicture(m_picture, data);
  return kRtfOk;
}

RtfResult CRtfReader::ReadPictureGroup() {
  std::unique_ptr<CBasicObj> picture;
  if (const RtfResult r = ReadPicture(picture); r != kRtfOk) return r;
  PlacePicture(std::move(picture));
  return kRtfOk;
}

std::unique_ptr<CBasicObj> CRtfReader::MakePicture(const SPicture& p, const std::vector<uint8_t>& data) const {
  if (data.empty()) return nullptr;
  // Writers differ in what the picture's own width counts (0.01 mm, pixels
  // at the screen's or at 96 dots an inch), never in the goal's twips.
  const CSize goal = GoalSize(p.goalWidth, p.goalHeight, p.scaleX, p.scaleY);
  // The enhanced metafile word decides alone. A mapping counts only when neither of the bitmap
  // words was seen; otherwise the data goes to the bitmap readers below.
  if (p.emf || (p.mapping != kNoMapping && !p.bitmap && !p.dib)) {
    // 0.01 mm and percent to 0.1 mm.
    const CRect rect = goal.cx > 0 ? CRect(CPoint(0, 0), goal)
                                   : CRect(0, 0, PageLength(int64_t(p.width) * p.scaleX / 1000), PageLength(int64_t(p.height) * p.scaleY / 1000));
    if (!p.emf) return CreateMetaFilePicture(data, rect);
    auto metafile = std::make_unique<CMetaFile>();
    if (!metafile->SetEmfBytes(data)) return nullptr;
    return std::make_unique<CWMFFrame>(rect, nullptr, std::move(metafile));
  }
  // PNG is asked before JPEG, and data marked as neither is taken for a packed bitmap, whose
  // header is then checked.
  std::unique_ptr<CDibmap> bitmap = p.png ? DibOfPng(data) : p.jpeg ? DibOfJpeg(data) : DibOfPackedBitmap(data);
  if (!bitmap) return nullptr;
  // Used only when there is no goal size. The horizontal resolution serves both directions, and 96
  // stands in when there is no view or it reports none. At 96 dots an inch, 96 pixels at 100
  // percent give 254.
  const int dpi = m_pView != nullptr && m_pView->GetResolutionX() > 0 ? m_pView->GetResolutionX() : kDefaultDpi;
  const CRect rect = goal.cx > 0 ? CRect(CPoint(0, 0), goal)
                                 : CRect(0, 0, PageLength(int64_t(bitmap->GetWidth()) * p.scaleX * 254 / dpi / 100),
                                         PageLength(int64_t(bitmap->GetHeight()) * p.scaleY * 254 / dpi / 100));
  return std::make_unique<CImage>(rect, nullptr, std::move(bitmap));
}

// Takes the picture over, and a null one is accepted and ignored. A picture is set at the shape's
// rectangle only if that is known and there is a body text; otherwise it goes to the end of the
// body.
void CRtfReader::PlacePicture(std::unique_ptr<CBasicObj> picture) {
  // Pictures have no place in a table's cells.
  if (!picture || m_table.open) return;
  const CRect& shape = m_shapeRect;
  CTextObj* body = BodyText();
  // The rectangle holds what the shape's words have set so far, so a picture that comes before
  // them still finds it empty and is placed at the body's end.
  if (!m_bInShape || shape.IsRectEmpty() || body == nullptr) {
    PlaceAtBodyEnd(std::move(picture));
    return;
  }
  const CRect text = body->GetRect();
  const int rows = body->GetRowCount();
  // The shape's offsets count from the bottom of the last row but one, since the last row is the
  // one still being filled. With the text's top at 100, that row's bottom at 250 and a shape top
  // of 1440 twips, the picture's top is 100 + 250 + 254 = 604.
  const int base = text.top + (rows > 1 ? body->GetRow(rows - 2)->GetRect().bottom : 0);
  // Replaces the size MakePicture worked out: inside a shape, the shape's rectangle decides.
  picture->SetRectDirect(text.left + TwipsToTenths(shape.left), base + TwipsToTenths(shape.top),
                         text.left + TwipsToTenths(shape.right), base + TwipsToTenths(shape.bottom));
  PlaceFree(std::move(picture));
}

// Clears the rectangle and sets the flag that PlacePicture looks at, then reads the shape's group.
// The loop has no return of its own, so a failed read also passes the lines that put the former
// rectangle and flag back. Without them, later pictures would be placed by this shape.
RtfResult CRtfReader::ReadShape() {
  const int level = m_nLevel;
  const CRect outerRect = m_shapeRect;
  const bool outerShape = m_bInShape;
  m_shapeRect = CRect();
  m_bInShape = true;
  RtfResult r = kRtfOk;
  while (r == kRtfOk && m_nLevel >= level) {
    int nested = -1;
    r = ReadGroupToken(nested);
    if (r != kRtfOk || nested < 0) {
      if (IsControl()) OnShapeKeyword();
    } else if (IsControl() && Keyword() == RtfKeyword::kShapeInstance) {
      r = ReadShapeInstance(nested);
    } else {
      // The shape's text and its result for readers without shapes.
      r = SkipTo(nested);
    }
  }
  m_shapeRect = outerRect;
  m_bInShape = outerShape;
  return r;
}

// Called for the shape's group and for its instance group, as the words may stand in either. The
// values stay in twips until PlacePicture converts them.
void CRtfReader::OnShapeKeyword() {
  const int value = m_nParam == kNoValue ? 0 : m_nParam;
  switch (Keyword()) {
    case RtfKeyword::kShapeLeft: m_shapeRect.left = value; break;
    case RtfKeyword::kShapeTop: m_shapeRect.top = value; break;
    case RtfKeyword::kShapeRight: m_shapeRect.right = value; break;
    case RtfKeyword::kShapeBottom: m_shapeRect.bottom = value; break;
    default: break;
  }
}

// Looks for pictures in the groups directly inside the given one and places each as soon as it is
// read. It also reads the value of a picture property, so it and ReadShapeProperty call each
// other, one group deeper each time.
RtfResult CRtfReader::ReadShapeInstance(int level) {
  while (m_nLevel >= level) {
    int nested = -1;
    if (const RtfResult r = ReadGroupToken(nested); r != kRtfOk) return r;
    if (nested < 0) {
      if (IsControl()) OnShapeKeyword();
      continue;
    }
    const RtfKeyword keyword = IsControl() ? Keyword() : RtfKeyword::kNone;
    RtfResult r = kRtfOk;
    if (keyword == RtfKeyword::kPicture) {
      r = ReadPictureGroup();
    } else if (keyword == RtfKeyword::kShapeProperty) {
      r = ReadShapeProperty(nested);
    } else {
      r = SkipTo(nested);
    }
    if (r != kRtfOk) return r;
  }
  return kRtfOk;
}

// The name is kept from its own group to the value group after it. A value that comes before any
// name finds it empty and is skipped.
RtfResult CRtfReader::ReadShapeProperty(int level) {
  std::string name;
  while (m_nLevel >= level) {
    int nested = -1;
    if (const RtfResult r = ReadGroupToken(nested); r != kRtfOk) return r;
    if (nested < 0) continue;
    const RtfKeyword keyword = IsControl() ? Keyword() : RtfKeyword::kNone;
    RtfResult r = kRtfOk;
    if (keyword == RtfKeyword::kPropertyName) {
      name.clear();
      while (r == kRtfOk && m_nLevel >= nested) {
        r = ReadToken();
        // A name may come in several tokens, so its pieces are joined. Once it has reached
        // kMaxFaceName, further pieces are read but not added.
        if (r == kRtfOk && IsText() && name.size() < kMaxFaceName) name += m_token;
      }
    } else if (keyword == RtfKeyword::kPropertyValue && name == "pib") {
      // Of the properties only the picture counts.
      r = ReadShapeInstance(nested);
    } else {
      r = SkipTo(nested);
    }
    if (r != kRtfOk) return r;
  }
  return kRtfOk;
}

// Collects the size, the data and the result picture, and chooses only after the group has closed,
// since the result may stand after the data. The embedded object is preferred, with the result
// picture as the substitute.
RtfResult CRtfReader::ReadObject() {
  const int level = m_nLevel;
  SObject object;
  std::vector<uint8_t> data;
  std::unique_ptr<CBasicObj> result;
  while (m_nLevel >= level) {
    int nested = -1;
    if (const RtfResult r = ReadGroupToken(nested); r != kRtfOk) return r;
    if (nested < 0 && IsControl()) {
      const int value = m_nParam == kNoValue ? 0 : m_nParam;
      if (Keyword() == RtfKeyword::kObjectWidth) object.width = TwipsToTenths(value);
      if (Keyword() == RtfKeyword::kObjectHeight) object.height = TwipsToTenths(value);
      if (Keyword() == RtfKeyword::kEmbedded) object.embedded = true;
      continue;
    }
    if (nested < 0) continue;
    RtfResult r = kRtfOk;
    if (IsControl() && Keyword() == RtfKeyword::kObjectData) {
      // A second data group replaces the first; joined together, the two would not parse as one
      // object.
      data.clear();
      r = ReadData(nested, data);
    } else if (IsControl() && Keyword() == RtfKeyword::kResult) {
      r = ReadResult(nested, object, result);
    } else {
      r = SkipTo(nested);
    }
    if (r != kRtfOk) return r;
  }
  // Null here covers a linked object, data that breaks off and a missing data group. If there is
  // no result picture either, PlacePicture gets null and nothing is placed.
  if (std::unique_ptr<CBasicObj> ole = MakeOleObject(object, data)) {
    PlaceAtBodyEnd(std::move(ole));
  } else {
    PlacePicture(std::move(result));
  }
  return kRtfOk;
}

// Walks through groups of any depth and keeps the first picture that could be made. Once there is
// one, later picture groups are skipped whole as destinations.
RtfResult CRtfReader::ReadResult(int level, SObject& object, std::unique_ptr<CBasicObj>& picture) {
  while (m_nLevel >= level) {
    int nested = -1;
    if (const RtfResult r = ReadGroupToken(nested); r != kRtfOk) return r;
    if (nested < 0 || !IsControl()) continue;
    RtfResult r = kRtfOk;
    if (Keyword() == RtfKeyword::kPicture && !picture) {
      r = ReadPicture(picture);
      // Hundredths of a millimetre become tenths, so 2540 gives 254, and this replaces the size
      // from the object's own words. It applies even when the data made no picture, because
      // m_picture still holds the words.
      if (m_picture.width > 0 && m_picture.height > 0) {
        object.width = m_picture.width / 10;
        object.height = m_picture.height / 10;
      }
    } else if (m_keyword.kind == RtfKeywordKind::kDestination && Keyword() != RtfKeyword::kShapePicture) {
      r = SkipTo(nested);
    }
    // Other groups are looked into: the picture may stand deeper.
    if (r != kRtfOk) return r;
  }
  return kRtfOk;
}

// The data is an OLE 1 stream: version, format, class name, topic, item, then the native data
// after its length. The calls in the condition must keep this order, since each reads on from
// where the last one stopped. The version is read only to get past it.
std::unique_ptr<CBasicObj> CRtfReader::MakeOleObject(const SObject& object, const std::vector<uint8_t>& data) const {
  CByteReader in(data);
  uint32_t version = 0, format = 0, nativeSize = 0;
  std::string className, topic, item;
  std::span<const uint8_t> native;
  if (!in.U32(version) || !in.U32(format) || format != kOleEmbedded || !ReadLengthText(in, className) ||
      !ReadLengthText(in, topic) || !ReadLengthText(in, item) || !in.U32(nativeSize) || !in.Take(nativeSize, native) || className.empty()) {
    return nullptr;
  }
  std::vector<uint8_t> storage = StorageOfOle1(className, native);
  if (storage.empty()) return nullptr;
  CVexelData* document = m_pView != nullptr ? m_pView->GetDocData() : nullptr;
  // PageLength raises a width or height of 0 to 1, so an object without a size still gets a
  // rectangle.
  auto ole = std::make_unique<COleObj>(document, CRect(0, 0, PageLength(object.width), PageLength(object.height)));
  // The item points back to its object. Being declared later, it is destroyed first if the storage
  // is refused, so the object outlives it on that path as well.
  auto clientItem = std::make_unique<COleItem>(ole.get());
  if (!clientItem->SetStorage(std::move(storage))) return nullptr;
  ole->SetItem(std::move(clientItem));
  return ole;
}
