#pragma once
// The round seal: the picture of a red company stamp. A ring, an optional
// five-pointed star, one turned character for each character of the upper
// and the lower arc text, and up to two straight text boxes under the star.
// The seal owns its parts and keeps their rectangles in its own coordinates
// (origin at its top-left corner); they never appear in a page's list.
//
// The seal carries an anti-forgery number made when it is built, an edit
// password asked before it is edited and a usage password asked before it is
// copied. The file format stores both passwords as plain text, so they keep
// a colleague from changing a seal by accident and nothing more.

#include <memory>
#include <string>
#include <vector>

#include "model/BasicObj.h"
#include "model/FieldName.h"

class CFilledObj;
class CRotateChar;
class CTextFrame;
class CVexelData;

class CSeal : public CBasicObj {
  DECLARE_SERIAL(CSeal)
 public:
  static constexpr int kSchema = 2004;
  static constexpr int kFirstSchema = 2000;
  static constexpr int kWrapSchema = 2001;
  static constexpr int kBottom2Schema = 2002;
  static constexpr int kNameSchema = 2003;
  static constexpr int kSealColor = 0x0000FF;  // red
  static constexpr int kDefaultRadius = 150;
  static constexpr int kDefaultStep = 200;

  enum class Arc { kUpper, kLower };
  enum class Bottom { kFirst, kSecond };

