#pragma once
// The face a run's font is made with, for measuring and drawing alike.

#include <string>

// The face without a leading "@". A name that no font can be made of (empty,
// longer than a face record holds, or holding control bytes, as corrupt files
// and imports give) becomes the default face, so that such a run is measured
// and drawn in a font of its own instead of keeping another run's widths.
std::string CreatableFace(const std::string& face);
