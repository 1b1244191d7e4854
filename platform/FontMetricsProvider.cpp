/*
 * Keeps the process's one metrics provider and a cache of what it measured. GetFontMeasures looks
 * first at the entry used last, then in the map, and asks the provider only when both miss. A
 * provider must be installed before the first miss, or the process aborts.
 */
#include "platform/FontMetricsProvider.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/FontFaces_p.h"

namespace {

struct Key {
  LOGFONT lf;
  int dpi;
  bool operator==(const Key& o) const { return dpi == o.dpi && lf == o.lf; }
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.lf.lfFaceName);
    // Italic and character set share one value: italic 1 with character set 134 gives 1 + 134 *
    // 256 = 34305.
    for (size_t v : {size_t(k.lf.lfHeight), size_t(k.lf.lfWidth), size_t(k.lf.lfWeight), size_t(k.dpi),
                     size_t(k.lf.lfItalic) | size_t(k.lf.lfCharSet) << 8})
      h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }
};

struct Registry {
  std::unique_ptr<CFontMetricsProvider> provider;
  std::unordered_map<Key, std::unique_ptr<CFontMeasures>, KeyHash> cache;
  // Both point into the cache, so clearing it leaves them invalid until they are set again.
  const Key* lastKey = nullptr;
  const CFontMeasures* last = nullptr;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

void SetFontMetricsProvider(std::unique_ptr<CFontMetricsProvider> provider) {
  Registry& r = Reg();
  // The old provider's measures must not answer for the new one.
  r.cache.clear();
  r.lastKey = nullptr;
  r.last = nullptr;
  r.provider = provider ? std::move(provider) : CreateQtFontMetricsProvider();
}

CFontMetricsProvider& GetFontMetricsProvider() {
  Registry& r = Reg();
  if (!r.provider) {
    std::fputs("vexel: text measured before the platform was composed\n", stderr);
    std::abort();
  }
  return *r.provider;
}

const CFontMeasures& GetFontMeasures(const LOGFONT& lfIn, int dpi) {
  Registry& r = Reg();
  Key key{lfIn, dpi};
  // Records differing only in these fields share one entry, and the provider sees them as zero.
  key.lf.lfEscapement = key.lf.lfOrientation = 0;
  key.lf.lfUnderline = key.lf.lfStrikeOut = 0;
  if (r.lastKey != nullptr && *r.lastKey == key) return *r.last;
  auto it = r.cache.find(key);
  if (it == r.cache.end()) {
    CFontMetricsProvider& p = GetFontMetricsProvider();
    auto m = std::make_unique<CFontMeasures>();
    p.GetCharWidths(key.lf, dpi, m->widths);
    m->doubleByteWidth = p.GetDoubleByteWidth(key.lf, dpi);
    m->tm = p.GetTextMetrics(key.lf, dpi);
    m->symbol = IsSymbolFace(key.lf.lfFaceName, key.lf.lfCharSet);
    if (r.cache.size() > 4096) r.cache.clear();
    it = r.cache.emplace(key, std::move(m)).first;
  }
  // Map entries keep their address when the table grows, so these pointers survive later
  // insertions.
  r.lastKey = &it->first;
  r.last = it->second.get();
  return *r.last;
}

int GetAverageCharWidth(const LOGFONT& lf, int dpi) { return GetFontMeasures(lf, dpi).tm.tmAveCharWidth; }
int GetInternalLeading(const LOGFONT& lf, int dpi) { return GetFontMeasures(lf, dpi).tm.tmInternalLeading; }
