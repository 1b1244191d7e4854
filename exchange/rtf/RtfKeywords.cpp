/*
 * Looks up the letters of an RTF control word and tells which keyword it is and of what kind, the
 * kind being the class of keywords it is handled with. Two lists are the source: names of groups
 * whose content is to be skipped, and names with a meaning of their own. On first use they are
 * merged into one sorted table, which serves both the binary search and the list of names with
 * their backslashes. The table is not changed after that, so a lookup needs no preparation and
 * leaves no state behind.
 */
#include "exchange/rtf/RtfKeywords.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using K = RtfKeyword;
using Kind = RtfKeywordKind;

// One name as it stands in the file, without its backslash. Several entries may share a keyword,
// so the name cannot be told back from the keyword alone.
struct SEntry {
  std::string_view name;
  RtfKeyword keyword;
  RtfKeywordKind kind;
};

// Groups whose content is no body text. Beside the classic destinations
// stand those that today's word processors write with the asterisk form,
// whose text would otherwise land in the body.
constexpr std::string_view kSkipped[] = {
    "bkmkstart", "bkmkend", "fchars", "filetbl", "footnote", "info", "lchars", "listtable",
    "listoverridetable", "objname", "objclass", "objtime", "objalias", "objsect", "pn", "pnseclvl",
    "pntext", "revtbl", "stylesheet", "template", "userprops",
    // written by current word processors
    "generator", "rsidtbl", "xmlnstbl", "pgdsctbl", "themedata", "colorschememapping", "latentstyles",
    "datastore", "listtext", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "annotation", "atnid",
    "atnauthor", "docvar", "mmath", "wgrffmtfilter", "passwordhash", "blipuid",
    // the picture beside a shape picture, for readers without those
    "nonshppict",
};

