#pragma once
// The document's properties, its revision-tracking switch and the reviewers'
// revision styles (an XML text).

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

class CDocInfo : public CObject {
  DECLARE_SERIAL(CDocInfo)
 public:
  CDocInfo() = default;
  CDocInfo(const CDocInfo&) = delete;
  CDocInfo& operator=(const CDocInfo&) = delete;

  // The version, the eight texts in reverse declaration order, then from
  // schema 2001 the objects and the tracking flag, from 2002 the styles.
  void Serialize(CArchive& ar) override;

  std::string m_strTitle;
  std::string m_strSecondText;
  std::string m_strAuthor;
  std::string m_strCompany;
  std::string m_strLastModifiedBy;
  std::string m_strCategory;
  std::string m_strKeywords;
  std::string m_strComments;
  float m_fVersion = 1.0f;
  std::vector<std::unique_ptr<CObject>> m_objects;
  int m_bTrackRevisions = 0;
  // The current reviewer; never stored.
  std::string m_strUserName;
  std::string m_strEmendStyles;
};
