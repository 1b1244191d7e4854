#pragma once
// The six properties of a window unit that the host stores for it, as the
// record it keeps: a version word, then one word per property.

#include <cstdint>
#include <span>
#include <vector>

class CUnitProperties {
 public:
  // The unit interface numbers the properties in this order.
  enum Property { kTextBoxAutoInc = 0, kContextMenu, kWorkSheetMenu, kHorRuler, kVerRuler, kPrintSetupDlg, kCount };
  static constexpr int32_t kRecordVersion = 1;
  static constexpr size_t kRecordBytes = 4 * (1 + kCount);

  CUnitProperties() { InitDefaults(); }
  void InitDefaults();
  // Defaults, then the host's record when it gave any bytes. False for a
  // newer version or a record that ends early.
  bool LoadFromBlob(std::span<const uint8_t> bytes);
  std::vector<uint8_t> SaveToBytes() const;

  int32_t Get(Property property) const { return m_values[property]; }
  void Set(Property property, int32_t value) { m_values[property] = value; }

 private:
  int32_t m_values[kCount] = {};
};
