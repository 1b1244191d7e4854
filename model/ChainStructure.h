#pragma once
// A process-wide count of changes to the shape of any body-text chain: pages
// added or removed, columns added or removed, chain ids given out. Whoever
// keeps facts about a chain (the text tool keeps each column's place in the
// linear indexes) keeps them only while the count stands.

#include <cstdint>

uint64_t ChainStructureEpoch();
void NoteChainStructureChanged();
