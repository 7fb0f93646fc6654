/*
 * Holds one set of preference values for the whole process and scales animation lengths by the
 * chosen speed. Load comes first at start-up, since it replaces whatever is in memory; Change then
 * keeps memory and file in step.
 */
#include "shell/Preferences.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/StoredFile.h"

namespace shell {
namespace {

struct Store {
    PreferenceValues values;
    bool loaded = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

const PreferenceValues& Preferences::Current() {
    return TheStore().values;
}

std::string Preferences::FilePath() {
    return engine::JoinPath(engine::DataFolder::Path(), FileName);
}

void Preferences::Load() {
    Store& store = TheStore();
    if (store.loaded) return;
    // Set before reading, so a file that cannot be used is not tried again in this process.
    store.loaded = true;
    const std::string path = FilePath();
    StoredFile<PreferenceValues> file = LoadStoredFile(path, &DecodePreferences);
    store.values = file.value.value_or(PreferenceValues{});
    engine::Log::Info("preferences: " + path + (file.value ? " read" : ", the defaults used"));
}

bool Preferences::Change(const PreferenceValues& values) {
    Store& store = TheStore();
    // Equal values cost no write.
    if (values == store.values) return true;
    store.values = values;
    return SaveStoredFile(FilePath(), EncodePreferences(values));
}

void Preferences::ResetStatics() {
    TheStore() = Store{};
}

int AnimationFrames(int frames) {
    switch (Preferences::Current().animation) {
        case AnimationSpeed::Off:
            return 0;
        case AnimationSpeed::Fast:
            // At Fast, 5 frames become 3 and 1 stays 1, so a move is never cut to nothing.
            return (frames + 1) / 2;  // half, rounded up to a whole frame
        case AnimationSpeed::Normal:
            break;
    }
    return frames;
}

double AnimationSeconds(double seconds) {
    switch (Preferences::Current().animation) {
        case AnimationSpeed::Off:
            return 0.0;
        case AnimationSpeed::Fast:
            // Seconds need no rounding: 0.3 becomes 0.15.
            return seconds * 0.5;
        case AnimationSpeed::Normal:
            break;
    }
    return seconds;
}

}  // namespace shell
