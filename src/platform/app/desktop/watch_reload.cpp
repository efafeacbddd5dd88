#include "platform/app/desktop/watch_reload.h"

#include "platform/app/desktop/asset_watch.h"
#include "platform/core/log.h"
#include "platform/data/data_layer.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

constexpr const char* kProblemsTitle = "Data problems";
constexpr size_t kNamesShown = 3;     // Changed files named in a log line.
constexpr size_t kProblemsShown = 3;  // Problems the notice has room for; the log has them all.

// "Levels/Level3.template.json and 2 more".
std::string describe(const std::vector<std::string>& files) {
    std::string out;
    for (size_t i = 0; i < files.size() && i < kNamesShown; ++i) out += (i ? ", " : "") + files[i];
    if (files.size() > kNamesShown) out += " and " + std::to_string(files.size() - kNamesShown) + " more";
    return out;
}

std::string plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

WatchReload::WatchReload(AppContext& app, std::function<void(AppContext&)> beforeReload)
    : app_(app),
      beforeReload_(std::move(beforeReload)),
      watch_(std::make_unique<AssetWatch>(app.data.assetRoot())) {
    Log::Info("watch: watching " + app.data.assetRoot().string() + " for changes");
}

WatchReload::~WatchReload() = default;

void WatchReload::afterFrame() {
    if (!watch_->pending()) return;
    std::optional<AssetWatch::Report> report = watch_->take();
    if (!report) return;
    const std::string what = "watch: " + describe(report->changed) + " changed: ";
    const bool window = !app_.settings.headless;

    if (!report->problems.empty()) {
        Log::Error(what + plural(report->problems.size(), "problem") + " in " +
                   plural(report->checked, "file") + "; the game keeps the data it runs on");
        report->problems.log();
        if (window) {
            std::string message;
            const auto& list = report->problems.list();
            for (size_t i = 0; i < list.size() && i < kProblemsShown; ++i) message += list[i].text() + "\n";
            if (list.size() > kProblemsShown)
                message += "and " + std::to_string(list.size() - kProblemsShown) + " more (see the log)";
            app_.ui.showNotice(kProblemsTitle, std::move(message));
        }
        return;
    }

    if (beforeReload_) beforeReload_(app_);
    const SceneLoadResult result = app_.data.reloadFromFiles();
    if (!result.ok()) {  // Changed again since the check; the next look sees it.
        Log::Error(what + "the reload was refused (problems above); the game keeps the data it runs on");
        return;
    }
    if (window && app_.ui.noticeTitle() == kProblemsTitle) app_.ui.closeNotice();
    Log::Info(what + "no problems in " + plural(report->checked, "file") + "; scene " + result.scene->name() +
              " reloaded");
}

}  // namespace engine
