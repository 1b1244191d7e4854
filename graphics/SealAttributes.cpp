// The character attributes of a round seal's parts: each arc setter applies
// to every character of the arc, each bottom setter to that box when it
// exists; both then re-lay out the seal.

#include "graphics/Seal.h"
#include "model/ModelTexts.h"
#include "text/RotateChar.h"
#include "text/TextFrame.h"

namespace {
// Returned for an empty arc or a missing box. EditSealDialogValues compares weights with 400 as
// well, so such a part shows as not bold.
constexpr int kNormalWeight = 400;
// Stands for an arc without characters in the underline getters, whereas the italic and strike-out
// getters answer 0 in that case.
constexpr int kNoUnderline = -1;
// Differs from the 80 that EditSealDialogValues tests for, so a missing bottom box leaves its long
// flag at 0.
constexpr int kFullScale = 100;
// The size getters can return this negative code, so their callers must not take the result for a
// positive size. In EditSealDialogValues it replaces the default of 16.
constexpr int kSealSizeCode = -9;
}  // namespace

// Changes all characters first and lays out once at the end, so an arc of 12 characters costs one
// Relayout, not 12. An empty arc still gets the Relayout. The setters may capture their arguments
// by reference because apply is not kept after the return.
template <class Apply>
void CSeal::ForEachChar(CViewServices* view, Arc arc, Apply&& apply) {
  for (const auto& c : Chars(arc)) apply(*c);
  Relayout(view);
}

// Returns before Relayout when the box is missing, unlike ForEachChar on an empty arc. The value
// is then not stored anywhere, so a box made later does not receive it from this call.
template <class Apply>
void CSeal::ForBottom(CViewServices* view, Bottom which, Apply&& apply) {
  CTextFrame* box = GetBottomBox(which);
  if (box == nullptr) return;
  apply(*box);
  Relayout(view);
}

// The first character speaks for the whole arc, which holds as long as changes go through
// ForEachChar; if characters differ, the others go unreported. Value is deduced from the fallback
// and the reading is converted to it, so a fallback must have the type the getter returns.
template <class Read, class Value>
Value CSeal::ReadFirstChar(Arc arc, Read&& read, Value fallback) const {
  const auto& chars = GetChars(arc);
  // The emptiness test has to come first, since front() on an empty container is undefined.
  return chars.empty() ? fallback : Value(read(*chars.front()));
}

// Follows the rule of ReadFirstChar for the type of the fallback, but a missing box takes the
// place of the empty arc.
template <class Read, class Value>
Value CSeal::ReadBottom(Bottom which, Read&& read, Value fallback) const {
  const CTextFrame* box = GetBottomBox(which);
  return box == nullptr ? fallback : Value(read(*box));
}

// ---- upper arc ----

void CSeal::SetUpperWeight(CViewServices* view, int weight) {
  // The view is needed twice: by the character's own setter inside the lambda and by the Relayout
  // that closes ForEachChar.
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetFontWeight(view, weight); });
}
int CSeal::GetUpperWeight() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetFontWeight(); }, kNormalWeight);
}
// A flag set on an empty arc cannot be read back: after SetUpperItalic with 1 this still answers
// 0.
int CSeal::GetUpperItalic() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetItalic(); }, 0);
}
void CSeal::SetUpperItalic(CViewServices* view, int flag) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetItalic(view, flag); });
}
// The cast on the fallback makes Value a COLORREF, where a plain 0 would make it an int. Zero is
// black. The dialog values take the seal colour from the ring's line, not from here.
COLORREF CSeal::GetUpperColor() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetFontColor(); }, COLORREF(0));
}
void CSeal::SetUpperColor(CViewServices* view, COLORREF color) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetFontColor(view, color); });
}
// The fallback is the seal's own font height. It is an argument, so it is worked out on each call,
// even when the arc has characters.
int CSeal::GetUpperFontHeight() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetFontHeight(); }, GetFontHeight());
}
// The fallback is built as a std::string so that the name comes back as an owned copy and not as a
// pointer into a character.
std::string CSeal::GetUpperFace() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetFontName(); }, std::string(kSongTypeface));
}
void CSeal::SetUpperFace(CViewServices* view, const std::string& face) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetFontName(view, face); });
}
int CSeal::GetUpperUnderline() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetUnderline(); }, kNoUnderline);
}
void CSeal::SetUpperUnderline(CViewServices* view, int style) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetUnderline(view, style); });
}
int CSeal::GetUpperStrikeOut() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetStrikeOut(); }, 0);
}
void CSeal::SetUpperStrikeOut(CViewServices* view, int flag) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetStrikeOut(view, flag); });
}
void CSeal::SetUpperScale(CViewServices* view, int percent) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetCharScale(view, percent); });
}
int CSeal::GetUpperScale() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetCharScale(); }, kFullScale);
}
// Goes straight from the new size to Relayout; the fitting step that SetBottom1Size adds is for
// boxes only.
void CSeal::SetUpperSize(CViewServices* view, int sizeCode) {
  ForEachChar(view, Arc::kUpper, [&](CRotateChar& c) { c.SetFontSize(view, sizeCode); });
}
int CSeal::GetUpperSize() const {
  return ReadFirstChar(Arc::kUpper, [](const CRotateChar& c) { return c.GetFontSize(); }, kSealSizeCode);
}

