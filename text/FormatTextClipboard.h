#pragma once
// The private clipboard format "Vexel FormatText": one object archive holding
// one object array of text rows (their runs, character and paragraph formats
// and revision marks), in which formatted text travels between text objects.
// Any program may place it, so it is read with the document archive's
// hardening: bounded counts, registered classes only, bounded nesting.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CTextRow;
class CViewServices;

// The registered format number.
unsigned FormatTextClipboardFormat();
// The flag of a text paste that takes the clipboard's plain text even where
// formatted text lies beside it.
inline constexpr int kPastePlainText = 1;

std::string WriteFormatText(const std::vector<std::unique_ptr<CTextRow>>& rows);
// Throws the archive's exception for bytes that are not such an archive; no
// row of the answer is null.
std::vector<std::unique_ptr<CTextRow>> ReadFormatText(std::span<const uint8_t> bytes, CViewServices* view);

// Empties the clipboard and places the rows, then the plain text beside them
// unless it is empty. False when the clipboard cannot be opened.
bool PutFormatTextOnClipboard(const std::vector<std::unique_ptr<CTextRow>>& rows, const std::string& plain);
// The rows on the clipboard; nothing when it holds no "Vexel FormatText".
// Throws the archive's exception for a corrupt block.
std::optional<std::vector<std::unique_ptr<CTextRow>>> GetFormatTextFromClipboard(CViewServices* view);
