/*
 * Holds the unit's property values, each 1 by default, and converts them to and from the host's
 * record, reading and writing the version and the values in the same order.
 */
#include "hostlib/UnitProperties.h"

#include "platform/Archive.h"

void CUnitProperties::InitDefaults() {
  for (int32_t& value : m_values) value = 1;
}

bool CUnitProperties::LoadFromBlob(std::span<const uint8_t> bytes) {
  InitDefaults();
  if (bytes.empty()) return true;
  int32_t read[kCount];
  try {
    CArchive ar(bytes);
    int32_t version = 0;
    ar >> version;
    // Only a newer version is refused; lower numbers are read with the same layout.
    if (version > kRecordVersion) return false;
    for (int32_t& value : read) ar >> value;
  } catch (const CArchiveException&) {
    return false;
  }
  // Nothing of a record that fails halfway is taken over.
  for (int i = 0; i < kCount; ++i) m_values[i] = read[i];
  return true;
}

std::vector<uint8_t> CUnitProperties::SaveToBytes() const {
  CArchive ar(CArchive::store);
  ar << kRecordVersion;
  for (int32_t value : m_values) ar << value;
  return ar.TakeBytes();
}