// ---- lower arc ----

void CSeal::SetLowerWeight(CViewServices* view, int weight) {
  // Only characters of the lower arc are given the weight, so the two arcs can differ and a caller
  // wanting both must call both setters.
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetFontWeight(view, weight); });
}
int CSeal::GetLowerWeight() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetFontWeight(); }, kNormalWeight);
}
int CSeal::GetLowerItalic() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetItalic(); }, 0);
}
void CSeal::SetLowerItalic(CViewServices* view, int flag) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetItalic(view, flag); });
}
COLORREF CSeal::GetLowerColor() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetFontColor(); }, COLORREF(0));
}
void CSeal::SetLowerColor(CViewServices* view, COLORREF color) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetFontColor(view, color); });
}
// Shares its fallback with GetUpperFontHeight, so two empty arcs report the same height.
int CSeal::GetLowerFontHeight() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetFontHeight(); }, GetFontHeight());
}
std::string CSeal::GetLowerFace() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetFontName(); }, std::string(kSongTypeface));
}
void CSeal::SetLowerFace(CViewServices* view, const std::string& face) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetFontName(view, face); });
}
int CSeal::GetLowerUnderline() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetUnderline(); }, kNoUnderline);
}
void CSeal::SetLowerUnderline(CViewServices* view, int style) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetUnderline(view, style); });
}
int CSeal::GetLowerStrikeOut() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetStrikeOut(); }, 0);
}
void CSeal::SetLowerStrikeOut(CViewServices* view, int flag) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetStrikeOut(view, flag); });
}
// The upper arc's scale is left alone, and GetLowerScale afterwards reads the first lower
// character, or 100 if there is none.
void CSeal::SetLowerScale(CViewServices* view, int percent) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetCharScale(view, percent); });
}
int CSeal::GetLowerScale() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetCharScale(); }, kFullScale);
}
void CSeal::SetLowerSize(CViewServices* view, int sizeCode) {
  ForEachChar(view, Arc::kLower, [&](CRotateChar& c) { c.SetFontSize(view, sizeCode); });
}
int CSeal::GetLowerSize() const {
  return ReadFirstChar(Arc::kLower, [](const CRotateChar& c) { return c.GetFontSize(); }, kSealSizeCode);
}

// ---- bottom texts ----

