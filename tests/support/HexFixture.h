#pragma once
// Hand-made binary fixtures written as commented hex text.

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a hex fixture under tests/fixtures: pairs of hex digits separated
// by white space, "#" to the end of a line is a comment. Aborts the test run on
// a malformed fixture.
std::vector<uint8_t> LoadHexFixture(const std::string& relativePath);
