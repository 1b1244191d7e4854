/*
 * Writes the objects of a PDF file in sequence and remembers where each one starts. The order is
 * Open, then Reserve for a number before the Dictionary or Stream that uses it, then Close, which
 * turns the noted offsets into the cross-reference table. Offsets come from counting the bytes in
 * Write, so all output has to pass through it. A failed write is only noted in m_failed, and Close
 * reports it.
 */
#include "platform/qt/PdfFile_p.h"

#include <cmath>

namespace {

// Pages are small and their text is mostly glyph numbers: the fastest level
// gives nearly the size of the default one in a fraction of its time.
constexpr int kDeflateLevel = 1;

}  // namespace

void AppendPdfInt(std::string& out, long v) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  const bool negative = v < 0;
  // Negated as unsigned, because the lowest long has no positive counterpart. The digits are then
  // filled in from the buffer's end, and the do loop gives 0 its one digit.
  unsigned long u = negative ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    *--p = char('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (negative) *--p = '-';
  out.append(p, size_t(end - p));
}

// Works on a scaled integer: 12.5 with two decimals becomes 1250, split into 12 and 50; the
// trailing zero goes and "12.5" is left.
void AppendPdfNumber(std::string& out, double v, int decimals) {
  static constexpr long kScale[] = {1, 10, 100, 1000, 10000, 100000};
  decimals = decimals < 0 ? 0 : decimals > 5 ? 5 : decimals;
  // Infinity and NaN have no form in PDF, and huge values could overflow the scaled integer.
  if (!std::isfinite(v) || std::fabs(v) > 1e12) v = 0;
  long scaled = std::lround(v * double(kScale[decimals]));
  // The sign is written apart, since -0.5 has the whole part 0 and would lose it. A value that
  // rounds to 0 gets no sign.
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  AppendPdfInt(out, scaled / kScale[decimals]);
  long fraction = scaled % kScale[decimals];
  if (fraction == 0) return;
  int digits = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  char buf[8];
  // Filled from the right so that leading zeros stay: 0.05 has fraction 5 and two digits, giving
  // "05".
  for (int i = digits - 1; i >= 0; --i) {
    buf[i] = char('0' + fraction % 10);
    fraction /= 10;
  }
  out.append(buf, size_t(digits));
}

void AppendPdfHex4(std::string& out, unsigned v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const char hex[4] = {kDigits[(v >> 12) & 15], kDigits[(v >> 8) & 15], kDigits[(v >> 4) & 15], kDigits[v & 15]};
  out.append(hex, 4);
}

// Surrogate pairs pass through as two units. "A" gives <FEFF0041>.
std::string PdfTextString(std::u16string_view text) {
  std::string out = "<FEFF";
  for (char16_t c : text) AppendPdfHex4(out, c);
  out += '>';
  return out;
}

CPdfFile::CPdfFile() = default;

CPdfFile::~CPdfFile() {
  if (m_zipReady) deflateEnd(&m_zip);
  if (m_file != nullptr) std::fclose(m_file);
}

bool CPdfFile::Open(const std::string& fileName) {
  m_file = std::fopen(fileName.c_str(), "wb");
  if (m_file == nullptr) return false;
  // Failure here does not fail Open; the streams are then written uncompressed.
  m_zipReady = deflateInit(&m_zip, kDeflateLevel) == Z_OK;
  // The comment's bytes above 127 tell transfer programs the file is binary.
  Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  return true;
}

void CPdfFile::Write(std::string_view bytes) {
  if (m_file == nullptr || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
  m_written += long(bytes.size());
}

int CPdfFile::Reserve() {
  m_offsets.push_back(-1);
  // Numbers start at 1, as object 0 is reserved by the format.
  return int(m_offsets.size());
}

void CPdfFile::BeginObject(int id) {
  // Taken before the header is written, because the table must point at the object's number.
  if (id >= 1 && size_t(id) <= m_offsets.size()) m_offsets[size_t(id) - 1] = m_written;
  m_header.clear();
  AppendPdfInt(m_header, id);
  m_header += " 0 obj\n";
  Write(m_header);
}

void CPdfFile::Dictionary(int id, std::string_view entries) {
  BeginObject(id);
  Write("<<");
  Write(entries);
  Write(">>\nendobj\n");
}

void CPdfFile::Stream(int id, std::string_view entries, std::string_view data, bool deflate) {
  std::string_view body = data;
  bool deflated = false;
  if (deflate && m_zipReady && !data.empty()) {
    // deflateBound gives room for the worst case, so a single call with Z_FINISH can complete the
    // stream.
    m_deflated.resize(deflateBound(&m_zip, uLong(data.size())));
    m_zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    m_zip.avail_in = uInt(data.size());
    m_zip.next_out = reinterpret_cast<Bytef*>(m_deflated.data());
    m_zip.avail_out = uInt(m_deflated.size());
    const int result = ::deflate(&m_zip, Z_FINISH);
    const size_t size = m_deflated.size() - m_zip.avail_out;
    // Readies the one compressor for the next stream whatever the result. If compression did not
    // finish, the plain bytes go out without a filter entry.
    deflateReset(&m_zip);
    if (result == Z_STREAM_END) {
      body = std::string_view(m_deflated.data(), size);
      deflated = true;
    }
  }
  BeginObject(id);
  m_header.assign("<<");
  m_header.append(entries);
  if (deflated) m_header += "/Filter/FlateDecode";
  m_header += "/Length ";
  AppendPdfInt(m_header, long(body.size()));
  m_header += ">>\nstream\n";
  Write(m_header);
  Write(body);
  Write("\nendstream\nendobj\n");
}

bool CPdfFile::Close(int catalogId, int infoId) {
  if (m_file == nullptr) return false;
  const long xref = m_written;
  std::string table = "xref\n0 ";
  // One more than the objects, for entry 0, the head of the free list.
  AppendPdfInt(table, long(m_offsets.size()) + 1);
  table += "\n0000000000 65535 f \n";
  for (long offset : m_offsets) {
    if (offset < 0) {
      m_failed = true;  // a reserved object never written
      offset = 0;
    }
    // Each entry must be exactly 20 bytes, as readers find them by multiplication. Offset 1234
    // fills the digits from the right to 0000001234.
    char entry[] = "0000000000 00000 n \n";
    for (int i = 9; i >= 0 && offset > 0; --i, offset /= 10) entry[i] = char('0' + offset % 10);
    table.append(entry, 20);
  }
  table += "trailer\n<</Size ";
  AppendPdfInt(table, long(m_offsets.size()) + 1);
  table += "/Root ";
  AppendPdfInt(table, catalogId);
  table += " 0 R/Info ";
  AppendPdfInt(table, infoId);
  table += " 0 R>>\nstartxref\n";
  AppendPdfInt(table, xref);
  table += "\n%%EOF\n";
  Write(table);
  // Closing flushes the buffered bytes, so a full disk may show only here.
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  return closed && !m_failed;
}
