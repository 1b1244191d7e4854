#pragma once
// The application's settings, read once from the environment of its start.

#include <string>

struct SRadmereSettings {
  // The database password of the case and template databases.
  std::string databasePassword = "qmv5140276";
  // The update web page; empty: the update window's link only closes it.
  std::string updateAddress;

  // RADMERE_DB_PASSWORD and RADMERE_UPDATE_URL override the defaults.
  static SRadmereSettings FromEnvironment();
};
