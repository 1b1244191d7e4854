#pragma once
// What a support library's descriptor declares, read once at load time and
// checked: counts within bounds, arrays present, member commands that exist.
// Texts are UTF-8 here. The calls lay out their records by it and
// `korvel --describe` prints it.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hostlib/HostRecords.h"

struct SLibArgument {
  std::string name;
  uint32_t type = 0;
  int32_t flags = 0;         // 1 default, 2 may be omitted, 4 by reference
  int64_t defaultValue = 0;  // a number's default
  std::string defaultText;   // a text's default
};

struct SLibCommand {
  std::string name;
  std::string english;
  uint16_t state = 0;
  int16_t grade = 0;
  uint32_t result = 0;
  std::vector<SLibArgument> args;
  bool unitCommand = false;  // a member of the window unit: argument 0 is the unit
  // The types it is a member of: every interface call checks its interface.
  std::vector<int32_t> memberOf;
  bool ReturnsArray() const { return (state & 0x0040) != 0; }
};

struct SLibEvent {
  std::string name;
  uint32_t state = 0;
  std::vector<std::pair<std::string, uint32_t>> args;  // name, data-type word
};

struct SLibProperty {
  std::string name;
  std::string english;
  int16_t type = 0;
  uint16_t state = 0;
};

struct SLibElement {
  std::string name;
  std::string english;
  std::string explain;
  uint32_t type = 0;
  int32_t state = 0;
  int64_t value = 0;
};

struct SLibType {
  std::string name;
  std::string english;
  uint32_t state = 0;
  uint32_t bitmap = 0;
  bool hasUnitInterface = false;
  std::vector<int32_t> members;
  std::vector<SLibEvent> events;
  std::vector<SLibProperty> properties;
  std::vector<SLibElement> elements;
};

struct SLibraryModel {
  std::string name;
  int32_t version[3] = {};
  int32_t requiredHost[2] = {};
  int32_t requiredCore[2] = {};
  std::vector<SLibType> types;
  std::vector<SLibCommand> commands;
};

// An empty text when the descriptor reads whole, else what is wrong with it.
std::string ReadLibraryModel(const SLibInfo& info, SLibraryModel& model);

// Every type by index with its members (each command with its arguments
// and result), elements, events and properties.
void DescribeLibrary(const SLibraryModel& model, std::ostream& out);

// A data-type word as the description names it.
std::string TypeWordName(const SLibraryModel& model, uint32_t word);
