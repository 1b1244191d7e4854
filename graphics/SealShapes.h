#pragma once
// The ring and star of a round seal, made as predefined shapes.

struct SSealServices;

// Puts the predefined-shape maker into the services the composition installs.
void InstallSealShapes(SSealServices& services);
