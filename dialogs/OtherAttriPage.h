#pragma once
// The "其它" page of the object property sheet: lock and no-print, and in
// optional groups the table name, the object name, the Enter flag of a cell
// and the quick-input menu of a text box or a single cell (the item list
// and whether a chosen item replaces or extends the text). The page reads
// these from the object and writes them back, the text box's settings
// through its typed interface.

#include <cstdint>
#include <string>

#include "dialogs/ObjAttribPage.h"

class COtherAttriPage : public CObjAttribPage {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_OTHER_ATTRI_PAGE";
  static constexpr int kTableNameEdit = 1018;
  static constexpr int kLockCheck = 1169;
  static constexpr int kNoPrintCheck = 1194;
  static constexpr int kTableNameLabel = 1209;
  static constexpr int kMenuTypeEdit = 1375;  // a hidden list of the menu file's types
  static constexpr int kDropListLabel = 1376;
  static constexpr int kReplaceRadio = 1377;
  static constexpr int kAppendRadio = 1378;
  static constexpr int kEnterToNextCheck = 1488;
  static constexpr int kObjectNameEdit = 1489;
  static constexpr int kObjectNameLabel = 1490;
  static constexpr int kDropListEdit = 1492;
  static constexpr int kDropListNote = 1493;

  // The show values of the optional groups.
  static constexpr int kHide = 0;
  static constexpr int kShow = 5;

  // kShow shows the object's name, read and written with the other values.
  explicit COtherAttriPage(int showObjectName = kHide) : m_nShowObjectName(showObjectName) {}

  std::string GetCaption() const override { return "其它"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  void WriteTo(CBasicObj& obj, CViewServices* view) override;
  // Lists the menu file's types and selects the object's.
  void OnInitPage() override;

  int m_nLock = 0;
  int m_nNoPrint = 0;
  std::string m_strTableName;
  std::string m_strMenuType;
  int m_nEnterToNext = 0;
  std::string m_strObjectName;
  std::string m_strDropList;
  // 1: a chosen item replaces the text; 0: it is appended.
  int16_t m_nReplaceMode = 1;
  int m_nShowTableName = kHide;
  int m_nShowDropList = kHide;
  int m_nShowObjectName = kHide;
  int m_nShowEnterToNext = kHide;
};
