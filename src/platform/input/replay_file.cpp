#include "platform/input/replay_file.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kActions[] = {"press", "move", "release", "cancel"};
constexpr std::string_view kKeys[] = {"enter", "backspace", "escape"};
constexpr size_t kMaxSceneChars = 4096;
// A frame longer than this is not a frame the clock can hand out (the world caps it anyway).
constexpr double kMaxFrameSeconds = 10.0;
// Pointer positions may lie off the screen (a drag leaving it), but not without bound.
constexpr double kMaxCoordinate = 1e6;

// Floats go out as the double they equal, in its shortest form: reading that double back and
// narrowing it gives the very same float, so frame times and positions replay bit for bit.
void AppendNumber(std::string& out, float value) {
    if (value == 0.f && std::signbit(value)) {  // "-0" would read back as the integer 0.
        out += "-0.0";
        return;
    }
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<double>(value));
    out.append(text, ec == std::errc() ? end : text);
}

void AppendInt(std::string& out, long long value) {
    out += std::to_string(value);
}

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '"';
    for (const unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    out += '"';
}

// JSON string text for a name or a summary (escapes quotes, backslashes and control bytes).
void AppendString(std::string& out, std::string_view text) {
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendEvent(std::string& out, const InputEvent& e) {
    out += '[';
    switch (e.kind) {
        case InputEvent::Kind::Pointer:
            out += '"';
            out += kActions[static_cast<size_t>(e.action)];
            out += "\",";
            AppendInt(out, e.pointerId);
            out += ',';
            AppendNumber(out, e.position.x);
            out += ',';
            AppendNumber(out, e.position.y);
            break;
        case InputEvent::Kind::Text:
            out += "\"text\",";
            AppendHex(out, e.textView());
            break;
        case InputEvent::Kind::Key:
            out += "\"key\",\"";
            out += kKeys[static_cast<size_t>(e.key)];
            out += '"';
            break;
    }
    out += ']';
}

// Reading: each check throws a Refusal with the problem; the caller turns it into `problem`.
struct Refusal {
    std::string text;
};

[[noreturn]] void Refuse(std::string text) {
    throw Refusal{std::move(text)};
}

std::string Where(size_t frame) {
    return "frame " + std::to_string(frame + 1);
}

std::string Where(size_t frame, size_t event) {
    return Where(frame) + ", event " + std::to_string(event);
}

const Json& Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) Refuse(std::string("\"") + name + "\" is missing");
    return *it;
}