void CSeal::SetBottom1Weight(CViewServices* view, int weight) {
  // Each bottom setter names its box through the Bottom value, and that value alone separates the
  // pairs below; a change to one of a pair normally belongs in the other too.
  ForBottom(view, Bottom::kFirst, [&](CTextFrame& b) { b.SetFontWeight(view, weight); });
}
void CSeal::SetBottom2Weight(CViewServices* view, int weight) {
  ForBottom(view, Bottom::kSecond, [&](CTextFrame& b) { b.SetFontWeight(view, weight); });
}
int CSeal::GetBottom1Weight() const {
  return ReadBottom(Bottom::kFirst, [](const CTextFrame& b) { return b.GetFontWeight(); }, kNormalWeight);
}
int CSeal::GetBottom2Weight() const {
  return ReadBottom(Bottom::kSecond, [](const CTextFrame& b) { return b.GetFontWeight(); }, kNormalWeight);
}
// A missing box and a box without italic both give 0, so this cannot be used to test whether the
// box exists.
int CSeal::GetBottom1Italic() const {
  return ReadBottom(Bottom::kFirst, [](const CTextFrame& b) { return b.GetItalic(); }, 0);
}
int CSeal::GetBottom2Italic() const {
  return ReadBottom(Bottom::kSecond, [](const CTextFrame& b) { return b.GetItalic(); }, 0);
}
void CSeal::SetBottom1Italic(CViewServices* view, int flag) {
  ForBottom(view, Bottom::kFirst, [&](CTextFrame& b) { b.SetItalic(view, flag); });
}
void CSeal::SetBottom2Italic(CViewServices* view, int flag) {
  ForBottom(view, Bottom::kSecond, [&](CTextFrame& b) { b.SetItalic(view, flag); });
}
// Falls back to the same typeface as an arc without characters, so the parts agree on a face
// before they have text.
std::string CSeal::GetBottom1Face() const {
  return ReadBottom(Bottom::kFirst, [](const CTextFrame& b) { return b.GetFontName(); }, std::string(kSongTypeface));
}
std::string CSeal::GetBottom2Face() const {
  return ReadBottom(Bottom::kSecond, [](const CTextFrame& b) { return b.GetFontName(); }, std::string(kSongTypeface));
}
void CSeal::SetBottom1Face(CViewServices* view, const std::string& face) {
  ForBottom(view, Bottom::kFirst, [&](CTextFrame& b) { b.SetFontName(view, face); });
}
void CSeal::SetBottom2Face(CViewServices* view, const std::string& face) {
  ForBottom(view, Bottom::kSecond, [&](CTextFrame& b) { b.SetFontName(view, face); });
}
// The dialog reads this scale back as a yes or no: exactly 80 counts as the long form, while 79 or
// 100 does not.
void CSeal::SetBottom1Scale(CViewServices* view, int percent) {
  ForBottom(view, Bottom::kFirst, [&](CTextFrame& b) { b.SetCharScale(view, percent); });
}
void CSeal::SetBottom2Scale(CViewServices* view, int percent) {
  ForBottom(view, Bottom::kSecond, [&](CTextFrame& b) { b.SetCharScale(view, percent); });
}
int CSeal::GetBottom1Scale() const {
  return ReadBottom(Bottom::kFirst, [](const CTextFrame& b) { return b.GetCharScale(); }, kFullScale);
}
int CSeal::GetBottom2Scale() const {
  return ReadBottom(Bottom::kSecond, [](const CTextFrame& b) { return b.GetCharScale(); }, kFullScale);
}
void CSeal::SetBottom1Color(CViewServices* view, COLORREF color) {
  ForBottom(view, Bottom::kFirst, [&](CTextFrame& b) { b.SetFontColor(view, color); });
}
void CSeal::SetBottom2Color(CViewServices* view, COLORREF color) {
  ForBottom(view, Bottom::kSecond, [&](CTextFrame& b) { b.SetFontColor(view, color); });
}
void CSeal::SetBottom1Size(CViewServices* view, int sizeCode) {
  ForBottom(view, Bottom::kFirst, [&](CTextFrame& b) {
    b.SetFontSize(view, sizeCode);
    // The height is fitted after the size is set, because it depends on the new size, and before
    // ForBottom calls Relayout, which would otherwise work with the old box.
    FitBottomHeight(b);
  });
}
// Fits only the second box; the first keeps its height and is affected solely through the shared
// Relayout.
void CSeal::SetBottom2Size(CViewServices* view, int sizeCode) {
  ForBottom(view, Bottom::kSecond, [&](CTextFrame& b) {
    b.SetFontSize(view, sizeCode);
    FitBottomHeight(b);
  });
}
// A result of -9 can mean that the box is missing, so test GetBottomBox when the difference
// matters.
int CSeal::GetBottom1Size() const {
  return ReadBottom(Bottom::kFirst, [](const CTextFrame& b) { return b.GetFontSize(); }, kSealSizeCode);
}
int CSeal::GetBottom2Size() const {
  return ReadBottom(Bottom::kSecond, [](const CTextFrame& b) { return b.GetFontSize(); }, kSealSizeCode);
}