// The order here is free, since the table is sorted when it is built, but a name may stand only
// once in both lists together: the search returns a single entry for it. Names that the reader
// treats alike share a keyword. All underline styles become the plain underline, "line" ends a
// paragraph just as "par" does, justified text is taken as left aligned, and the header and footer
// variants are one keyword. A name marked kAccepted is known but has no effect in the document
// handler.
constexpr SEntry kEntries[] = {
    {"colortbl", K::kColorTable, Kind::kDestination},
    {"fonttbl", K::kFontTable, Kind::kDestination},
    {"field", K::kField, Kind::kDestination},
    {"fldinst", K::kFieldInstruction, Kind::kInner},
    {"object", K::kObject, Kind::kDestination},
    {"pict", K::kPicture, Kind::kDestination},
    {"shp", K::kShape, Kind::kDestination},
    {"shppict", K::kShapePicture, Kind::kDestination},
    {"headerf", K::kHeaderFooter, Kind::kHeaderFooter},
    {"footerf", K::kHeaderFooter, Kind::kHeaderFooter},
    {"header", K::kHeaderFooter, Kind::kHeaderFooter},
    {"footer", K::kHeaderFooter, Kind::kHeaderFooter},
    {"headerl", K::kHeaderFooter, Kind::kHeaderFooter},
    {"headerr", K::kHeaderFooter, Kind::kHeaderFooter},
    {"footerl", K::kHeaderFooter, Kind::kHeaderFooter},
    {"footerr", K::kHeaderFooter, Kind::kHeaderFooter},
    {"rtf", K::kRtf, Kind::kDocument},
    {"deff", K::kDefaultFont, Kind::kDocument},
    {"deflang", K::kLanguage, Kind::kDocument},
    {"deflangfe", K::kLanguage, Kind::kDocument},
    {"ansicpg", K::kCodePage, Kind::kDocument},
    {"deftab", K::kDefaultTab, Kind::kDocument},
    {"hyphhotz", K::kAccepted, Kind::kDocument},
    {"hyphconsce", K::kAccepted, Kind::kDocument},
    {"facingp", K::kAccepted, Kind::kDocument},
    {"titlepg", K::kAccepted, Kind::kDocument},
    {"paperw", K::kPaperWidth, Kind::kDocument},
    {"paperh", K::kPaperHeight, Kind::kDocument},
    {"margl", K::kMarginLeft, Kind::kDocument},
    {"margr", K::kMarginRight, Kind::kDocument},
    {"margt", K::kMarginTop, Kind::kDocument},
    {"margb", K::kMarginBottom, Kind::kDocument},
    {"landscape", K::kLandscape, Kind::kDocument},
    {"gutter", K::kGutter, Kind::kDocument},
    {"cellx", K::kCellBoundary, Kind::kTable},
    {"cell", K::kCell, Kind::kTable},
    {"row", K::kRow, Kind::kTable},
    {"trrh", K::kRowHeight, Kind::kTable},
    {"clvmrg", K::kMergedCell, Kind::kTable},
    {"clvmgf", K::kFirstMergedCell, Kind::kTable},
    {"trleft", K::kRowLeft, Kind::kTable},
    {"intbl", K::kInTable, Kind::kTable},
    {"trowd", K::kRowDefinition, Kind::kTable},
    {"clvertalt", K::kCellAlignTop, Kind::kTable},
    {"clvertalc", K::kCellAlignCentre, Kind::kTable},
    {"clvertalb", K::kCellAlignBottom, Kind::kTable},
    {"par", K::kParagraphEnd, Kind::kParagraph},
    {"line", K::kParagraphEnd, Kind::kParagraph},
    {"pard", K::kParagraphReset, Kind::kParagraph},
    {"s", K::kParagraphStyle, Kind::kParagraph},
    {"ql", K::kAlignLeft, Kind::kParagraph},
    {"qj", K::kAlignLeft, Kind::kParagraph},
    {"qc", K::kAlignCentre, Kind::kParagraph},
    {"qr", K::kAlignRight, Kind::kParagraph},
    {"fi", K::kFirstIndent, Kind::kParagraph},
    {"fahang", K::kVertAlignTop, Kind::kParagraph},
    {"facenter", K::kVertAlignCentre, Kind::kParagraph},
    {"li", K::kLeftIndent, Kind::kParagraph},
    {"ri", K::kRightIndent, Kind::kParagraph},
    {"sb", K::kSpaceBefore, Kind::kParagraph},
    {"sl", K::kLineSpacing, Kind::kParagraph},
    {"plain", K::kPlain, Kind::kCharacter},
    {"cs", K::kCharacterStyle, Kind::kCharacter},
    {"b", K::kBold, Kind::kCharacter},
    {"ul", K::kUnderline, Kind::kCharacter},
    {"ulth", K::kUnderline, Kind::kCharacter},
    {"ulwave", K::kUnderline, Kind::kCharacter},
    {"ulhair", K::kUnderline, Kind::kCharacter},
    {"uldb", K::kUnderline, Kind::kCharacter},
    {"uldash", K::kUnderline, Kind::kCharacter},
    {"uld", K::kUnderline, Kind::kCharacter},
    {"uldashd", K::kUnderline, Kind::kCharacter},
    {"uldashdd", K::kUnderline, Kind::kCharacter},
    {"ulnone", K::kUnderlineNone, Kind::kCharacter},
    {"i", K::kItalic, Kind::kCharacter},
    {"dn", K::kDown, Kind::kCharacter},
    {"sub", K::kSubscript, Kind::kCharacter},
    {"super", K::kSuperscript, Kind::kCharacter},
    {"expnd", K::kExpand, Kind::kCharacter},
    {"expndtw", K::kExpandTwips, Kind::kCharacter},
    {"f", K::kFont, Kind::kCharacter},
    {"fs", K::kFontSize, Kind::kCharacter},
    {"cf", K::kColor, Kind::kCharacter},
    {"cb", K::kBackColor, Kind::kCharacter},
    {"v", K::kHidden, Kind::kCharacter},
    {"u", K::kUnicode, Kind::kCharacter},
    {"uc", K::kUnicodeSkip, Kind::kCharacter},
    {"tab", K::kTab, Kind::kCharacter},
    {"loch", K::kSingleByteChars, Kind::kCharacter},
    {"hich", K::kSingleByteChars, Kind::kCharacter},
    {"ltrch", K::kSingleByteChars, Kind::kCharacter},
    {"rtlch", K::kSingleByteChars, Kind::kCharacter},
    {"dbch", K::kDoubleByteChars, Kind::kCharacter},
    {"ab", K::kAssociatedBold, Kind::kCharacter},
    {"ai", K::kAssociatedItalic, Kind::kCharacter},
    {"af", K::kAssociatedFont, Kind::kCharacter},
    {"afs", K::kAssociatedFontSize, Kind::kCharacter},
    {"fcharset", K::kFontCharset, Kind::kInner},
    {"red", K::kRed, Kind::kInner},
    {"green", K::kGreen, Kind::kInner},
    {"blue", K::kBlue, Kind::kInner},
    {"bin", K::kBinary, Kind::kInner},
    {"picw", K::kPictureWidth, Kind::kInner},
    {"pich", K::kPictureHeight, Kind::kInner},
    {"picwgoal", K::kPictureGoalWidth, Kind::kInner},
    {"pichgoal", K::kPictureGoalHeight, Kind::kInner},
    {"picscalex", K::kPictureScaleX, Kind::kInner},
    {"picscaley", K::kPictureScaleY, Kind::kInner},
    {"picbpp", K::kPictureBits, Kind::kInner},
    {"wmetafile", K::kMetafile, Kind::kInner},
    {"picmap", K::kBitmap, Kind::kInner},
    {"dibitmap", K::kDeviceIndependent, Kind::kInner},
    {"emfblip", K::kEnhancedMetafile, Kind::kInner},
    {"pngblip", K::kPng, Kind::kInner},
    {"jpegblip", K::kJpeg, Kind::kInner},
    {"objw", K::kObjectWidth, Kind::kInner},
    {"objh", K::kObjectHeight, Kind::kInner},
    {"objemb", K::kEmbedded, Kind::kInner},
    {"objdata", K::kObjectData, Kind::kInner},
    {"result", K::kResult, Kind::kInner},
    {"shpinst", K::kShapeInstance, Kind::kInner},
    {"shpleft", K::kShapeLeft, Kind::kInner},
    {"shptop", K::kShapeTop, Kind::kInner},
    {"shpright", K::kShapeRight, Kind::kInner},
    {"shpbottom", K::kShapeBottom, Kind::kInner},
    {"sp", K::kShapeProperty, Kind::kInner},
    {"sn", K::kPropertyName, Kind::kInner},
    {"sv", K::kPropertyValue, Kind::kInner},
};

