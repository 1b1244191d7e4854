/*
 * Registers both format records with runtime class information, under schema 0.
 */
#include "text/AttributeSnapshots.h"

IMPLEMENT_SERIAL(CUndoSenAttribData, CObject, 0)
IMPLEMENT_SERIAL(CUndoRowAttribData, CObject, 0)
