#pragma once
// The object layer of a PDF file: numbered objects written one after another
// as they are made, streams deflated, and the cross-reference table at the
// end. Numbers are formatted here rather than by printf, which a page's
// thousands of glyph positions would otherwise spend most of their time in.

#include <zlib.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CPdfFile {
 public:
  CPdfFile();
  ~CPdfFile();
  CPdfFile(const CPdfFile&) = delete;
  CPdfFile& operator=(const CPdfFile&) = delete;

  // The file (native name) is created; false when it cannot be.
  bool Open(const std::string& fileName);
  bool IsOpen() const { return m_file != nullptr; }
  // A number for an object written later.
  int Reserve();
  // An object of dictionary entries (without the brackets), written now.
  void Dictionary(int id, std::string_view entries);
  // A stream object: its dictionary's entries and its bytes, deflated unless
  // they are deflated already (then the entries name the filter).
  void Stream(int id, std::string_view entries, std::string_view data, bool deflate = true);
  // Cross references and trailer; false when any write failed.
  bool Close(int catalogId, int infoId);

 private:
  void Write(std::string_view bytes);
  void BeginObject(int id);

  FILE* m_file = nullptr;
  long m_written = 0;
  bool m_failed = false;
  std::vector<long> m_offsets;  // by object number - 1; -1 until written
  z_stream m_zip{};
  bool m_zipReady = false;
  std::string m_deflated;
  std::string m_header;
};

// Appends v with at most `decimals` decimals, without trailing zeros.
void AppendPdfNumber(std::string& out, double v, int decimals = 2);
void AppendPdfInt(std::string& out, long v);
// Four hexadecimal digits, as a two-byte code in a hexadecimal string.
void AppendPdfHex4(std::string& out, unsigned v);
// A text string: UTF-16 big-endian with its mark, in hexadecimal.
std::string PdfTextString(std::u16string_view text);
