#pragma once
// The `--monkey FRAMES` driver: a random player that never tires. Through the same scripted
// input path as the autoplay bot it taps, presses, drags and releases anywhere on the screen
// (a second finger now and then), taps the buttons of whatever interface shows, drags its
// sliders past both ends and types into its text entries: numbers in and out of range and
// hostile text (control characters, text that is not UTF-8, very long lines), ended with Enter,
// Escape or a press elsewhere. The buttons that reload the scene (the end screens', a changed
// level on the settings screen) reload it. It draws from its own random source, seeded from the
// run's seed, so the game's own draws are those of any run and a seed repeats the whole run.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/autoplay.h"

namespace engine {

class Button;
class GameObject;
class InputField;
class Slider;

class MonkeyDriver final : public AutoplayDriver {
public:
    explicit MonkeyDriver(uint64_t seed);

    void beforeFrame(uint64_t frame, ScriptedInput& pointer) override;
    void report(std::ostream& out) const override;

    // Every action the monkey took, by kind.
    struct Counts {
        uint64_t taps = 0;
        uint64_t drags = 0;
        uint64_t twoFingers = 0;
        uint64_t buttons = 0;
        uint64_t sliders = 0;
        uint64_t entries = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    uint64_t next();
    int below(int n);
    float between(float low, float high);
    glm::vec2 anywhere();
    glm::vec2 inside(const GameObject& element);
    std::string hostileText();

    void tap(ScriptedInput& pointer);
    void drag(ScriptedInput& pointer);
    void twoFingers(ScriptedInput& pointer);
    bool pressButton(ScriptedInput& pointer);
    bool dragSlider(ScriptedInput& pointer);
    bool typeEntry(ScriptedInput& pointer);

    uint64_t state_;
    uint64_t nextActionFrame_ = 0;
    Counts counts_;
    // Reused each frame: the monkey allocates nothing in its steady state but its text.
    std::vector<Button*> buttons_;
    std::vector<Slider*> sliders_;
    std::vector<InputField*> fields_;
};

}  // namespace engine
