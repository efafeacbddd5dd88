#include "platform/app/desktop/asset_watch.h"

#include "platform/data/validate.h"

namespace engine {

AssetWatch::AssetWatch(std::filesystem::path assetRoot, std::chrono::milliseconds interval)
    : root_(std::move(assetRoot)),
      interval_(interval),
      started_(SnapshotFolder(root_)),
      thread_([this](std::stop_token stop) { run(stop); }) {}

// The thread goes first (the last member): its stop request also ends the wait between looks.
AssetWatch::~AssetWatch() = default;

std::optional<AssetWatch::Report> AssetWatch::take() {
    std::lock_guard lock(mutex_);
    pending_.store(false, std::memory_order_release);
    std::optional<Report> out = std::move(report_);
    report_.reset();
    return out;
}

void AssetWatch::run(std::stop_token stop) {
    FolderSnapshot reported = std::move(started_);  // What the game runs on.
    FolderSnapshot last = reported;                 // The previous look.
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, stop, interval_, [] { return false; });
        }
        if (stop.stop_requested()) return;
        FolderSnapshot now = SnapshotFolder(root_);
        if (now != last) {  // Still being written: look again next time.
            last = std::move(now);
            continue;
        }
        if (now == reported) continue;
        Report report;
        report.changed = ChangedFiles(reported, now);
        reported = std::move(now);
        report.problems = ValidateFiles({}, root_, &report.checked);
        std::lock_guard lock(mutex_);
        report_ = std::move(report);
        pending_.store(true, std::memory_order_release);
    }
}

}  // namespace engine
