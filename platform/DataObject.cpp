/*
 * Answers requests for data by format, passing them on to the clipboard or looking them up among
 * the bytes stored by CacheData.
 */
#include "platform/DataObject.h"

#include "platform/Clipboard.h"

bool CClipboardData::IsDataAvailable(unsigned format) const { return IsClipboardFormatAvailable(format); }

std::optional<std::string> CClipboardData::GetData(unsigned format) const { return GetClipboardData(format); }

std::optional<std::string> CDataSource::GetData(unsigned format) const {
  const auto it = m_data.find(format);
  if (it == m_data.end()) return std::nullopt;
  return it->second;
}
