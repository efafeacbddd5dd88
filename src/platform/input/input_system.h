#pragma once
// The input system: queues raw events, pumps the input sources and, in the world's input phase,
// latches one frame of pointer state that the `Input` facade reads (see input.h for the model).
//
// One system is active per world (the latest made while that world runs; the previous one
// becomes active again when it goes). The facades read the active system of the world running
// on the calling thread; with none, no pointer and a 0 x 0 screen.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"

namespace engine {

class InputJournal;
class InputSource;
class PointerCapture;

class InputSystem final : public System {
public:
    // Pointers tracked at once (mouse plus fingers); presses beyond this are ignored.
    static constexpr size_t kMaxPointers = 10;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* active() {
        const World* world = World::currentOrNull();
        return world != nullptr ? world->findSlot<InputSystem>() : nullptr;
    }

    // Queues an event for the next frame's input phase.
    void push(const InputEvent& event);
    // Queues a cancel for every pointer that is down (focus lost, app sent to the background).
    void cancelAll();
    // Sources are pumped at the start of every input phase, in the order added.
    void addSource(InputSource* source);
    void removeSource(InputSource* source);
    // The user interface; null for none (every press then reaches game code).
    void setCapture(PointerCapture* capture) { capture_ = capture; }
    PointerCapture* capture() const { return capture_; }
    // Records or replays each frame's input (see input_journal.h); null for none.
    void setJournal(InputJournal* journal) { journal_ = journal; }
    // The drawing surface in pixels; the window backend sets it at start and on every resize.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // True while a text entry has the focus.
    bool textInputWanted() const;

    // The world's input phase: pump sources, then latch the queued events.
    void onInput() override;

    // The events this frame's input phase applied, from every source, in order (until the next
    // input phase): what a tool that watches the input sees.
    const std::vector<InputEvent>& frameEvents() const { return latched_; }

    // --- The latched frame state (what the facades read) --------------------------------------
    bool primaryDown() const { return primaryDown_; }
    bool primaryHeld() const { return primaryHeld_; }
    bool primaryUp() const { return primaryUp_; }
    glm::vec2 primaryPosition() const { return primaryPosition_; }
    int touchCount() const { return static_cast<int>(touchCount_); }
    const Touch& touch(int index) const;

private:
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.f};
        glm::vec2 frameStart{0.f};  // Position when this frame began (for deltaPosition).
        bool began = false;
        bool ended = false;
        bool canceled = false;
        bool captured = false;
    };

    void beginFrame();
    void apply(const InputEvent& event);
    void press(int id, glm::vec2 position);
    void move(int id, glm::vec2 position);
    void release(int id, glm::vec2 position, bool canceled);
    Pointer* findLive(int id);
    void buildTouches();

    World* world_ = nullptr;  // The world this system is the input of.
    InputSystem* previous_ = nullptr;

    std::vector<InputEvent> queue_;    // Events for the next frame.
    std::vector<InputEvent> latched_;  // This frame's events (swapped with queue_).
    std::vector<InputSource*> sources_;
    PointerCapture* capture_ = nullptr;
    InputJournal* journal_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;

    // Live pointers in press order; ended ones stay for the frame they ended in.
    std::array<Pointer, kMaxPointers> pointers_{};
    size_t pointerCount_ = 0;
    int primaryId_ = -1;  // The primary pointer while it is down; -1 for none.
    bool primaryCaptured_ = false;
    bool primaryDown_ = false;
    bool primaryHeld_ = false;
    bool primaryUp_ = false;
    glm::vec2 primaryPosition_{0.f};
    std::array<Touch, kMaxPointers> touches_{};
    size_t touchCount_ = 0;
};

}  // namespace engine
