#pragma once
// The asset watch of `laneclash --watch` (desktop builds only; phone builds leave this folder
// out, see LANECLASH_ASSET_WATCH). A thread of its own snapshots the asset folder a few times a
// second (folder_snapshot.h). Once a change has held still for one interval, so an editor that
// writes a file in several steps is seen once, the thread checks the whole folder with the
// validator (in a world of its own, on that thread) and hands the result to the frame loop. The
// loop asks `pending()` each frame, one atomic load that allocates nothing, and `take()`s the
// report when there is one.
//
// Why polling rather than inotify: it works the same on every desktop system, it sees files that
// editors replace by renaming and folders made after start without re-arming watches, and a
// snapshot of a few hundred files four times a second costs next to nothing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/data_errors.h"
#include "platform/data/folder_snapshot.h"

namespace engine {

class AssetWatch {
public:
    static constexpr std::chrono::milliseconds kInterval{250};

    struct Report {
        std::vector<std::string> changed;  // Paths below the asset folder, sorted.
        DataErrors problems;               // From checking the whole folder after the change.
        size_t checked = 0;                // Files the check read.
    };

    // Starts watching `assetRoot` as it is now: the folder is read before this returns, so a
    // change made right after is seen.
    explicit AssetWatch(std::filesystem::path assetRoot, std::chrono::milliseconds interval = kInterval);
    ~AssetWatch();  // Stops the thread and waits for it (for a check under way to end).
    AssetWatch(const AssetWatch&) = delete;
    AssetWatch& operator=(const AssetWatch&) = delete;

    bool pending() const { return pending_.load(std::memory_order_acquire); }
    // The latest report (a newer one replaces one not yet taken), or none.
    std::optional<Report> take();

private:
    void run(std::stop_token stop);

    std::filesystem::path root_;
    std::chrono::milliseconds interval_;
    FolderSnapshot started_;  // The folder when the watch began; the thread takes it over.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Report> report_;  // Guarded by mutex_.
    std::atomic<bool> pending_ = false;
    std::jthread thread_;  // Last: it starts once everything above exists.
};

}  // namespace engine
