#pragma once
// Texts of the library's constant records, written in UTF-8 and handed to the
// host as code page 936 bytes at addresses that last as long as the library.

// Null and empty texts stay as they are.
const char* ToHostText(const char* utf8);
