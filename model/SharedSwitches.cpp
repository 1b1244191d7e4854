/*
 * Defines the ruler switch, which starts at 1: rulers refresh.
 */
#include "model/SharedSwitches.h"

int g_bRulerUpdate = 1;
