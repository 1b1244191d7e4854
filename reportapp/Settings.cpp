/*
 * Starts from the defaults and replaces each one whose environment variable is set, even to an
 * empty text.
 */
#include "reportapp/Settings.h"

#include <cstdlib>

SRadmereSettings SRadmereSettings::FromEnvironment() {
  SRadmereSettings settings;
  if (const char* password = std::getenv("RADMERE_DB_PASSWORD")) settings.databasePassword = password;
  if (const char* address = std::getenv("RADMERE_UPDATE_URL")) settings.updateAddress = address;
  return settings;
}
