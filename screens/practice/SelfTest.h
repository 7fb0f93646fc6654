#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/GameConstValue.h"

// The solver self-test's folder under the data folder.
inline const std::string& kSeedFolderName = GameConstValue::SeedFolderName;

// The solver self-test of practice mode: hints alone must make each seeded board whole.

// What the self-test does once a win test has run on its n×n board: a whole board starts
// the next seed, one still shuffled asks for another hint while the hints have made at
// most 5·n² moves, and after that its seed has failed.
enum class SelfTestStep { NextSeed, Hint, FailSeed };
SelfTestStep NextSelfTestStep(bool whole, int playerMoves, int n);

// Marks a seed at which the hints did not restore an n×n picture in time: an empty file
// "seed/<n>_<seed>", made once, with a developer toast when it is new.
void RecordFailedSeed(int n, int seed);

// The last seed begun at map size n: "seed/cur_seed_<n>", one Int32 in the stored-record
// stream form. Nothing when the file is missing or damaged (a damaged one is set aside).
std::optional<std::int32_t> ReadCurSeed(int n);
// Replaces that file, creating the folder when missing.
void WriteCurSeed(int n, std::int32_t seed);
