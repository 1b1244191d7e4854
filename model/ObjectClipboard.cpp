#include "model/ObjectClipboard.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "model/BasicObj.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"

unsigned VexelObjectClipboardFormat() {
  static const unsigned format = RegisterClipboardFormat("Vexel Object");
  return format;
}

bool PutObjectsOnClipboard(const std::vector<const CBasicObj*>& objects) {
  CArchive ar(CArchive::store);
  ar.WriteCount(objects.size());
  for (const CBasicObj* obj : objects) ar.WriteObject(obj);
  const std::span<const uint8_t> bytes = ar.Bytes();
  if (!OpenClipboard()) return false;
  EmptyClipboard();
  const bool placed =
      SetClipboardData(VexelObjectClipboardFormat(),
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  CloseClipboard();
  return placed;
}

int GetObjectsFromClipboard(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>>* list) {
  if (list == nullptr || IsClipboardFormatAvailable(CF_TEXT)) return 0;
  const std::optional<std::string> data = GetClipboardData(VexelObjectClipboardFormat());
  if (!data) return 0;
  CArchive ar(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data->data()), data->size()));
  // Objects that need their document while they are read find it here.
  if (view != nullptr) ar.m_pDocument = view->GetDocData();
  std::vector<std::unique_ptr<CBasicObj>> read;
  ReadObjectArray(ar, read);
  // No writer puts a null in the list; a caller must never be handed one.
  read.erase(std::remove(read.begin(), read.end(), nullptr), read.end());
  *list = std::move(read);
  return 1;
}
