#pragma once
// The clipboard in the class library's shape: open, empty, set data by format,
// close. The writes between open and close are gathered and handed to the
// system clipboard together on close; reading works with or without opening.
// Registered formats travel as private MIME types, so that other instances of
// the library (in other processes) recognise them.

#include <optional>
#include <string>
#include <string_view>

// Code page 936 text, without a terminating zero; other programs get it as
// UTF-8 text too, and UTF-8 text of other programs reads as code page 936.
inline constexpr unsigned CF_TEXT = 1;
// A device-independent bitmap, kept as its bytes.
inline constexpr unsigned CF_DIB = 8;

// The format number for `name`: the same for the same name (letters compared
// without case) for the life of the process, always 0xC000 or above; 0 for an
// empty name.
unsigned RegisterClipboardFormat(std::string_view name);
// The registered name of a format, empty for a standard or unknown one.
std::string GetClipboardFormatName(unsigned format);
// The MIME type a format travels as; empty for an unknown format.
std::string ClipboardFormatMimeType(unsigned format);

bool OpenClipboard();
// Starts an empty clipboard content; false unless the clipboard is open.
bool EmptyClipboard();
// Adds (replaces) one format of the content; false unless the clipboard is
// open or the format is unknown. Without EmptyClipboard the other formats
// already on the clipboard stay beside it.
bool SetClipboardData(unsigned format, std::string_view bytes);
// Commits what was set since opening; false when it was not open.
bool CloseClipboard();

// What the clipboard holds in `format` (while open: including what was set
// since opening), or nothing.
std::optional<std::string> GetClipboardData(unsigned format);
bool IsClipboardFormatAvailable(unsigned format);
