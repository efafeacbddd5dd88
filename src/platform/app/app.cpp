#include "platform/app/app.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#if LANECLASH_ASSET_WATCH
#include "platform/app/desktop/watch_reload.h"
#endif
#include "platform/app/engine_systems.h"
#include "platform/app/frame_clock.h"
#include "platform/app/monkey.h"
#include "platform/app/register_engine_types.h"
#include "platform/app/replay_session.h"
#include "platform/app/resident_memory.h"
#include "platform/app/stress_command.h"
#include "platform/app/window.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/data_layer.h"
#include "platform/data/scene_manager.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/sdf_font.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// Set by SIGUSR1: write the next frame drawn to a numbered screenshot beside --screenshot, so a
// tool driving the window (a test clicking through X's event queue) can see each step.
volatile std::sig_atomic_t gShotRequested = 0;
void RequestShot(int) {
    gShotRequested = 1;
}

// "dir/shot.png" and 3 -> "dir/shot-3.png".
std::string NumberedShot(const std::string& path, int n) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(n) + p.extension().string()))
        .string();
}

// The interface's font (SIL Open Font License, its licence beside it); without it the interface
// uses ImGui's built-in font and says so.
constexpr const char* kUiFontFile = "Fonts/Comfortaa-Bold.ttf";
constexpr const char* kUnsavedTitle = "Progress cannot be saved";

// Loads --scene, or the build list's first scene; false when there is none or it has problems
// (the problems are logged).
bool loadFirstScene(DataLayer& data, const RunSettings& s) {
    SceneLoadResult result;
    if (!s.sceneFile.empty()) {
        result = SceneManager::LoadSceneFileNow(s.sceneFile);
    } else if (data.settings().buildScenes.empty()) {
        Log::Error("no scene to start: ProjectSettings.json lists no build scenes (in " +
                   data.assetRoot().string() + ")");
        return false;
    } else {
        result = SceneManager::LoadSceneNow(0);
    }
    if (result.ok()) return true;  // A refused load has logged its problems.
    Log::Error("the game cannot start: the first scene has problems (listed above)");
    return false;
}

// "memory: end rss_mb=123.4", flushed at once so that a script reading the run sees it then.
void PrintMemory(std::ostream& out, const std::string& when) {
    const std::optional<double> mb = ResidentMegabytes();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mb.value_or(0.0));
    out << "memory: " << when << " rss_mb=" << (mb ? text : "unknown") << std::endl;
}

}  // namespace

int App::run(int argc, const char* const* argv) {
    const CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.run) return cl.exitCode;
    return run(cl.settings);
}

int App::run(const RunSettings& settings) {
    RegisterEngineTypes();
    if (options_.registerTypes) options_.registerTypes();
    if (settings.validate) return validate(settings);
    if (settings.stress > 0) {
        // Engine objects only, no window, no sound, no data files.
        PrintStressResult(RunStressFight(settings.stress), std::cout);
        return 0;
    }
    return play(settings);
}

