#include "model/ChainStructure.h"

namespace {
// The user-interface thread's only: every chain lives there.
uint64_t g_epoch = 1;
}  // namespace

uint64_t ChainStructureEpoch() { return g_epoch; }
void NoteChainStructureChanged() { ++g_epoch; }
