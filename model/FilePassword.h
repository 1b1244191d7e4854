#pragma once
// The light scrambling that the document file applies to the file password and
// to sheet passwords. It hides a password from a casual look at the bytes; it is
// not encryption, and the file format fixes it.

#include <string>

// Scrambles in place. Refuses (returns false, text unchanged) a password that
// is not single-byte text as the cell form sees it: its first byte, after a
// leading paragraph-mark cell (a carriage return and the byte after it), must
// be printable. An empty password is accepted and stays empty.
bool EncodeFilePassword(std::string& password);
// Unscrambles in place, ending the text at the first stored zero byte.
void DecodeFilePassword(std::string& password);
// Whether the password comes back unchanged from scrambling and unscrambling:
// the password dialogs refuse what the file could not give back.
bool PasswordSurvivesScramble(const std::string& password);
