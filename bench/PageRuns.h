#pragma once
// The content of the painting benchmarks: 2,000 runs of mixed GB2312 and
// Latin text on an A4 page at 96 dpi (794 x 1123 pixels), with the per-byte
// advances the text engine would compute from its width tables.

#include <string>
#include <vector>

#include "platform/Gb2312.h"
#include "platform/ImageDC.h"

namespace bench_page {

constexpr int kRuns = 2000;
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;

struct Run {
  std::string gb;
  std::string utf8;
  bool latin;
  int x, y;
  std::vector<int> dx;
};

inline const char* const kChinese[] = {"检查所见：", "双肺纹理清晰", "未见明显异常密度影", "纵隔居中", "肝脏形态大小正常",
                                "胆囊未见增大", "诊断意见", "左肾小结石", "脾脏密度均匀", "建议复查"};
inline const char* const kLatin[] = {"CT 12.5 mm", "HU 45", "Series 3", "Slice 1/120", "WL 40 WW 400", "kV 120 mAs 250"};

inline LOGFONT Face(bool latin) {
  LOGFONT lf;
  lf.lfHeight = -16;
  lf.lfCharSet = latin ? ANSI_CHARSET : GB2312_CHARSET;
  lf.lfFaceName = latin ? "Times New Roman" : Utf8ToGb2312("宋体");
  return lf;
}

// Runs with the advances the text engine would compute from its width tables.
inline std::vector<Run> MakeRuns() {
  std::vector<Run> runs;
  CImageDC measure(1, 1);
  for (int i = 0; i < kRuns; ++i) {
    bool latin = i % 3 == 2;
    Run r;
    r.latin = latin;
    std::string utf8 = latin ? kLatin[i % 6] : kChinese[i % 10];
    r.gb = Utf8ToGb2312(utf8);
    r.utf8 = utf8;
    r.x = (i % 8) * 98;
    r.y = (i / 8) * 4 % (kPageHeight - 20);
    measure.SelectObject(CFont(Face(latin)));
    for (size_t b = 0; b < r.gb.size();) {
      bool dbcs = IsLeadByte(static_cast<unsigned char>(r.gb[b])) && b + 1 < r.gb.size();
      CSize ext = measure.GetTextExtent(r.gb.data() + b, dbcs ? 2 : 1);
      if (dbcs) {
        r.dx.push_back(ext.cx / 2);
        r.dx.push_back(ext.cx - ext.cx / 2);
        b += 2;
      } else {
        r.dx.push_back(ext.cx);
        ++b;
      }
    }
    runs.push_back(std::move(r));
  }
  return runs;
}

inline const std::vector<Run>& Runs() {
  static const std::vector<Run> runs = MakeRuns();
  return runs;
}

}  // namespace bench_page
