/*
 * Sets only the number category, leaving the locale's other categories alone.
 */
#include "korvel/NumberLocale.h"

#include <clocale>

void UseCNumberLocale() { std::setlocale(LC_NUMERIC, "C"); }
