#include "platform/app/replay_session.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/files.h"
#include "platform/services/analytics.h"

namespace engine {

namespace {

// Larger than any real replay; a bigger file is refused before it is read.
constexpr std::uintmax_t kMaxReplayFileBytes = 512u << 20;

template <class T>
uint64_t Mix(uint64_t hash, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

}  // namespace

std::string EndLine(const World& world, uint64_t frames, const std::function<std::string()>& describe) {
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (const GameObject* o : world.objects()) {
        if (o == nullptr) continue;
        for (const char c : o->name()) hash = Mix(hash, c);
        hash = Mix(hash, o->activeInHierarchy());
        const glm::vec3 p = o->transform().position();
        const glm::quat q = o->transform().rotation();
        for (const float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash = Mix(hash, f);
    }
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
    std::string line = "frames=" + std::to_string(frames) + " world=" + digest;
    if (describe) line += " " + describe();
    return line;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ReplayRecorder::ReplayRecorder(std::filesystem::path file, uint64_t seed, std::optional<int> level,
                               std::string scene)
    : file_(std::move(file)) {
    replay_.seed = seed;
    replay_.level = level;
    replay_.scene = std::move(scene);
    replay_.frames.reserve(4096);
    replay_.events.reserve(4096);
}

void ReplayRecorder::keepDataFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || name == Analytics::kLogFileName || !IsPlainFileName(name)) continue;
        if (replay_.files.size() == Replay::kMaxFiles) {
            Log::Warning("replay: only the first " + std::to_string(Replay::kMaxFiles) +
                         " files of the data folder are kept");
            break;
        }
        std::optional<std::string> text = files::ReadFile(entry.path());
        if (!text || text->size() > Replay::kMaxFileBytes) {
            Log::Warning("replay: the data file " + entry.path().string() +
                         " is not kept (unreadable or too large)");
            continue;
        }
        replay_.files.emplace_back(name, std::move(*text));
    }
    // Directory order differs between machines; the file does not.
    std::sort(replay_.files.begin(), replay_.files.end());
}

void ReplayRecorder::beginFrame(float deltaTime) {
    Replay::Frame frame;
    frame.deltaTime = deltaTime;
    frame.firstEvent = static_cast<uint32_t>(replay_.events.size());
    replay_.frames.push_back(frame);
}

void ReplayRecorder::onFrameInput(std::vector<InputEvent>& events, int& screenWidth, int& screenHeight) {
    if (replay_.frames.empty()) return;  // A step outside the frame loop: not part of the run.
    Replay::Frame& frame = replay_.frames.back();
    frame.screenWidth = screenWidth;
    frame.screenHeight = screenHeight;
    // A frame holds at most what a replay file may (far more than a hand or a bot produces); a
    // frame beyond that could not replay exactly, so the run is told.
    const size_t kept = std::min(events.size(), Replay::kMaxEventsPerFrame);
    if (kept < events.size())
        Log::Error("replay: a frame with " + std::to_string(events.size()) +
                   " input events is recorded with only " + std::to_string(kept) +
                   "; the replay will differ");
    replay_.events.insert(replay_.events.end(), events.begin(), events.begin() + static_cast<long>(kept));
    frame.eventCount = static_cast<uint32_t>(kept);
}

bool ReplayRecorder::finish(const std::string& endSummary) {
    replay_.endSummary = endSummary;
    if (!files::WriteFileAtomic(file_, WriteReplay(replay_))) {
        Log::Error("the replay file " + file_.string() + " was not written (see above)");
        return false;
    }
    return true;
}

std::optional<Replay> ReplayPlayer::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxReplayFileBytes) {
        error = "the replay file " + file.string() + " is too large to be a replay (" + std::to_string(size) +
                " bytes)";
        return std::nullopt;
    }
    files::ReadResult read = files::TryReadFile(file);
    if (!read.text) {
        error = "the replay file " + file.string() +
                " cannot be read: " + (read.missing ? std::string("there is no such file") : read.error);
        return std::nullopt;
    }
    std::string problem;
    std::optional<Replay> replay = ReadReplay(*read.text, problem);
    if (!replay) error = "the replay file " + file.string() + " is refused: " + problem;
    return replay;
}

bool ReplayPlayer::writeDataFiles(const std::filesystem::path& folder, std::string& error) const {
    for (const auto& [name, text] : replay_.files) {
        // ReadReplay let only plain names through; the check stays beside the write it guards.
        if (!IsPlainFileName(name) || !files::WriteFileAtomic(folder / name, text)) {
            error = "the replay's data file " + name + " cannot be written to " + folder.string();
            return false;
        }
    }
    return true;
}

void ReplayPlayer::onFrameInput(std::vector<InputEvent>& events, int& screenWidth, int& screenHeight) {
    events.clear();
    if (next_ >= replay_.frames.size()) return;
    const Replay::Frame& frame = replay_.frames[next_++];
    events.insert(events.end(), replay_.events.begin() + frame.firstEvent,
                  replay_.events.begin() + frame.firstEvent + frame.eventCount);
    screenWidth = frame.screenWidth;
    screenHeight = frame.screenHeight;
}

}  // namespace engine
