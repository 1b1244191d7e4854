#pragma once
// The square seal: a text box dressed as a red rectangular stamp, with the
// protection data of a round seal: an anti-forgery number made when it is
// created, an edit password asked before its text is entered and a usage
// password asked before it is copied. As with the round seal, the file
// stores both passwords as plain text.
//
// While it is not being edited it is one closed object: no hit test, no
// activation through the common slot; only a double click enters its text.

#include <memory>
#include <string>

#include "text/TextFrame.h"

class CRectSeal : public CTextFrame {
  DECLARE_SERIAL(CRectSeal)
 public:
  static constexpr int kSchema = 2002;
  static constexpr int kFirstSchema = 2000;
  static constexpr int kWrapSchema = 2001;
  static constexpr UINT kSealPasswordCommand = 33363;

  CRectSeal();
  // Makes the anti-forgery number.
  CRectSeal(CVexelData* document, const CRect& rect, CBasicObj* parent, const std::string& text);
  ~CRectSeal() override;

  // Always the newest record; schemas 2000 and 2001 load without a usage
  // password, any other is refused before the text box is read.
  void Serialize(CArchive& ar) override;
  // The text box's hit test only while its text is being edited.
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  // Null when the usage-password prompt is cancelled.
  std::unique_ptr<CBasicObj> Clone() const override;
  std::unique_ptr<CBasicObj> CloneSnapshot() const override;
  // The text box, then both passwords and the number.
  void CopyFrom(const CBasicObj& source) override;
  // Always deactivates: text editing starts only with a double click.
  void SetActive(CViewServices* view, int flag) override;
  // The edit password.
  void SetPassword(std::string password) override { m_strEditPassword = std::move(password); }
  std::string GetPassword() const override { return m_strEditPassword; }
  // After the edit password: activates the text and puts the caret at the click.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // The text box's items; while not being edited also the seal password.
  void AddMenuItems(CMenuData& menu) override;

  void SetEditPassword(std::string password) { m_strEditPassword = std::move(password); }
  const std::string& GetEditPassword() const { return m_strEditPassword; }
  const std::string& GetUsagePassword() const { return m_strUsagePassword; }
  int GetAntiForgeryNumber() const { return m_nNumber; }

 private:
  std::string m_strEditPassword;
  int m_nNumber = 0;
  std::string m_strUsagePassword;
};
