#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/io/Log.h"
#include "shell/StoredFile.h"

// The one process-wide instance of an old binary record, read from its file on first
// use. Record supplies FilePath(), Decode, Encode, a constructor from the stored form
// (members that hold nothing take their defaults) and ToStored().
template <class Record, class Stored>
class LegacyRecord {
public:
    // Null when the file is damaged; the failure holds for the rest of the process, so
    // that defaults never take the place of records that could not be read.
    static Record* Instance() {
        if (sInstance || sFailed) return sInstance.get();
        shell::StoredFile<Stored> file = shell::LoadStoredFile(Record::FilePath(), Record::Decode);
        switch (file.status) {
            case shell::StoredFileStatus::Loaded:
                sInstance = std::make_unique<Record>(*file.value);
                break;
            case shell::StoredFileStatus::Missing:
                sInstance = std::make_unique<Record>(Stored{});
                sInstance->Save();
                break;
            case shell::StoredFileStatus::Damaged:
            case shell::StoredFileStatus::Unavailable:
                engine::Log::Error("Instance: " + Record::FilePath() + " cannot be read; no record this time");
                sFailed = true;
                break;
        }
        return sInstance.get();
    }

    // Replaces the file whole; false, with a log line, when it cannot be written.
    bool Save() const {
        const auto bytes = Record::Encode(static_cast<const Record&>(*this).ToStored());
        return shell::SaveStoredFile(Record::FilePath(), bytes);
    }

    // Forgets the instance and any failure, as at the start of a process.
    static void ResetInstance() {
        sInstance.reset();
        sFailed = false;
    }

private:
    static inline std::unique_ptr<Record> sInstance;
    static inline bool sFailed = false;
};