  CSeal();
  CSeal(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  // Destroys ring, star, bottom texts and characters.
  ~CSeal() override;

  // Always the newest record; older ones load what they hold. Another
  // schema is refused: records carry no length to step over.
  void Serialize(CArchive& ar) override;
  // A seal has no handles: it is picked and moved by its rectangle and
  // sized in its dialog.
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  // Null when the usage-password prompt is cancelled: the caller copies
  // nothing for this seal.
  std::unique_ptr<CBasicObj> Clone() const override;
  std::unique_ptr<CBasicObj> CloneSnapshot() const override;
  // Replaces the parts by clones of the source's; not the object name.
  void CopyFrom(const CBasicObj& source) override;
  // The usage password.
  void SetPassword(std::string password) override { m_strUsagePassword = std::move(password); }
  std::string GetPassword() const override { return m_strUsagePassword; }
  void Draw(CViewServices* view, CDC* dc) override;
  // Edits the seal in its dialog, after its edit password.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // True when the seal has no edit password or the user typed it.
  bool AskEditPassword() const;
  // The seal dialog on every value the seal holds.
  void RunEditDialog(CViewServices* view);
  void AddMenuItems(CMenuData& menu) override;
  // The base sheet, naming the seal: no other page shows its name.
  void ShowProperties(CViewServices* view) override;
  std::string GetFieldName() const override { return m_strName; }
  void SetFieldName(std::string name) override { m_strName = std::move(name); }

  // ---- building and layout ----
  // Ring, star and upper characters of a new seal, then its number; an
  // empty text makes ring and star only and leaves the number 0.
  void BuildFromText(CViewServices* view, const std::string& text);
  void Relayout(CViewServices* view);
  // New characters take the default format and the seal's red, whatever
  // the old ones had.
  void SetUpperText(CViewServices* view, const std::string& text) { SetArcText(view, Arc::kUpper, text); }
  void SetLowerText(CViewServices* view, const std::string& text) { SetArcText(view, Arc::kLower, text); }
  std::string GetUpperText() const { return GetArcText(Arc::kUpper); }
  std::string GetLowerText() const { return GetArcText(Arc::kLower); }
  void SetArcText(CViewServices* view, Arc arc, const std::string& text);
  std::string GetArcText(Arc arc) const;
  // Only with a ring.
  void SetOuterSize(CViewServices* view, int width, int height);
  // Only with a star.
  void SetStarRadius(CViewServices* view, int radius);
  // Takes the star (null hides it).
  void SetStar(std::unique_ptr<CFilledObj> star);
  // A new star as building makes it, on this seal's size.
  std::unique_ptr<CFilledObj> MakeStar() const;
  void SetUpperRadius(CViewServices* view, int radius);
  void SetLowerRadius(CViewServices* view, int radius);
  void SetUpperStep(int step) { m_nUpperStep = step; }
  void SetLowerStep(int step) { m_nLowerStep = step; }
  void SetUpperStart(int degrees) { m_nUpperStart = degrees; }
  void SetLowerStart(int degrees) { m_nLowerStart = degrees; }
  int GetUpperRadius() const { return m_nUpperRadius; }
  int GetLowerRadius() const { return m_nLowerRadius; }
  int GetUpperStep() const { return m_nUpperStep; }
  int GetLowerStep() const { return m_nLowerStep; }
  int GetUpperStart() const { return m_nUpperStart; }
  int GetLowerStart() const { return m_nLowerStart; }
  void SetSealColor(CViewServices* view, COLORREF color);

  // ---- bottom texts ----
  // A non-empty text makes the box when missing; an empty one deletes it.
  void SetBottomText(CViewServices* view, Bottom which, const std::string& text);
  std::string GetBottomText(Bottom which) const;
  void SetBottom1Text(CViewServices* view, const std::string& text) { SetBottomText(view, Bottom::kFirst, text); }
  void SetBottom2Text(CViewServices* view, const std::string& text) { SetBottomText(view, Bottom::kSecond, text); }
  std::string GetBottom1Text() const { return GetBottomText(Bottom::kFirst); }
  std::string GetBottom2Text() const { return GetBottomText(Bottom::kSecond); }
  // Top = the value, bottom = top + the font height + 5 mm; no re-layout.
  void SetBottomTop(CViewServices* view, Bottom which, int top);
  int GetBottomTop(Bottom which) const;
  void SetBottom1Top(CViewServices* view, int top) { SetBottomTop(view, Bottom::kFirst, top); }
  void SetBottom2Top(CViewServices* view, int top) { SetBottomTop(view, Bottom::kSecond, top); }
  int GetBottom1Top() const { return GetBottomTop(Bottom::kFirst); }
  int GetBottom2Top() const { return GetBottomTop(Bottom::kSecond); }

  // ---- passwords and number ----
  void SetEditPassword(std::string password) { m_strEditPassword = std::move(password); }
  const std::string& GetEditPassword() const { return m_strEditPassword; }
  int GetAntiForgeryNumber() const { return m_nNumber; }

  // ---- the parts' character attributes (SealAttributes.cpp) ----
  // Setters apply the value to every character of the arc (or to the bottom
  // box, when it exists), re-lay out and repaint; getters read the arc's
  // first character (or the box) and answer the default without one.
  void SetUpperWeight(CViewServices* view, int weight);
  int GetUpperWeight() const;
  int GetUpperItalic() const;
  void SetUpperItalic(CViewServices* view, int flag);
  COLORREF GetUpperColor() const;
  void SetUpperColor(CViewServices* view, COLORREF color);
  int GetUpperFontHeight() const;
  std::string GetUpperFace() const;
  void SetUpperFace(CViewServices* view, const std::string& face);
  int GetUpperUnderline() const;
  void SetUpperUnderline(CViewServices* view, int style);
  int GetUpperStrikeOut() const;
  void SetUpperStrikeOut(CViewServices* view, int flag);
  void SetUpperScale(CViewServices* view, int percent);
  int GetUpperScale() const;
  void SetUpperSize(CViewServices* view, int sizeCode);
  int GetUpperSize() const;
  void SetLowerWeight(CViewServices* view, int weight);
  int GetLowerWeight() const;
  int GetLowerItalic() const;
  void SetLowerItalic(CViewServices* view, int flag);
  COLORREF GetLowerColor() const;
  void SetLowerColor(CViewServices* view, COLORREF color);
  int GetLowerFontHeight() const;
  std::string GetLowerFace() const;
  void SetLowerFace(CViewServices* view, const std::string& face);
  int GetLowerUnderline() const;
  void SetLowerUnderline(CViewServices* view, int style);
  int GetLowerStrikeOut() const;
  void SetLowerStrikeOut(CViewServices* view, int flag);
  void SetLowerScale(CViewServices* view, int percent);
  int GetLowerScale() const;
  void SetLowerSize(CViewServices* view, int sizeCode);
  int GetLowerSize() const;
  void SetBottom1Weight(CViewServices* view, int weight);
  void SetBottom2Weight(CViewServices* view, int weight);
  int GetBottom1Weight() const;
  int GetBottom2Weight() const;
  int GetBottom1Italic() const;
  int GetBottom2Italic() const;
  void SetBottom1Italic(CViewServices* view, int flag);
  void SetBottom2Italic(CViewServices* view, int flag);
  std::string GetBottom1Face() const;
  std::string GetBottom2Face() const;
  void SetBottom1Face(CViewServices* view, const std::string& face);
  void SetBottom2Face(CViewServices* view, const std::string& face);
  void SetBottom1Scale(CViewServices* view, int percent);
  void SetBottom2Scale(CViewServices* view, int percent);
  int GetBottom1Scale() const;
  int GetBottom2Scale() const;
  void SetBottom1Color(CViewServices* view, COLORREF color);
  void SetBottom2Color(CViewServices* view, COLORREF color);
  // Afterwards the box's bottom is top + its font height + 5 mm.
  void SetBottom1Size(CViewServices* view, int sizeCode);
  void SetBottom2Size(CViewServices* view, int sizeCode);
  int GetBottom1Size() const;
  int GetBottom2Size() const;

  // ---- parts, read-only ----
  CFilledObj* GetRing() const { return m_pRing.get(); }
  CFilledObj* GetStar() const { return m_pStar.get(); }
  const std::vector<std::unique_ptr<CRotateChar>>& GetChars(Arc arc) const {
    return arc == Arc::kUpper ? m_upperChars : m_lowerChars;
  }
  CTextFrame* GetBottomBox(Bottom which) const {
    return which == Bottom::kFirst ? m_pBottom1.get() : m_pBottom2.get();
  }

 private:
  std::vector<std::unique_ptr<CRotateChar>>& Chars(Arc arc) { return arc == Arc::kUpper ? m_upperChars : m_lowerChars; }
  std::unique_ptr<CTextFrame>& BottomBox(Bottom which) { return which == Bottom::kFirst ? m_pBottom1 : m_pBottom2; }
  int BottomDefaultTop(Bottom which) const;
  void DeleteParts();
  // Places one arc on the ring: the circle rule for a square seal, the
  // ellipse walk otherwise.
  void PlaceArc(Arc arc);
  void Repaint(CViewServices* view);
  // Applies to every character of the arc, then re-lays out.
  template <class Apply>
  void ForEachChar(CViewServices* view, Arc arc, Apply&& apply);
  template <class Apply>
  void ForBottom(CViewServices* view, Bottom which, Apply&& apply);
  template <class Read, class Value>
  Value ReadFirstChar(Arc arc, Read&& read, Value fallback) const;
  template <class Read, class Value>
  Value ReadBottom(Bottom which, Read&& read, Value fallback) const;
  // Bottom = top + the box's font height + 5 mm.
  void FitBottomHeight(CTextFrame& box);

  std::unique_ptr<CFilledObj> m_pRing;
  std::unique_ptr<CFilledObj> m_pStar;
  std::vector<std::unique_ptr<CRotateChar>> m_upperChars;
  int m_nUpperRadius = kDefaultRadius;
  int m_nUpperStep = kDefaultStep;
  int m_nUpperStart = 0;
  std::vector<std::unique_ptr<CRotateChar>> m_lowerChars;
  int m_nLowerRadius = kDefaultRadius;
  int m_nLowerStep = kDefaultStep;
  int m_nLowerStart = 0;
  std::unique_ptr<CTextFrame> m_pBottom1;
  std::unique_ptr<CTextFrame> m_pBottom2;
  std::string m_strEditPassword;
  int m_nNumber = 0;
  std::string m_strUsagePassword;
  CFieldName m_strName;
};