// Taken from the lists themselves, so a name added to either one makes the arrays below grow with
// it.
constexpr size_t kCount = std::size(kSkipped) + std::size(kEntries);

// Three arrays in the same order: index i means the same name in each. The search needs the bare
// names, while RtfKeywordNames gives them with the backslash.
struct STable {
  std::array<SEntry, kCount> sorted{};
  // Views of the strings in `written`, which hold the characters; `sorted` cannot serve here
  // because its names lack the backslash.
  std::array<std::string_view, kCount> names{};
  std::array<std::string, kCount> written{};
};

// Builds the table at the first call and returns the same one afterwards. The language runs the
// initialiser of a local static once, even when several threads arrive together.
const STable& Table() {
  static const STable table = [] {
    STable t;
    size_t n = 0;
    // The skipped names carry no keyword of their own: they share kSkippedDestination and are told
    // apart by name alone.
    for (const std::string_view name : kSkipped) t.sorted[n++] = {name, K::kSkippedDestination, Kind::kDestination};
    for (const SEntry& e : kEntries) t.sorted[n++] = e;
    // The comparison is by byte value, the same as in FindRtfKeyword; if the two differed, the
    // binary search would miss names.
    std::sort(t.sorted.begin(), t.sorted.end(), [](const SEntry& a, const SEntry& b) { return a.name < b.name; });
    for (size_t i = 0; i < kCount; ++i) {
      // Filled only after the sort, so that the written forms follow the sorted order: the entry
      // "b" gives "\b" at its own index.
      t.written[i] = "\\" + std::string(t.sorted[i].name);
      t.names[i] = t.written[i];
    }
    return t;
  }();
  return table;
}

}  // namespace

// Finds a keyword by its whole name, so "par" and "pard" do not get in each other's way.
// ReadControl passes only the leading lower-case letters, without backslash or number. An unknown
// or empty name gives a default SRtfKeyword.
SRtfKeyword FindRtfKeyword(std::string_view letters) {
  const auto& sorted = Table().sorted;
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), letters,
                                   [](const SEntry& e, std::string_view key) { return e.name < key; });
  // The search stops at the first name not less than the one asked for, which may be a different
  // one: "bo" lands on "cb". Only an equal name is a hit.
  if (it == sorted.end() || it->name != letters) return {};
  return {it->keyword, it->kind};
}

// Gives the names in sorted order, the skipped groups included, and puts their number into
// `count`. The array belongs to the static table, so the caller must not free it.
const std::string_view* RtfKeywordNames(size_t& count) {
  count = kCount;
  return Table().names.data();
}
