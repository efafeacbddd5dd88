#pragma once
// What `laneclash --watch` does with the asset watch's reports, between frames: a clean check
// reloads the active scene from the files (after the game's beforeReload hook, which keeps the
// level being played); a check with problems lists every one (file, object, field) in the log
// and, in a window, on screen, and the game goes on with the data it runs on. Reloading again
// after a fix closes that notice.

#include <functional>
#include <memory>

#include "platform/app/app.h"

namespace engine {

class AssetWatch;

class WatchReload {
public:
    WatchReload(AppContext& app, std::function<void(AppContext&)> beforeReload);
    ~WatchReload();

    // Once a frame, after the world's step: one atomic load unless a report is waiting.
    void afterFrame();

private:
    AppContext& app_;
    std::function<void(AppContext&)> beforeReload_;
    std::unique_ptr<AssetWatch> watch_;
};

}  // namespace engine
