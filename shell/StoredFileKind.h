#pragma once

#include <string>

namespace shell {

// What the game keeps in a data file, told by its name and folder as the game names
// them; Unknown for any other file.
enum class StoredFileKind {
    Unknown,
    UserDataDocument,  // user_data_verotile.xml
    Preferences,       // preferences.xml
    ProgressList,      // level_status_NxN: a list of Int32
    LegacyUserData,    // userdata
    LegacySetting,     // setting
    ShuffleFile,       // disrupt/SIZE: a list of Move
    SavedLevel,        // NxN/LEVEL: a LevelData
    Number,            // one Int32 (seed records; known by content only)
    Solves,            // solves.csv: one finished level a line
    DailyResults,      // daily_results: one solved daily board a line
    OpenLevelCounts,   // solves-open/NxN-LEVEL: "hints,undos"
    SeedMarker,        // seed/N_SEED: empty, a seed the hints did not solve
    GalleryPicture,    // gallery/large/K, gallery/small/K: a picture
    Replay,            // replays/STAMP-K.replay: a won game's shuffle and moves
    LevelStars,        // level_stars_NxN: "LEVEL STARS" lines
    LastPlayed,        // last_level: "SIZE LEVEL"
};

StoredFileKind KindOfStoredFile(const std::string& path);

}  // namespace shell