int App::play(const RunSettings& settings) {
    RunSettings s = settings;
    // The asset folder first: without it there is no game, and nothing may be written to the
    // player's data folder for a run that cannot start.
    std::string assetProblem;
    const std::optional<std::filesystem::path> assetRoot = ResolveAssetFolder(s.assetDir, assetProblem);
    if (!assetRoot) {
        Log::Error(assetProblem);
        return 1;
    }

    // A replay plays in a temporary data folder seeded from its file, with its seed and level; a
    // monkey run in a fresh one unless --data-dir names one. Neither touches the player's.
    std::optional<ReplayPlayer> replay;
    std::optional<TemporaryFolder> scratchFolder;
    if (!s.replayFile.empty()) {
        std::string error;
        std::optional<Replay> recorded = ReplayPlayer::Load(s.replayFile, error);
        if (recorded && recorded->scene != s.sceneFile)
            error = "the replay file " + s.replayFile + " was recorded with --scene '" + recorded->scene +
                    "': give the same --scene to play it";
        if (!error.empty()) {
            Log::Error(error);
            return 1;
        }
        replay.emplace(std::move(*recorded));
        s.seed = replay->replay().seed;
        s.level = replay->replay().level;
        s.frames = static_cast<int>(replay->frameCount());
        if (replay->frameCount() > 0) {
            s.width = replay->replay().frames.front().screenWidth;
            s.height = replay->replay().frames.front().screenHeight;
        }
    }
    if (replay || (s.monkeyFrames > 0 && s.dataDir.empty())) {
        scratchFolder.emplace(replay ? "laneclash-replay" : "laneclash-monkey");
        std::string error;
        if (scratchFolder->path().empty()) error = "no temporary data folder could be made";
        if (replay && error.empty()) replay->writeDataFiles(scratchFolder->path(), error);
        if (!error.empty()) {
            Log::Error(error);
            return 1;
        }
        s.dataDir = scratchFolder->path().string();
    }
    if (s.monkeyFrames > 0) s.frames = s.monkeyFrames;

    if (!s.dataDir.empty()) DataFolder::Set(s.dataDir);
    // Resolved before anything is stored: creates the folder, removes what interrupted writes
    // left there, and reports a folder that cannot be used.
    DataFolder::Path();
    if (s.seed)
        Random::InitState(*s.seed);
    else
        Random::InitFromTime();
    // The seed first, so that a monkey run that fails can be run again.
    if (s.monkeyFrames > 0) std::cout << "monkey: seed " << Random::seed() << std::endl;
    std::optional<ReplayRecorder> recorder;
    if (!s.recordFile.empty()) {
        recorder.emplace(s.recordFile, Random::seed(), s.level, s.sceneFile);
        recorder->keepDataFiles(DataFolder::Path());
    }
    const uint64_t errorsBefore = Log::errorCount();
    Services::InstallDefaults(ServicesConfig{.useDevices = !s.headless, .analyticsLog = true});

    std::unique_ptr<Window> window;
    if (s.headless) {
        window = CreateHeadlessWindow(s.width, s.height);
    } else {
        std::string error;
        window = CreateSdlWindow(options_.title, s.width, s.height,
                                 s.gles ? GraphicsApi::OpenGLES30 : GraphicsApi::OpenGL33Core, error);
        if (!window) {
            Log::Error(error + " (run with --headless to play without a display)");
            return 1;
        }
    }

    // Declared in this order so they go in reverse: the data layer clears the world while the
    // systems still exist, the systems leave before the world, the window (and its OpenGL
    // context) outlives everything that draws.
    std::string uiFont = (*assetRoot / kUiFontFile).string();
    if (!window->headless() && !std::filesystem::exists(uiFont)) {
        Log::Warning("UI font " + uiFont + " is missing; using the built-in font");
        uiFont.clear();
    }

    // Scene text (gate signs, crowd badges) is drawn in the same face, headless too, so labels lay
    // out and measure alike in both modes.
    const std::string sceneFont = (*assetRoot / kUiFontFile).string();
    if (std::string error; !LoadSceneFont(sceneFont, error))
        Log::Warning("Scene font " + sceneFont + ": " + error + "; scene text uses the built-in stroke font");

    World world;
    EngineSystems systems(world, window->headless(), window->width(), window->height(), uiFont);
    if (!systems.ready()) {
        Log::Error("the renderer could not start (run with --headless to play without a display)");
        return 1;
    }
    systems.ui->setLogging(s.logUi || s.autoplay);
    std::unique_ptr<DataLayer> data = InstallDataLayer(world, *assetRoot);
    AudioClip::setAssetRoot(assetRoot->string());
    systems.physics->setGravity(data->settings().gravity);
    systems.physics->setLayerMatrix(data->settings().layerCollisionMasks);
    systems.physics2d->setLayerMatrix(data->settings().layerCollisionMasks);

    AppContext context{world, *data, systems.input, *systems.ui, s};
    if (options_.beforeFirstScene) options_.beforeFirstScene(context);
    if (!loadFirstScene(*data, s)) return 1;
    if (options_.afterFirstScene) options_.afterFirstScene(context);

#if LANECLASH_ASSET_WATCH
    std::unique_ptr<WatchReload> watch;
    if (s.watch) watch = std::make_unique<WatchReload>(context, options_.beforeReload);
#else
    if (s.watch) Log::Warning("--watch is not part of this build; the game runs without it");
#endif

    std::unique_ptr<AutoplayDriver> bot;
    if (s.monkeyFrames > 0)
        bot = std::make_unique<MonkeyDriver>(Random::seed());
    else if (s.autoplay)
        bot = options_.makeAutoplay ? options_.makeAutoplay(context) : std::make_unique<SwipeAutoplay>();
    if (recorder) systems.input.setJournal(&*recorder);
    if (replay) systems.input.setJournal(&*replay);
    // Scene loads after the first: a monkey run counts them, a soak prints the memory at each (with
    // --levels, load N + 1 follows level N).
    int sceneLoads = 0;
    const int loadListener = SceneManager::AddSceneLoadedListener([&](Scene&, LoadSceneMode) {
        ++sceneLoads;
        if (s.reportMemory) PrintMemory(std::cout, "scene_load=" + std::to_string(sceneLoads + 1));
    });
    if (s.reportMemory) PrintMemory(std::cout, "scene_load=1");

    // Nobody watches a headless run with a fixed or a recorded frame time: it runs as fast as it
    // can.
    FrameClock clock(s.fixedDt, s.headless && (s.fixedDt > 0.f || replay) ? 0 : s.maxFps);
    int exitCode = 0;
    bool shotTaken = s.screenshot.empty();
    int signalShots = 0;
    if (!s.screenshot.empty() && !window->headless()) std::signal(SIGUSR1, RequestShot);
    uint64_t frame = 0;
    while (s.frames < 0 || frame < static_cast<uint64_t>(s.frames)) {
        if (window->pumpEvents(systems.input)) systems.renderer->resize(window->width(), window->height());
        if (window->closeRequested()) break;
        if (bot) bot->beforeFrame(frame, systems.script);
        const float measured = clock.nextFrame();
        const float dt = replay ? replay->frameTime(frame) : measured;
        if (recorder) recorder->beginFrame(dt);
        world.Step(dt);
        // Told once, on screen: what the stores reported is also in the log.
        if (std::optional<std::string> notice = DataFolder::TakeNotice())
            systems.ui->showNotice(kUnsavedTitle, std::move(*notice));
#if LANECLASH_ASSET_WATCH
        if (watch) watch->afterFrame();
#endif
        ++frame;
        // With --frames the shot is of the run's last frame: frame N, or the frame on which the
        // bot ended the run early.
        const bool botDone = bot && bot->finished();
        const bool last = s.frames >= 0 && (frame == static_cast<uint64_t>(s.frames) || botDone);
        if (!shotTaken && (s.frames < 0 ? frame == 1 : last)) {
            shotTaken = true;
            if (window->headless()) {
                Log::Error("--screenshot needs the window: run without --headless");
                exitCode = 1;
            } else if (!systems.renderer->captureFrame(s.screenshot)) {
                exitCode = 1;
            }
        }
        if (gShotRequested != 0 && !window->headless()) {
            gShotRequested = 0;
            if (!systems.renderer->captureFrame(NumberedShot(s.screenshot, ++signalShots))) exitCode = 1;
        }
        window->present();
        if (botDone) break;
        clock.holdToCap();
    }

    if (!shotTaken) {  // No frame was drawn (--frames 0, or the window closed at once).
        Log::Error("the screenshot '" + s.screenshot + "' was not written: no frame was drawn");
        exitCode = 1;
    }
    if (DataFolder::progressUnsaved()) {
        Log::Error("the player's progress of this run was not saved (see above)");
        exitCode = 1;
    }
    SceneManager::RemoveSceneLoadedListener(loadListener);
    if (s.reportMemory) PrintMemory(std::cout, "end");
    systems.input.setJournal(nullptr);
    if (bot) bot->report(std::cout);
    if (s.frames >= 0 || bot) std::cout << "laneclash: " << frame << " frames\n";
    if (recorder || replay || s.monkeyFrames > 0) {
        const std::string end = EndLine(world, frame, options_.describeEnd);
        std::cout << "laneclash: end " << end << "\n";
        if (recorder && !recorder->finish(end)) exitCode = 1;
        if (replay && end != replay->replay().endSummary) {
            std::cout << "replay: the end differs from the recorded one: " << replay->replay().endSummary
                      << "\n";
            exitCode = 1;
        } else if (replay) {
            std::cout << "replay: the identical end\n";
        }
    }
    if (s.monkeyFrames > 0) {
        std::cout << "monkey: " << sceneLoads << " scene loads\n";
        if (const uint64_t errors = Log::errorCount() - errorsBefore; errors > 0) {
            std::cout << "monkey: " << errors << " error lines in the log (see above)\n";
            exitCode = 1;
        }
    }
    std::cout.flush();
    return exitCode;
}

}  // namespace engine
