#pragma once
// The picture an embedded object's server left in its storage, so that a
// container can show the object without the server: the first presentation
// stream of the storage, a metafile or a device-independent bitmap with the
// object's size. Parsed once, when the item is read.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/CompoundFile.h"
#include "platform/Types.h"

class CDC;
class CDibmap;
class CMetaFile;

class COlePresentation {
 public:
  enum class Kind { kNone, kMetafile, kDib };

  COlePresentation();
  ~COlePresentation();
  COlePresentation(COlePresentation&&) noexcept;
  COlePresentation& operator=(COlePresentation&&) noexcept;

  // From the streams of the item's storage: the presentation stream with
  // the lowest number. A storage without one, or with one this reader
  // cannot parse or draw, gives an empty presentation.
  static COlePresentation FromStreams(const std::vector<SCompoundStream>& streams);
  // One presentation stream; empty when it is malformed.
  static COlePresentation Parse(std::span<const uint8_t> stream);

  Kind GetKind() const { return m_kind; }
  // In HIMETRIC (0.01 mm); false when the stream gave none.
  bool GetExtent(CSize& extent) const;
  // Into the pixel rectangle: the picture, else a grey framed box.
  void Draw(CDC& dc, const CRect& rectPx) const;

 private:
  Kind m_kind = Kind::kNone;
  CSize m_extent;
  bool m_bHasExtent = false;
  std::unique_ptr<CMetaFile> m_pMetaFile;
  std::unique_ptr<CDibmap> m_pDib;
};

// The name every presentation stream starts with: "\x02OlePres" and three digits.
inline constexpr char kOlePresentationPrefix[] = "\x02OlePres";
