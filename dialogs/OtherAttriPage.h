#pragma once
// The "其它" page of the object property sheet: lock, no-print, and for text
// objects the quick-input menu type, the drop-down item list and the replace
// mode. The page reads these from the object and writes them back, the text
// box's settings through its typed interface.

#include <cstdint>
#include <string>

#include "dialogs/ObjAttribPage.h"

class COtherAttriPage : public CObjAttribPage {
 public:
  static constexpr int kLockCheck = 1101;
  static constexpr int kNoPrintCheck = 1102;
  static constexpr int kMenuTypeEdit = 1103;
  static constexpr int kDropListEdit = 1104;
  static constexpr int kReplaceModeCheck = 1105;

  std::string GetCaption() const override { return "其它"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {180, 80}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  int m_nLock = 0;
  int m_nNoPrint = 0;
  std::string m_strMenuType;
  std::string m_strDropList;
  int16_t m_nReplaceMode = 0;
};
