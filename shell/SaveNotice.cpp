/*
 * Turns failed writes into messages for the player without repeating a cause. WatchSaves registers
 * OnWrite with the file layer; a failed write in the data folder goes through TellOnce to
 * Consider, which decides under the lock whether there is something to say. A cause met before its
 * words are loaded waits as pending until TellPendingSaveFailure asks again. One static Notice,
 * guarded by its mutex, holds this state.
 */
#include "shell/SaveNotice.h"

#include <mutex>
#include <string_view>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/LanguageManager.h"

namespace shell {
namespace {

using engine::WriteCause;

struct Notice {
    std::mutex mutex;
    std::function<void(const std::string&)> tell;
    WriteCause told = WriteCause::None;
    WriteCause pending = WriteCause::None;  // not told yet: no words were loaded
    bool failing = false;
};

Notice& TheNotice() {
    static Notice notice;
    return notice;
}

std::string_view KeyOf(WriteCause cause) {
    switch (cause) {
        case WriteCause::DiskFull:
            return "save_failed_disk_full";
        case WriteCause::ReadOnly:
            return "save_failed_read_only";
        case WriteCause::NotAllowed:
            return "save_failed_not_allowed";
        case WriteCause::Other:
        case WriteCause::None:
            break;
    }
    return "save_failed";
}

bool InDataFolder(const std::string& path) {
    std::string folder = engine::DataFolder::Path();
    if (folder.empty()) return false;
    // The closing slash keeps siblings out: with the folder "/a/data", the path "/a/data2/x" must
    // not match.
    if (folder.back() != '/') folder += '/';
    return path.starts_with(folder);
}

// Called with the lock held; what to tell, if anything.
std::string Consider(Notice& notice, WriteCause cause) {
    // A successful save does not reset told, so the same cause stays silent even when saves worked
    // in between.
    if (cause == WriteCause::None || cause == notice.told) return {};
    std::string text = LanguageManager::GetStringByKey(KeyOf(cause));
    if (text.empty()) {
        // told is left alone, so this cause can still be told later; a newer one without words
        // replaces it.
        notice.pending = cause;
        return {};
    }
    notice.told = cause;
    notice.pending = WriteCause::None;
    return text;
}

// Tells `cause` unless it is the one told last; None tells the pending one.
void TellOnce(WriteCause cause) {
    Notice& notice = TheNotice();
    std::string text;
    std::function<void(const std::string&)> tell;
    {
        std::lock_guard lock(notice.mutex);
        text = Consider(notice, cause == WriteCause::None ? notice.pending : cause);
        tell = notice.tell;
    }
    // The callback is a copy and runs after the lock is released, so it may itself save a file
    // without locking the mutex twice.
    if (!text.empty() && tell) tell(text);
}

void OnWrite(const std::string& path, WriteCause cause) {
    if (!InDataFolder(path)) return;
    {
        // This block releases the lock before TellOnce takes the same mutex, which is not
        // recursive.
        Notice& notice = TheNotice();
        std::lock_guard lock(notice.mutex);
        if (notice.failing && cause == WriteCause::None) engine::Log::Info("saves: " + path + " was saved again");
        notice.failing = cause != WriteCause::None;
    }
    if (cause != WriteCause::None) TellOnce(cause);
}

}  // namespace

void WatchSaves(std::function<void(const std::string& text)> tell) {
    {
        Notice& notice = TheNotice();
        std::lock_guard lock(notice.mutex);
        notice.tell = std::move(tell);
    }
    // Registered after the callback is stored, so the first failure reported finds it.
    engine::SetWriteOutcome(OnWrite);
}

void TellPendingSaveFailure() { TellOnce(WriteCause::None); }

void ForgetSaveFailures() {
    engine::SetWriteOutcome(nullptr);
    Notice& notice = TheNotice();
    std::lock_guard lock(notice.mutex);
    notice.tell = nullptr;
    notice.told = notice.pending = WriteCause::None;
    notice.failing = false;
}

}  // namespace shell
