#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/input_journal.h"
#include "platform/input/input_source.h"
#include "platform/input/pointer_capture.h"

namespace engine {

InputSystem::InputSystem() : world_(World::currentOrNull()) {
    if (world_ != nullptr) {
        previous_ = world_->findSlot<InputSystem>();
        world_->provideSlot<InputSystem>(this);
    }
    // Room for a busy frame, so the steady state does not grow the queues.
    queue_.reserve(256);
    latched_.reserve(256);
}

InputSystem::~InputSystem() {
    if (world_ != nullptr && world_->findSlot<InputSystem>() == this)
        world_->provideSlot<InputSystem>(previous_);
}

void InputSystem::push(const InputEvent& event) {
    queue_.push_back(event);
}

void InputSystem::cancelAll() {
    for (size_t i = 0; i < pointerCount_; ++i) {
        const Pointer& p = pointers_[i];
        if (!p.ended) push(InputEvent::Pointer(PointerAction::Cancel, p.id, p.position));
    }
}

void InputSystem::addSource(InputSource* source) {
    if (source != nullptr && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void InputSystem::removeSource(InputSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void InputSystem::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 0);
    screenHeight_ = std::max(height, 0);
}

bool InputSystem::textInputWanted() const {
    return capture_ != nullptr && capture_->wantsTextInput();
}

void InputSystem::onInput() {
    for (InputSource* source : sources_) source->pump(*this);
    // Anything pushed while the events are applied (by the capture's handlers) waits a frame.
    // The frame's events stay in latched_ until the next input phase (frameEvents).
    latched_.clear();
    latched_.swap(queue_);
    if (journal_ != nullptr) journal_->onFrameInput(latched_, screenWidth_, screenHeight_);
    beginFrame();
    for (const InputEvent& e : latched_) apply(e);
    buildTouches();
}

const Touch& InputSystem::touch(int index) const {
    static const Touch kNone{};
    if (index < 0 || static_cast<size_t>(index) >= touchCount_) return kNone;
    return touches_[static_cast<size_t>(index)];
}

void InputSystem::beginFrame() {
    size_t kept = 0;
    for (size_t i = 0; i < pointerCount_; ++i) {
        if (pointers_[i].ended) continue;
        Pointer p = pointers_[i];
        p.began = false;
        p.frameStart = p.position;
        pointers_[kept++] = p;
    }
    pointerCount_ = kept;
    primaryDown_ = false;
    primaryUp_ = false;
}

void InputSystem::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Pointer:
            switch (e.action) {
                case PointerAction::Press:
                    press(e.pointerId, e.position);
                    break;
                case PointerAction::Move:
                    move(e.pointerId, e.position);
                    break;
                case PointerAction::Release:
                    release(e.pointerId, e.position, false);
                    break;
                case PointerAction::Cancel:
                    release(e.pointerId, e.position, true);
                    break;
            }
            break;
        case InputEvent::Kind::Text:
            if (capture_ != nullptr) capture_->onText(e.textView());
            break;
        case InputEvent::Kind::Key:
            if (capture_ != nullptr) capture_->onKey(e.key);
            break;
    }
}

InputSystem::Pointer* InputSystem::findLive(int id) {
    for (size_t i = 0; i < pointerCount_; ++i)
        if (pointers_[i].id == id && !pointers_[i].ended) return &pointers_[i];
    return nullptr;
}

void InputSystem::press(int id, glm::vec2 position) {
    if (findLive(id) != nullptr) {  // A second press without a release: read it as a move.
        move(id, position);
        return;
    }
    if (pointerCount_ == kMaxPointers) return;
    const bool taken = capture_ != nullptr && capture_->onPress(id, position);
    Pointer& p = pointers_[pointerCount_++];
    p = Pointer{};
    p.id = id;
    p.position = p.frameStart = position;
    p.began = true;
    p.captured = taken;
    if (primaryId_ < 0) {
        primaryId_ = id;
        primaryCaptured_ = taken;
        primaryPosition_ = position;
        if (!taken) {
            primaryDown_ = true;
            primaryHeld_ = true;
        }
    }
}

void InputSystem::move(int id, glm::vec2 position) {
    if (Pointer* p = findLive(id)) {
        p->position = position;
        if (p->captured && capture_ != nullptr) capture_->onCapturedMove(id, position);
    }
    // The mouse moves the primary position while hovering, too.
    if (id == primaryId_ || (primaryId_ < 0 && id == kMousePointerId)) primaryPosition_ = position;
}

void InputSystem::release(int id, glm::vec2 position, bool canceled) {
    Pointer* p = findLive(id);
    if (p == nullptr) return;  // A release without a press.
    p->position = position;
    p->ended = true;
    p->canceled = canceled;
    if (p->captured && capture_ != nullptr) capture_->onCapturedRelease(id, position, canceled);
    if (id == primaryId_) {
        if (!primaryCaptured_) primaryUp_ = true;
        primaryHeld_ = false;
        primaryId_ = -1;
        primaryCaptured_ = false;
        primaryPosition_ = position;
    }
}

void InputSystem::buildTouches() {
    touchCount_ = 0;
    for (size_t i = 0; i < pointerCount_; ++i) {
        const Pointer& p = pointers_[i];
        if (p.captured) continue;
        Touch& t = touches_[touchCount_++];
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.position - p.frameStart;
        if (p.canceled)
            t.phase = TouchPhase::Canceled;
        else if (p.ended)
            t.phase = TouchPhase::Ended;
        else if (p.began)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition != glm::vec2(0.f))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
    }
}

}  // namespace engine
