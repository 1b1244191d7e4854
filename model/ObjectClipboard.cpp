/*
 * Carries document objects through the clipboard or a drop as one archive block. Writing goes from
 * objects to bytes to the clipboard; reading takes the bytes from a data object, rebuilds the
 * objects and hands their ownership to the caller's list. Paste and drop share GetObjectsFromData.
 */
#include "model/ObjectClipboard.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "model/BasicObj.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"

unsigned VexelObjectClipboardFormat() {
  static const unsigned format = RegisterClipboardFormat("Vexel Object");
  return format;
}

std::string WriteObjectBlock(const std::vector<const CBasicObj*>& objects) {
  CArchive ar(CArchive::store);
  ar.WriteCount(objects.size());
  for (const CBasicObj* obj : objects) ar.WriteObject(obj);
  const std::span<const uint8_t> bytes = ar.Bytes();
  // The string is a plain byte container; the explicit length keeps zero bytes inside the block.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::unique_ptr<CBasicObj>> ReadObjectBlock(CViewServices* view, std::string_view bytes) {
  CArchive ar(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // Set before the read starts, since objects may need the document while they are being loaded.
  if (view != nullptr) ar.m_pDocument = view->GetDocData();
  std::vector<std::unique_ptr<CBasicObj>> read;
  ReadObjectArray(ar, read);
  // No writer puts a null in the list; a caller must never be handed one.
  read.erase(std::remove(read.begin(), read.end(), nullptr), read.end());
  return read;
}

bool PutObjectsOnClipboard(const std::vector<const CBasicObj*>& objects) {
  // Built before the clipboard is opened, so an exception while writing leaves it closed and its
  // contents untouched.
  const std::string block = WriteObjectBlock(objects);
  if (!OpenClipboard()) return false;
  EmptyClipboard();
  const bool placed = SetClipboardData(VexelObjectClipboardFormat(), block);
  CloseClipboard();
  return placed;
}

int GetObjectsFromClipboard(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>>* list) {
  return GetObjectsFromData(view, CClipboardData(), list);
}

int GetObjectsFromData(CViewServices* view, const CDataObject& data, std::vector<std::unique_ptr<CBasicObj>>* list) {
  if (list == nullptr || data.IsDataAvailable(CF_TEXT)) return 0;
  const std::optional<std::string> block = data.GetData(VexelObjectClipboardFormat());
  if (!block) return 0;
  *list = ReadObjectBlock(view, *block);
  return 1;
}
