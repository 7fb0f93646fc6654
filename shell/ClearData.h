#pragma once

// Removes the player's data from the data folder: the user data document, the old binary
// records it was carried over from (else the next start would carry them again), the
// progress files, the saved levels, the imported pictures and the solve statistics, each
// with its damaged copies. Of the picture folders only the game's numbered files go:
// whatever else lies there stays, and a folder that is a link is not entered. The preferences, the developer files (seed and shuffle files)
// and screenshots stay. The game's memory of that data goes back to a first start's too,
// and the user data document is written as a first start writes it, so no later save
// writes the old values back. False, with a log line for each, when
// something could not be removed.
bool ClearPlayerData();
