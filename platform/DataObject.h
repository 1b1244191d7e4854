#pragma once
// Data offered by format, as a paste or a drop sees it: the clipboard's
// content, a drop's, or what a drag offers. The bytes come from any program.

#include <map>
#include <optional>
#include <string>

class CDataObject {
 public:
  virtual ~CDataObject() = default;
  virtual bool IsDataAvailable(unsigned format) const = 0;
  virtual std::optional<std::string> GetData(unsigned format) const = 0;
};

// The clipboard as it stands when asked.
class CClipboardData final : public CDataObject {
 public:
  bool IsDataAvailable(unsigned format) const override;
  std::optional<std::string> GetData(unsigned format) const override;
};

// Formats with their bytes, gathered by the program: what a drag offers.
class CDataSource final : public CDataObject {
 public:
  void CacheData(unsigned format, std::string bytes) { m_data[format] = std::move(bytes); }
  bool IsDataAvailable(unsigned format) const override { return m_data.contains(format); }
  std::optional<std::string> GetData(unsigned format) const override;
  const std::map<unsigned, std::string>& Formats() const { return m_data; }

 private:
  std::map<unsigned, std::string> m_data;
};
