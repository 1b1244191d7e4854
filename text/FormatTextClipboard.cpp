/*
 * Carries text rows over the clipboard as the bytes of one archive. Copying stores the rows first
 * and opens the clipboard afterwards; pasting fetches the bytes and loads them back, with the
 * view's document attached to the archive when there is a view.
 */
#include "text/FormatTextClipboard.h"

#include <string_view>

#include "base/ClipboardText.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "text/TextRow.h"

unsigned FormatTextClipboardFormat() {
  static const unsigned format = RegisterClipboardFormat("Vexel FormatText");
  return format;
}

std::string WriteFormatText(const std::vector<std::unique_ptr<CTextRow>>& rows) {
  CArchive ar(CArchive::store);
  WriteObjectArray(ar, rows);
  const std::span<const uint8_t> bytes = ar.Bytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::unique_ptr<CTextRow>> ReadFormatText(std::span<const uint8_t> bytes, CViewServices* view) {
  CArchive ar(bytes);
  // Set before ReadObjectArray, so that the document is already in place while the rows load.
  if (view != nullptr) ar.m_pDocument = view->GetDocData();
  std::vector<std::unique_ptr<CTextRow>> rows;
  ReadObjectArray(ar, rows);
  std::erase(rows, nullptr);
  return rows;
}

bool PutFormatTextOnClipboard(const std::vector<std::unique_ptr<CTextRow>>& rows, const std::string& plain) {
  const std::string bytes = WriteFormatText(rows);
  if (!OpenClipboard()) return false;
  // No format of an earlier copy may stay beside the new one.
  EmptyClipboard();
  const bool placed = SetClipboardData(FormatTextClipboardFormat(), bytes);
  CloseClipboard();
  // Added after the clipboard is closed and only once the rows are in place; its outcome does not
  // alter the answer.
  if (placed && !plain.empty()) SetClipboardText(plain);
  return placed;
}

std::optional<std::vector<std::unique_ptr<CTextRow>>> GetFormatTextFromClipboard(CViewServices* view) {
  const std::optional<std::string> data = GetClipboardData(FormatTextClipboardFormat());
  // A missing format differs from an archive of no rows, which answers an empty vector.
  if (!data) return std::nullopt;
  return ReadFormatText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data->data()), data->size()), view);
}
