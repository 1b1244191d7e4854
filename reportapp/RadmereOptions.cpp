/*
 * Reads the arguments from left to right, filling the options and stopping at the first one it
 * cannot use.
 */
#include "reportapp/RadmereOptions.h"

bool ParseRadmereOptions(const std::vector<std::string>& args, SRadmereOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--log-calls") {
      options.logCalls = true;
    } else if (arg == "--data" || arg == "--screenshot") {
      // With two arguments, --data at index 0 takes index 1; at index 1 it has no value.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      (arg == "--data" ? options.dataFolder : options.screenshot) = args[++i];
    } else {
      error = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}
