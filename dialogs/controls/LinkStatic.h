#pragma once
// A static text that is a hyperlink: drawn in the link colour, the visited
// colour once opened, and the hover colour while the mouse is over it, with
// the hand cursor and the target as its tooltip. A click opens web and mail
// addresses only, through the desktop; anything else is refused with a
// message, since a link's target may come from a document.

#include <string>

#include "platform/DialogControl.h"
#include "platform/LogFont.h"

class CLinkStatic : public CDialogControl {
  DECLARE_DIALOG_CONTROL(CLinkStatic)

 public:
  static constexpr COLORREF kLinkColour = 0xEE0000;
  static constexpr COLORREF kVisitedColour = 0x8B1A55;
  // A hover colour of this value follows the system's highlight colour.
  static constexpr COLORREF kSystemHighlight = COLORREF(-1);
  static constexpr char kHandCursor[] = "VEXEL_IDC_HANDCUR";

  // The target also becomes the tooltip (and the text of a control without
  // one), and the control fits its text again.
  void SetURL(const std::string& targetGb);
  const std::string& GetURL() const { return m_strUrl; }
  void SetColours(COLORREF link, COLORREF visited, COLORREF hover = kSystemHighlight);
  COLORREF GetLinkColour() const { return m_crLink; }
  COLORREF GetVisitedColour() const { return m_crVisited; }
  // The colour drawn while hovering (the system's for kSystemHighlight).
  COLORREF GetHoverColour() const;
  void SetVisited(bool visited);
  bool GetVisited() const { return m_bVisited; }
  bool IsHovering() const { return m_bHovering; }
  void SetUnderline(bool underline);
  bool GetUnderline() const { return m_bUnderline; }
  void SetAutoSize(bool autoSize);
  // A library cursor by resource name.
  void SetLinkCursor(std::string cursorName) { m_strCursor = std::move(cursorName); }
  const std::string& GetLinkCursor() const { return m_strCursor; }

  // Opens the target; on failure beeps and says why. True when the desktop took it.
  bool OpenTarget();

  void OnCreate() override;
  void OnPaint(CDC& dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  std::string CursorName() const override { return m_strCursor; }
  std::string ToolTipText() const override { return m_strUrl; }

 private:
  // Resizes the control to its text, its left edge kept: templates give
  // statics no alignment.
  void AdjustToText();
  LOGFONT Font() const;

  std::string m_strUrl;
  std::string m_strCursor;
  COLORREF m_crLink = kLinkColour;
  COLORREF m_crVisited = kVisitedColour;
  COLORREF m_crHover = kSystemHighlight;
  bool m_bVisited = false;
  bool m_bHovering = false;
  bool m_bPressed = false;
  bool m_bUnderline = true;
  bool m_bAutoSize = true;
};
