/*
 * Turns commented hex text into bytes, line by line and word by word, and aborts the process on a
 * missing file or bad word.
 */
#include "tests/support/HexFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<uint8_t> LoadHexFixture(const std::string& relativePath) {
  const std::string path = std::string(VEXEL_FIXTURES) + "/" + relativePath;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "missing fixture %s\n", path.c_str());
    std::abort();
  }
  std::vector<uint8_t> bytes;
  std::string line;
  while (std::getline(in, line)) {
    // Without a "#", find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      char* end = nullptr;
      const unsigned long value = std::strtoul(word.c_str(), &end, 16);
      // The end check catches words such as "4g", where strtoul stops at the g.
      if (word.size() != 2 || *end != '\0' || value > 0xFF) {
        std::fprintf(stderr, "bad byte '%s' in %s\n", word.c_str(), path.c_str());
        std::abort();
      }
      bytes.push_back(uint8_t(value));
    }
  }
  return bytes;
}
