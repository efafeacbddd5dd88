#pragma once
// The user-interface system: takes the presses that land on an element (hit-testing the
// pointer against the laid-out rectangles itself, so it works the same headless), drives
// buttons, sliders and text entries from those gestures, and draws every canvas after the 3D
// frame through its painter.
//
// Presses: the topmost element under the pointer that takes presses (a button, slider or text
// entry, or an image marked as a raycast target) takes the gesture; the gesture then goes to the
// nearest button, slider or text entry on that element or above it. Later siblings lie over
// earlier ones, children over their parent, canvases of a higher sort order over lower ones.
// One gesture at a time: a second pointer pressing the interface while one is held is taken but
// does nothing. Handlers (onClick, onValueChanged, ...) run in the frame's input phase.
//
// Notice: a message the engine itself must tell the player (progress that cannot be saved),
// drawn over every canvas in a window with an OK button. While it shows, every press goes to it;
// pressing OK closes it. It belongs to the system, so it outlives scene loads.

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/pointer_capture.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Button;
class Component;
class Canvas;
class GameObject;
class InputField;
class InputSystem;
class Slider;
struct RenderRegistry;
class UiPainter;
struct UiLayout;

class UiSystem final : public System, public PointerCapture {
public:
    // Becomes `input`'s pointer capture; `input` must outlive this system.
    explicit UiSystem(InputSystem& input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Null (the default) draws nothing.
    void setPainter(UiPainter* painter) { painter_ = painter; }
    // Logs every click, finished text entry and slider drag (what a player did, for runs and
    // tools); off by default.
    void setLogging(bool on) { logging_ = on; }

    // The topmost element under `position` (pixels) that takes presses, or null.
    GameObject* raycast(glm::vec2 position) const;
    // The text entry that has the focus, or null.
    InputField* focusedField() const;

    // Shows `message` under `title` until the player presses OK; replaces a notice showing.
    void showNotice(std::string title, std::string message);
    void closeNotice();
    bool noticeShown() const { return !noticeTitle_.empty(); }
    const std::string& noticeTitle() const { return noticeTitle_; }
    const std::string& noticeMessage() const { return noticeMessage_; }
    // Where the notice's OK button lies on screen (pixels, origin lower-left).
    UiRect noticeButton() const;

    // Tells the renderer what the interface shows this frame (RenderRegistry::interfaceRects):
    // texts, images at least half opaque, sliders and text entries.
    void onLateUpdate() override;
    void onRender() override;

    bool onPress(int pointerId, glm::vec2 position) override;
    void onCapturedMove(int pointerId, glm::vec2 position) override;
    void onCapturedRelease(int pointerId, glm::vec2 position, bool canceled) override;
    void onText(std::string_view utf8) override;
    void onKey(Key key) override;
    bool wantsTextInput() const override;

private:
    void sortCanvases() const;
    void endFocus();
    void logAction(const Component& element, const std::string& what) const;
    void dragSlider(Slider& slider, glm::vec2 position);
    void draw(const GameObject& object, const UiLayout& layout);
    void collectRects(const GameObject& object, const UiLayout& layout, std::vector<glm::vec4>& out) const;
    void drawSlider(const Slider& slider, const UiLayout& layout);
    void drawField(const InputField& field, const UiLayout& layout);
    void drawNotice();
    UiRect noticeWindow() const;

    InputSystem& input_;
    World& world_;              // The world running when the system was made.
    RenderRegistry& registry_;  // Its render registry (the interface's rectangles go there).
    UiPainter* painter_ = nullptr;
    bool logging_ = false;
    int pointerId_ = -1;  // The gesture the interface holds; -1 for none.
    Ref<Button> pressedButton_;
    Ref<Slider> draggedSlider_;
    Ref<InputField> focused_;
    mutable std::vector<Canvas*> canvases_;  // Root canvases, bottom to top (reused each frame).
    std::string scratch_;                    // Text with a caret (reused each frame).
    std::string noticeTitle_;                // Empty while no notice shows.
    std::string noticeMessage_;
};

}  // namespace engine
