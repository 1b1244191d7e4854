/*
 * Follows embedded objects from their stored record to pixels, menus and back to bytes, then tests
 * the compound files their storages are kept in. OleRecord wraps a storage in a complete object
 * record; loading it yields an object that owns an item, and the item takes the picture to draw
 * from the storage. Storing the object again should give the same bytes, even where no picture
 * could be drawn. Damage to the record or to the compound file makes loading throw, while damage
 * to the presentation alone only costs the picture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/OleItem.h"
#include "graphics/OleObj.h"
#include "model/ViewServices.h"
#include "platform/CompoundFile.h"
#include "platform/ImageDC.h"
#include "tests/graphics/OleTestStorage.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A hand-made schema-2001 record: object (100, 100, 350, 225), extent
// 2540 x 1270, the item (type flag 2, number 1, aspects 1, no moniker), the
// storage, wrap type 1 and margins (5, 6, 7, 8).
Bytes OleRecord(const Bytes& storage, uint8_t schema = 0xD1) {
  // FF FF announces a class not met before in the archive, followed by a 16-bit schema, the length
  // of the name and the name itself: 07 00 and seven letters for COleObj, 08 00 and eight for
  // COleItem.
  Bytes record = HexBytes(
      "FF FF 00 07 07 00 43 4F 6C 65 4F 62 6A"
      " 64 00 00 00 64 00 00 00 5E 01 00 00 E1 00 00 00"
      " 00 00 00 00 00 00 00 00"
      " EC 09 00 00 F6 04 00 00"
      " FF FF D0 07 08 00 43 4F 6C 65 49 74 65 6D"
      " 02 00 00 00 01 00 00 00 01 00 00 00 00 00 01 00 00 00");
  // Bytes 2 and 3 hold the schema in little-endian order, so D1 07 is 0x07D1, or 2001, and D0 07
  // is 2000.
  record[2] = schema;
  record[3] = 0x07;
  AppendLe32(record, uint32_t(storage.size()));
  record.insert(record.end(), storage.begin(), storage.end());
  // Only schema 2001 ends with the wrap type and four margins; records with another schema stop
  // after the storage.
  if (schema == 0xD1) {
    const Bytes wrap = HexBytes("01 00 05 00 00 00 06 00 00 00 07 00 00 00 08 00 00 00");
    record.insert(record.end(), wrap.begin(), wrap.end());
  }
  return record;
}

TEST(OleObj, AHandMadeRecordLoadsSavesByteForByteAndDrawsItsMetafile) {
  const Bytes record = OleRecord(OleStorage(MetafilePresentation(2540, 1270)));
  auto obj = LoadObject<COleObj>(record);
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->GetRect(), CRect(100, 100, 350, 225));
  EXPECT_EQ(obj->GetExtent(), CSize(2540, 1270));
  EXPECT_EQ(obj->GetWrapMargins(), CRect(5, 6, 7, 8));
  ASSERT_NE(obj->GetItem(), nullptr);
  EXPECT_EQ(obj->GetItem()->GetOwner(), obj.get());
  EXPECT_EQ(obj->GetItem()->GetPresentation().GetKind(), COlePresentation::Kind::kMetafile);
  EXPECT_EQ(StoreObject(obj.get()), record);

  CViewServices view;
  CImageDC dc(200, 200);
  dc.FillSolidRect(CRect(0, 0, 200, 200), RGB(255, 255, 255));
  obj->Draw(&view, &dc);
  // (100, 100)-(350, 225) is (38, 38)-(132, 85) at 96 dpi; the metafile fills it red.
  EXPECT_EQ(dc.GetPixel(85, 60), RGB(255, 0, 0));
  // x 150 lies beyond the right edge at 132, so the white shows that the metafile stays inside its
  // rectangle.
  EXPECT_EQ(dc.GetPixel(150, 60), RGB(255, 255, 255));
}

TEST(OleObj, ACachedBitmapIsDrawnAndAnUnknownOneGivesAGreyBox) {
  CViewServices view;
  auto withDib = LoadObject<COleObj>(OleRecord(OleStorage(DibPresentation(2540, 1270))));
  ASSERT_TRUE(withDib);
  EXPECT_EQ(withDib->GetItem()->GetPresentation().GetKind(), COlePresentation::Kind::kDib);
  CImageDC dc(200, 200);
  withDib->Draw(&view, &dc);
  EXPECT_EQ(dc.GetPixel(85, 60), RGB(0, 255, 0));

  // A presentation in a format nothing here draws, one cut short, and none.
  Bytes unknown = MetafilePresentation(2540, 1270);
  // The format follows four bytes of FF, so this is its low byte.
  unknown[4] = 0x02;  // CF_BITMAP
  Bytes cut = MetafilePresentation(2540, 1270);
  cut.resize(cut.size() - 10);
  for (const Bytes& storage : {OleStorage(unknown), OleStorage(cut), CCompoundFile::Write({{"CONTENTS", {1, 2}}})}) {
    auto obj = LoadObject<COleObj>(OleRecord(storage));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->GetItem()->GetPresentation().GetKind(), COlePresentation::Kind::kNone);
    CImageDC grey(200, 200);
    obj->Draw(&view, &grey);
    EXPECT_EQ(grey.GetPixel(85, 60), RGB(192, 192, 192));
    EXPECT_EQ(grey.GetPixel(38, 60), RGB(128, 128, 128)) << "framed";
    EXPECT_EQ(StoreObject(obj.get()), OleRecord(storage)) << "kept as stored all the same";
  }
}

TEST(OleObj, TheExtentSizesTheObject) {
  COleObj obj(nullptr, CRect(100, 100, 100, 100));
  auto item = std::make_unique<COleItem>();
  ASSERT_TRUE(item->SetStorage(OleStorage(MetafilePresentation(2540, 1270))));
  obj.SetItem(std::move(item));
  EXPECT_EQ(obj.GetItem()->UpdateExtent(), 1);
  EXPECT_EQ(obj.GetRect(), CRect(100, 100, 350, 225));
  EXPECT_EQ(obj.GetItem()->UpdateExtent(), 0) << "the same extent changes nothing";
  // A new storage does not resize the object by itself; that waits for UpdateExtent, which returns
  // 1 when it changed something.
  ASSERT_TRUE(obj.GetItem()->SetStorage(OleStorage(MetafilePresentation(5080, 1270))));
  EXPECT_EQ(obj.GetItem()->UpdateExtent(), 1);
  EXPECT_EQ(obj.GetRect(), CRect(100, 100, 600, 225));
  EXPECT_EQ(obj.GetExtent(), CSize(5080, 1270));
  EXPECT_FALSE(obj.GetItem()->SetStorage({1, 2, 3})) << "no compound file";
  EXPECT_EQ(obj.GetItem()->GetPresentation().GetKind(), COlePresentation::Kind::kMetafile) << "left unchanged";
  COleItem orphan;
  EXPECT_EQ(orphan.UpdateExtent(), 0);
}

TEST(OleObj, ACloneOwnsItsOwnItem) {
  auto obj = LoadObject<COleObj>(OleRecord(OleStorage(MetafilePresentation(2540, 1270))));
  ASSERT_TRUE(obj);
  obj->SetLock(1);
  auto copy = DynamicDowncast<COleObj>(obj->Clone());
  ASSERT_TRUE(copy);
  ASSERT_NE(copy->GetItem(), nullptr);
  // A shared item would have two owners and could point back at only one of them.
  EXPECT_NE(copy->GetItem(), obj->GetItem());
  EXPECT_EQ(copy->GetItem()->GetOwner(), copy.get());
  EXPECT_EQ(copy->GetLock(), 1);
  EXPECT_EQ(StoreObject(copy.get()), StoreObject(obj.get()));
}

TEST(OleObj, WithoutAServerEveryVerbOnlyTellsTheUser) {
  auto obj = LoadObject<COleObj>(OleRecord(OleStorage(MetafilePresentation(2540, 1270))));
  ASSERT_TRUE(obj);
  const Bytes before = StoreObject(obj.get());
  CViewServices view;
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage("本机没有可以编辑此对象的程序。");
    ui.ExpectMessage("本机没有可以编辑此对象的程序。");
    obj->OnLButtonDblClk(&view, 0, CPoint(120, 120));
    obj->ShowOleProperties();
  }
  EXPECT_EQ(StoreObject(obj.get()), before);
  CMenuData menu;
  obj->AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[1].id, COleObj::kLinksCommand);
  EXPECT_EQ(menu[1].text, Gb("链接(&K)..."));
  // The link and verb commands stay listed but greyed, as neither can run without a server.
  EXPECT_NE(menu[1].flags & MF_GRAYED, 0u);
  EXPECT_EQ(menu[2].id, COleObj::kVerbCommand);
  EXPECT_NE(menu[2].flags & MF_GRAYED, 0u);
  EXPECT_EQ(menu[4].id, 33158u);
  EXPECT_EQ(menu[4].flags & MF_GRAYED, 0u);
}

TEST(OleObj, AnItemWithoutStorageStoresAndLoadsAsSuch) {
  COleObj obj(nullptr, CRect(0, 0, 10, 10));
  obj.SetItem(std::make_unique<COleItem>());
  const Bytes record = StoreObject(&obj);
  auto loaded = LoadObject<COleObj>(record);
  ASSERT_TRUE(loaded);
  // An empty storage is accepted, unlike one whose bytes are not a compound file.
  EXPECT_TRUE(loaded->GetItem()->GetStorage().empty());
  EXPECT_EQ(StoreObject(loaded.get()), record);
}

TEST(OleObj, TheOlderRecordKeepsTheWrapDefaults) {
  const Bytes record = OleRecord(OleStorage(MetafilePresentation(2540, 1270)), 0xD0);
  auto obj = LoadObject<COleObj>(record);
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->GetWrapMargins(), CRect(25, 0, 25, 0));
  EXPECT_EQ(obj->GetItem()->GetOwner(), obj.get());
}

TEST(OleObj, DamagedRecordsAreRefused) {
  const Bytes storage = OleStorage(MetafilePresentation(2540, 1270));
  for (uint8_t schema : {0xCF, 0xD2}) ExpectLoadFailure<COleObj>(OleRecord(storage, schema), CArchiveException::badSchema);
  // A storage that is no compound file refuses the document.
  Bytes notCompound = storage;
  notCompound[0] ^= 0xFF;
  EXPECT_THROW(LoadObject<COleObj>(OleRecord(notCompound)), CArchiveException);
  // A storage size past the data.
  Bytes record = OleRecord(storage);
  // 13 bytes are the tag, schema, length and seven letters; 32 are the rectangle, eight further
  // bytes and the extent; 14 open the item and 18 hold its fields, which puts the size at offset
  // 77. A top byte of 0x7F then claims about 2 GB.
  const size_t sizeAt = 13 + 32 + 14 + 18;  // class, base, extent, item class, item fields
  record[sizeAt + 3] = 0x7F;
  ExpectLoadFailure<COleObj>(record, CArchiveException::endOfFile);
  // Every prefix of the record, a few hundred of them.
  const Bytes whole = OleRecord(storage);
  // n stays below the full length, so the intact record, which would load, is never tried.
  for (size_t n = 0; n < whole.size(); n += 7) {
    const Bytes cut(whole.begin(), whole.begin() + long(n));
    CArchive ar(cut);
    EXPECT_THROW((void)ar.ReadOwned<COleObj>(), CArchiveException) << n;
  }
}

TEST(CompoundFile, StreamsComeBackAsWrittenAndDamageIsRefused) {
  // The sizes fall on either side of 4096 bytes, below which the format keeps a stream in small
  // sectors of its own.
  const std::vector<SCompoundStream> streams = {{"\x01Ole", Bytes(20, 1)}, {"CONTENTS", Bytes(5000, 7)}};
  const Bytes file = CCompoundFile::Write(streams);
  ASSERT_FALSE(file.empty());
  const auto read = CCompoundFile::ReadRootStreams(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  for (const SCompoundStream& s : *read) {
    const bool small = s.name == "\x01Ole";
    EXPECT_EQ(s.bytes, small ? streams[0].bytes : streams[1].bytes) << s.name;
  }
  // The root entry made its own sibling: a loop in the directory.
  Bytes looped = file;
  // Bytes 48 to 51 of the header number the first directory sector, and sector 0 begins right
  // after the 512-byte header.
  uint32_t directorySector = 0;
  std::memcpy(&directorySector, looped.data() + 48, 4);
  const size_t root = 512 + size_t(directorySector) * 512;
  ASSERT_EQ(looped[root + 66], 5) << "the root entry";
  // Offset 68 holds the left sibling, and entry 0 is the root itself.
  std::memset(looped.data() + root + 68, 0, 4);
  EXPECT_FALSE(CCompoundFile::ReadRootStreams(looped));
  // A stream claiming more bytes than the file holds.
  Bytes oversized = file;
  for (size_t entry = root; entry < root + 512; entry += 128) {
    // Type 2 marks a stream, and offset 120 holds its size, which becomes 0x7F7F7F7F.
    if (oversized[entry + 66] == 2) std::memset(oversized.data() + entry + 120, 0x7F, 4);
  }
  EXPECT_FALSE(CCompoundFile::ReadRootStreams(oversized));
  // A sector size the format does not have.
  Bytes bigSectors = file;
  // Byte 30 is the exponent of the sector size: 9 means 512 bytes, 20 would mean 1 MB.
  bigSectors[30] = 20;
  EXPECT_FALSE(CCompoundFile::ReadRootStreams(bigSectors));
  EXPECT_FALSE(CCompoundFile::ReadRootStreams({}));
  // 600 bytes keep the header but only 88 bytes of the first sector.
  EXPECT_FALSE(CCompoundFile::ReadRootStreams(Bytes(file.begin(), file.begin() + 600)));
  EXPECT_FALSE(CCompoundFile::ReadRootStreams(Bytes(512, 0)));
}

}  // namespace
