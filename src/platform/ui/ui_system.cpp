#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/render_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_painter.h"

namespace engine {

namespace {

template <class T>
T* enabledComponent(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

bool takesPresses(const GameObject& object) {
    if (enabledComponent<Button>(object) || enabledComponent<Slider>(object) ||
        enabledComponent<InputField>(object))
        return true;
    const Image* image = enabledComponent<Image>(object);
    return image != nullptr && image->raycastTarget;
}

bool hasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return true;
    return false;
}

// Depth first, top of the drawing order first: later siblings, then children, then the object.
GameObject* hitIn(const GameObject& object, const UiLayout& layout, glm::vec2 p) {
    const auto& children = object.transform().children();
    for (size_t i = children.size(); i-- > 0;) {
        const GameObject& child = children[i]->gameObject();
        if (!child.activeSelf()) continue;
        if (GameObject* hit = hitIn(child, ChildLayout(layout, child), p)) return hit;
    }
    if (takesPresses(object) && layout.screenRect().contains(p)) return const_cast<GameObject*>(&object);
    return nullptr;
}

// Screen pixels per reference pixel for sizes that do not stretch (corners, fonts).
float uniformScale(const UiLayout& l) {
    return std::min(std::abs(l.scale.x), std::abs(l.scale.y));
}

Color tinted(Color c, float rgb, float alpha) {
    return Color{c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

constexpr float kFieldPadding = 20.f;  // Reference pixels between a text entry's edge and its text.

}  // namespace

UiSystem::UiSystem(InputSystem& input)
    : input_(input), world_(World::current()), registry_(RenderRegistry::of(world_)) {
    input_.setCapture(this);
    canvases_.reserve(16);
    scratch_.reserve(InputField::kMaxCharacters * 4 + 8);
}

UiSystem::~UiSystem() {
    if (input_.capture() == this) input_.setCapture(nullptr);
}

void UiSystem::sortCanvases() const {
    canvases_.clear();
    for (Canvas* c : Canvas::live(world_))
        if (!hasCanvasAbove(c->gameObject())) canvases_.push_back(c);
    // Insertion sort: stable (equal sort orders keep the order they became live) and free of
    // allocation; there are a handful of canvases.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

GameObject* UiSystem::raycast(glm::vec2 position) const {
    sortCanvases();
    for (size_t i = canvases_.size(); i-- > 0;) {
        const Canvas& canvas = *canvases_[i];
        const UiLayout root = CanvasLayout(canvas, Screen::width(), Screen::height());
        if (GameObject* hit = hitIn(canvas.gameObject(), root, position)) return hit;
    }
    return nullptr;
}

InputField* UiSystem::focusedField() const {
    InputField* f = focused_.get();
    return f != nullptr && f->isFocused() ? f : nullptr;
}

void UiSystem::endFocus() {
    if (InputField* f = focusedField()) {
        f->endEdit();
        if (logging_) logAction(*f, "entered \"" + f->text() + "\"");
    }
    focused_.reset();
}

void UiSystem::logAction(const Component& element, const std::string& what) const {
    std::string path = element.gameObject().name();
    for (const Transform* t = element.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    Log::Info("UI: " + path + " " + what);
}

void UiSystem::showNotice(std::string title, std::string message) {
    noticeTitle_ = title.empty() ? std::string("Notice") : std::move(title);
    noticeMessage_ = std::move(message);
}

void UiSystem::closeNotice() {
    noticeTitle_.clear();
    noticeMessage_.clear();
}

// The window: most of the screen's width, centred, tall enough for a few lines of text.
UiRect UiSystem::noticeWindow() const {
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const glm::vec2 half{screen.x * 0.43f, std::min(screen.y * 0.2f, screen.x * 0.5f)};
    return UiRect{screen * 0.5f - half, screen * 0.5f + half};
}

UiRect UiSystem::noticeButton() const {
    const UiRect w = noticeWindow();
    const float h = w.height() * 0.2f;
    const float cx = w.center().x;
    return UiRect{{cx - w.width() * 0.2f, w.min.y + h * 0.4f}, {cx + w.width() * 0.2f, w.min.y + h * 1.4f}};
}

bool UiSystem::onPress(int pointerId, glm::vec2 position) {
    if (noticeShown()) {
        // The notice is modal: the press is its own, and OK closes it.
        if (noticeButton().contains(position)) closeNotice();
        return true;
    }
    GameObject* hit = raycast(position);
    // The nearest control on the element or above it.
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        button = enabledComponent<Button>(o);
        slider = enabledComponent<Slider>(o);
        field = enabledComponent<InputField>(o);
        if (button || slider || field || o.GetComponent<Canvas>() != nullptr) break;
    }
    // A press anywhere but on the focused entry ends its edit.
    if (field == nullptr || field != focusedField()) endFocus();
    if (hit == nullptr) return false;
    if (pointerId_ >= 0) return true;  // One gesture at a time.

    pointerId_ = pointerId;
    if (button != nullptr) {
        pressedButton_ = button;
        button->pressed_ = true;
    } else if (slider != nullptr && slider->interactable) {
        draggedSlider_ = slider;
        dragSlider(*slider, position);
    } else if (field != nullptr && field->interactable && field != focusedField()) {
        field->focused_ = true;
        focused_ = field;
    }
    return true;
}

void UiSystem::onCapturedMove(int pointerId, glm::vec2 position) {
    if (pointerId != pointerId_) return;
    if (Button* b = pressedButton_.get())
        b->pressed_ = LayoutOf(b->gameObject()).screenRect().contains(position);
    if (Slider* s = draggedSlider_.get(); s != nullptr && s->isActiveAndEnabled() && s->interactable)
        dragSlider(*s, position);
}

void UiSystem::onCapturedRelease(int pointerId, glm::vec2 position, bool canceled) {
    if (pointerId != pointerId_) return;
    pointerId_ = -1;
    Button* b = pressedButton_.get();
    pressedButton_.reset();
    if (Slider* s = draggedSlider_.get(); s != nullptr && logging_)
        logAction(*s, "set to " + std::to_string(s->value()));
    draggedSlider_.reset();
    if (b == nullptr) return;
    b->pressed_ = false;
    if (canceled || !b->interactable || !b->isActiveAndEnabled()) return;
    if (LayoutOf(b->gameObject()).screenRect().contains(position)) {
        if (logging_) logAction(*b, "clicked");
        b->onClick.Invoke();
    }
}

void UiSystem::dragSlider(Slider& slider, glm::vec2 position) {
    const UiRect r = LayoutOf(slider.gameObject()).screenRect();
    // The handle's centre travels between half a handle in from either end.
    const float inset = r.height() * 0.5f;
    const float travel = r.width() - 2.f * inset;
    const float t = travel > 0.f ? (position.x - (r.min.x + inset)) / travel : 0.5f;
    slider.setNormalizedValue(t);
}

void UiSystem::onText(std::string_view utf8) {
    if (InputField* f = focusedField(); f != nullptr && f->interactable) f->typeText(utf8);
}

void UiSystem::onKey(Key key) {
    InputField* f = focusedField();
    if (f == nullptr) return;
    if (key == Key::Backspace) {
        if (f->interactable) f->deleteBack();
    } else {
        endFocus();
    }
}

bool UiSystem::wantsTextInput() const {
    const InputField* f = focusedField();
    return f != nullptr && f->isActiveAndEnabled();
}

// --- Drawing ---------------------------------------------------------------------------------

void UiSystem::onLateUpdate() {
    std::vector<glm::vec4>& rects = registry_.interfaceRects;
    rects.clear();
    sortCanvases();
    for (Canvas* canvas : canvases_)
        collectRects(canvas->gameObject(), CanvasLayout(*canvas, Screen::width(), Screen::height()), rects);
}

void UiSystem::collectRects(const GameObject& object, const UiLayout& layout,
                            std::vector<glm::vec4>& out) const {
    const Image* image = enabledComponent<Image>(object);
    const Text* text = enabledComponent<Text>(object);
    // A faint image (a dimming shade, a full-screen tap area) shows the world through it.
    constexpr float kSolid = 0.5f;
    if ((image != nullptr && image->color.a >= kSolid) || (text != nullptr && !text->text().empty()) ||
        enabledComponent<Slider>(object) != nullptr || enabledComponent<InputField>(object) != nullptr) {
        const UiRect r = layout.screenRect();
        if (r.width() > 0.f && r.height() > 0.f) out.push_back({r.min.x, r.min.y, r.max.x, r.max.y});
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.activeSelf()) collectRects(o, ChildLayout(layout, o), out);
    }
}

void UiSystem::onRender() {
    if (painter_ == nullptr) return;
    painter_->beginFrame(Screen::width(), Screen::height());
    sortCanvases();
    for (Canvas* canvas : canvases_)
        draw(canvas->gameObject(), CanvasLayout(*canvas, Screen::width(), Screen::height()));
    if (noticeShown()) drawNotice();
    painter_->endFrame();
}

void UiSystem::drawNotice() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    painter_->fillRect(UiRect{{0.f, 0.f}, {w, h}}, Color{0.f, 0.f, 0.f, 0.6f}, 0.f);
    const UiRect window = noticeWindow();
    const float unit = window.width() / 20.f;  // text sizes and margins follow the window
    painter_->fillRect(window, Color{0.16f, 0.18f, 0.24f, 0.97f}, unit);
    const UiRect title{{window.min.x + unit, window.max.y - unit * 3.2f},
                       {window.max.x - unit, window.max.y - unit}};
    painter_->text(title, noticeTitle_, unit * 1.5f, Color{1.f, 0.82f, 0.4f, 1.f}, TextAnchor::MiddleCenter,
                   false);
    const UiRect button = noticeButton();
    const UiRect body{{window.min.x + unit, button.max.y + unit * 0.5f},
                      {window.max.x - unit, title.min.y - unit * 0.5f}};
    painter_->text(body, noticeMessage_, unit * 0.95f, Color{1.f, 1.f, 1.f, 1.f}, TextAnchor::UpperCenter,
                   true);
    painter_->fillRect(button, Color{0.35f, 0.7f, 0.4f, 1.f}, button.height() * 0.3f);
    painter_->text(button, "OK", unit * 1.3f, Color{1.f, 1.f, 1.f, 1.f}, TextAnchor::MiddleCenter, false);
}

void UiSystem::draw(const GameObject& object, const UiLayout& layout) {
    const UiRect rect = layout.screenRect();
    const float scale = uniformScale(layout);
    if (const Image* image = enabledComponent<Image>(object)) {
        Color c = image->color;
        if (const Button* b = enabledComponent<Button>(object)) {
            if (!b->interactable)
                c = tinted(c, 1.f, 0.5f);
            else if (b->isPressed())
                c = tinted(c, 0.78f, 1.f);
        }
        painter_->fillRect(rect, c, image->cornerRadius * scale);
    }
    if (const Slider* s = enabledComponent<Slider>(object)) drawSlider(*s, layout);
    if (const InputField* f = enabledComponent<InputField>(object)) drawField(*f, layout);
    if (const Text* t = enabledComponent<Text>(object); t != nullptr && !t->text().empty())
        painter_->text(rect, t->text(), t->fontSize * scale, t->color, t->alignment, t->wrap);

    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.activeSelf()) draw(o, ChildLayout(layout, o));
    }
}