long long WholeNumber(const Json& value, long long low, long long high, const std::string& what) {
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
        Refuse(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value.get<long long>();
}

std::string Shortest(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
}

double Number(const Json& value, double low, double high, const std::string& what) {
    if (!value.is_number()) Refuse(what + " must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < low || v > high)
        Refuse(what + " must be a number from " + Shortest(low) + " to " + Shortest(high));
    return v;
}

const std::string& String(const Json& value, const std::string& what) {
    if (!value.is_string()) Refuse(what + " must be a string");
    return value.get_ref<const std::string&>();
}

std::string FromHex(const Json& value, size_t maxBytes, const std::string& what) {
    const std::string& hex = String(value, what);
    if (hex.size() % 2 != 0 || hex.size() / 2 > maxBytes)
        Refuse(what + " must be pairs of hexadecimal digits, at most " + std::to_string(maxBytes) + " bytes");
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        Refuse(what + " holds a character that is not a hexadecimal digit");
    };
    std::string bytes(hex.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
    return bytes;
}

template <size_t N>
size_t NameIndex(const std::string& name, const std::string_view (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    return N;
}

InputEvent ReadEvent(const Json& e, const std::string& where, Replay::Frame& frame) {
    if (!e.is_array() || e.empty()) Refuse(where + ": an event must be a list starting with its kind");
    const std::string& kind = String(e[0], where + ": the event's kind");
    if (const size_t action = NameIndex(kind, kActions); action < std::size(kActions)) {
        if (e.size() != 4) Refuse(where + ": a pointer event is [\"" + kind + "\", pointer id, x, y]");
        const int id =
            static_cast<int>(WholeNumber(e[1], 0, Replay::kMaxPointerId, where + ": the pointer id"));
        const float x = static_cast<float>(Number(e[2], -kMaxCoordinate, kMaxCoordinate, where + ": x"));
        const float y = static_cast<float>(Number(e[3], -kMaxCoordinate, kMaxCoordinate, where + ": y"));
        return InputEvent::Pointer(static_cast<PointerAction>(action), id, {x, y});
    }
    if (kind == "text") {
        if (e.size() != 2) Refuse(where + ": a text event is [\"text\", hex bytes]");
        InputEvent text;
        const std::string bytes = FromHex(e[1], text.text.size() - 1, where + ": the text");
        if (bytes.find('\0') != std::string::npos) Refuse(where + ": the text holds a zero byte");
        text.kind = InputEvent::Kind::Text;
        bytes.copy(text.text.data(), bytes.size());
        return text;
    }
    if (kind == "key") {
        if (e.size() != 2) Refuse(where + ": a key event is [\"key\", name]");
        const size_t key = NameIndex(String(e[1], where + ": the key"), kKeys);
        if (key == std::size(kKeys)) Refuse(where + ": the key must be enter, backspace or escape");
        return InputEvent::KeyPress(static_cast<Key>(key));
    }
    if (kind == "screen") {
        if (e.size() != 3) Refuse(where + ": a screen event is [\"screen\", width, height]");
        frame.screenWidth =
            static_cast<int>(WholeNumber(e[1], 1, Replay::kMaxScreenSide, where + ": the width"));
        frame.screenHeight =
            static_cast<int>(WholeNumber(e[2], 1, Replay::kMaxScreenSide, where + ": the height"));
        return InputEvent{};  // Not an input event: the caller skips it.
    }
    Refuse(where + ": unknown event kind \"" + kind + "\"");
}

Replay ReadDocument(const Json& doc) {
    if (!doc.is_object()) Refuse("a replay file holds one JSON object");
    Replay r;
    const Json& version = Member(doc, "replay");
    if (!version.is_number_integer() || version.get<long long>() != Replay::kVersion)
        Refuse("\"replay\" must be " + std::to_string(Replay::kVersion) + ", this program's replay format");
    const Json& seed = Member(doc, "seed");
    if (!seed.is_number_unsigned()) Refuse("\"seed\" must be a whole number from 0 to 18446744073709551615");
    r.seed = seed.get<uint64_t>();
    if (const auto level = doc.find("level"); level != doc.end())
        r.level = static_cast<int>(WholeNumber(*level, 1, Replay::kMaxLevel, "\"level\""));
    if (const auto scene = doc.find("scene"); scene != doc.end()) {
        r.scene = String(*scene, "\"scene\"");
        if (r.scene.empty() || r.scene.size() > kMaxSceneChars || r.scene.find('\0') != std::string::npos)
            Refuse("\"scene\" must be a file name of 1 to " + std::to_string(kMaxSceneChars) + " characters");
    }
    const Json& screen = Member(doc, "screen");
    if (!screen.is_array() || screen.size() != 2) Refuse("\"screen\" must be [width, height]");
    int width = static_cast<int>(WholeNumber(screen[0], 1, Replay::kMaxScreenSide, "the screen's width"));
    int height = static_cast<int>(WholeNumber(screen[1], 1, Replay::kMaxScreenSide, "the screen's height"));

    const Json& files = Member(doc, "files");
    if (!files.is_object() || files.size() > Replay::kMaxFiles)
        Refuse("\"files\" must be an object of at most " + std::to_string(Replay::kMaxFiles) + " files");
    for (const auto& [name, contents] : files.items()) {
        if (!IsPlainFileName(name)) Refuse("\"files\": \"" + name + "\" is not a plain file name");
        r.files.emplace_back(name, FromHex(contents, Replay::kMaxFileBytes, "the file \"" + name + "\""));
    }

    const Json& frames = Member(doc, "frames");
    if (!frames.is_array() || frames.size() > Replay::kMaxFrames)
        Refuse("\"frames\" must be a list of at most " + std::to_string(Replay::kMaxFrames) + " frames");
    r.frames.reserve(frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
        const Json& frame = frames[f];
        if (!frame.is_array() || frame.empty() || frame.size() > Replay::kMaxEventsPerFrame + 1)
            Refuse(Where(f) + ": a frame is [seconds, events...] with at most " +
                   std::to_string(Replay::kMaxEventsPerFrame) + " events");
        Replay::Frame out;
        out.deltaTime =
            static_cast<float>(Number(frame[0], 0.0, kMaxFrameSeconds, Where(f) + ": its length"));
        out.screenWidth = width;
        out.screenHeight = height;
        out.firstEvent = static_cast<uint32_t>(r.events.size());
        for (size_t e = 1; e < frame.size(); ++e) {
            const InputEvent event = ReadEvent(frame[e], Where(f, e), out);
            if (frame[e][0] != "screen") r.events.push_back(event);
        }
        out.eventCount = static_cast<uint32_t>(r.events.size() - out.firstEvent);
        width = out.screenWidth;
        height = out.screenHeight;
        r.frames.push_back(out);
    }

    const auto end = doc.find("end");
    if (end == doc.end())
        Refuse("the file ends after " + std::to_string(r.frames.size()) +
               " frames without its \"end\" record (was it cut short?)");
    if (!end->is_object()) Refuse("\"end\" must be an object");
    const long long count = WholeNumber(Member(*end, "frames"), 0, static_cast<long long>(Replay::kMaxFrames),
                                        "\"end\": \"frames\"");
    if (static_cast<size_t>(count) != r.frames.size())
        Refuse("\"end\" counts " + std::to_string(count) + " frames but the file holds " +
               std::to_string(r.frames.size()) + " (was it cut short?)");
    r.endSummary = String(Member(*end, "summary"), "\"end\": \"summary\"");
    return r;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string WriteReplay(const Replay& r) {
    std::string out;
    out.reserve(256 + r.frames.size() * 24 + r.events.size() * 32);
    out += "{\"replay\": ";
    AppendInt(out, Replay::kVersion);
    out += ", \"seed\": " + std::to_string(r.seed);
    if (r.level) out += ", \"level\": " + std::to_string(*r.level);
    if (!r.scene.empty()) {
        out += ", \"scene\": ";
        AppendString(out, r.scene);
    }
    const int width = r.frames.empty() ? 1 : r.frames.front().screenWidth;
    const int height = r.frames.empty() ? 1 : r.frames.front().screenHeight;
    out += ", \"screen\": [" + std::to_string(width) + ", " + std::to_string(height) + "],\n\"files\": {";
    for (size_t i = 0; i < r.files.size(); ++i) {
        if (i > 0) out += ", ";
        AppendString(out, r.files[i].first);
        out += ": ";
        AppendHex(out, r.files[i].second);
    }
    out += "},\n\"frames\": [";
    int lastWidth = width, lastHeight = height;
    for (size_t f = 0; f < r.frames.size(); ++f) {
        const Replay::Frame& frame = r.frames[f];
        out += f == 0 ? "\n[" : ",\n[";
        AppendNumber(out, frame.deltaTime);
        if (frame.screenWidth != lastWidth || frame.screenHeight != lastHeight) {
            out += ", [\"screen\", " + std::to_string(frame.screenWidth) + ", " +
                   std::to_string(frame.screenHeight) + "]";
            lastWidth = frame.screenWidth;
            lastHeight = frame.screenHeight;
        }
        for (uint32_t e = 0; e < frame.eventCount; ++e) {
            out += ", ";
            AppendEvent(out, r.events[frame.firstEvent + e]);
        }
        out += ']';
    }
    out += "],\n\"end\": {\"frames\": " + std::to_string(r.frames.size()) + ", \"summary\": ";
    AppendString(out, r.endSummary);
    out += "}}\n";
    return out;
}

std::optional<Replay> ReadReplay(std::string_view text, std::string& problem) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        // The library's own text names the byte where reading stopped (or the number too large
        // for a double, 1e400, that it refused).
        std::string what = e.what();
        if (const size_t cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        problem = "not a whole JSON document: " + what;
        return std::nullopt;
    }
    try {
        return ReadDocument(doc);
    } catch (const Refusal& r) {
        problem = r.text;
    } catch (const Json::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

}  // namespace engine
