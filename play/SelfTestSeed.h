#pragma once

#include <string>

// The solver self-test's folder under the data folder.
inline const std::string kSeedFolderName = "seed";

// Marks a seed at which the hints did not restore an n×n picture in time: an empty file
// "seed/<n>_<seed>", made once, with a developer toast when it is new.
void RecordFailedSeed(int n, int seed);