void UiSystem::drawSlider(const Slider& slider, const UiLayout& layout) {
    const UiRect r = layout.screenRect();
    const float radius = r.height() * 0.5f;
    const float travel = std::max(r.width() - 2.f * radius, 0.f);
    const float handleX = r.min.x + radius + travel * slider.normalizedValue();
    const float trackHalf = r.height() * 0.18f;
    const float midY = r.center().y;
    const float alpha = slider.interactable ? 1.f : 0.5f;
    painter_->fillRect(
        UiRect{{r.min.x + radius * 0.5f, midY - trackHalf}, {r.max.x - radius * 0.5f, midY + trackHalf}},
        tinted(slider.backgroundColor, 1.f, alpha), trackHalf);
    painter_->fillRect(UiRect{{r.min.x + radius * 0.5f, midY - trackHalf}, {handleX, midY + trackHalf}},
                       tinted(slider.fillColor, 1.f, alpha), trackHalf);
    painter_->fillRect(UiRect{{handleX - radius, r.min.y}, {handleX + radius, r.max.y}},
                       tinted(slider.handleColor, 1.f, alpha), radius);
}

void UiSystem::drawField(const InputField& field, const UiLayout& layout) {
    const UiRect r = layout.screenRect();
    const float scale = uniformScale(layout);
    painter_->fillRect(r, field.backgroundColor, field.cornerRadius * scale);
    const float pad = kFieldPadding * scale;
    const UiRect inner{{r.min.x + pad, r.min.y}, {std::max(r.max.x - pad, r.min.x + pad), r.max.y}};
    const bool focused = field.isFocused();
    if (field.text().empty() && !focused) {
        if (!field.placeholder.empty())
            painter_->text(inner, field.placeholder, field.fontSize * scale,
                           tinted(field.textColor, 1.f, 0.45f), TextAnchor::MiddleLeft, false);
        return;
    }
    scratch_.assign(field.text());
    // The caret blinks on unscaled time, so it keeps blinking while the game is paused.
    if (focused && std::fmod(Time::unscaledTime(), 1.0) < 0.5) scratch_ += '|';
    painter_->text(inner, scratch_, field.fontSize * scale, field.textColor, TextAnchor::MiddleLeft, false);
}

}  // namespace engine
