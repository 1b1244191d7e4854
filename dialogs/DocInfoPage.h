#pragma once
// The document-information page "文件信息": the document's title, author,
// company, keywords, remarks, last modifier, category and version. The opener
// fills the members before the sheet runs and reads them after OK.

#include <string>

#include "dialogs/ObjPropertyPage.h"

class CDocInfoPage : public CObjPropertyPage {
 public:
  static constexpr int kTitleEdit = 1018;
  static constexpr int kAuthorEdit = 1019;
  static constexpr int kCompanyEdit = 1020;
  static constexpr int kLastModifiedByEdit = 1021;
  static constexpr int kKeywordsEdit = 1023;
  static constexpr int kCommentsEdit = 1231;
  static constexpr int kCategoryCombo = 1441;
  static constexpr int kVersionEdit = 1442;
  static constexpr int kVersionSpin = 1443;
  static constexpr float kMaxVersion = 100.0f;

  std::string GetCaption() const override { return "文件信息"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {230, 190}; }
  void DoDataExchange(CDataExchange& dx) override;
  void OnInitPage() override;

  std::string m_strTitle;
  std::string m_strAuthor;
  std::string m_strCompany;
  std::string m_strKeywords;
  std::string m_strComments;
  std::string m_strLastModifiedBy;
  std::string m_strCategory;
  float m_fVersion = 1.0f;
};
