#pragma once
// Input: the primary pointer, touches and the screen size, as game code reads them.
//
// Model. The window backend (or a script, in tests and autoplay) queues raw events on the
// `InputSystem`; at the start of each frame (the world's input phase) the system latches them
// into one frame state that stays fixed until the next frame. Game code reads that state through
// the static facades below, so every reader in a frame sees the same press, position and phases.
//
// Mouse and touch are one pointer model. The mouse is pointer 0; each finger is its own pointer.
// The primary pointer is the one pressed while no other pointer was primary: the left mouse
// button or the first finger down. `GetMouseButton*(0)` report it; every pressed pointer also
// appears as a touch (the mouse, while its button is held, reads as one touch), so touch code works
// with a mouse on a desktop too.
//
// Coordinates are pixels with the origin at the lower-left corner of the screen and y up (the
// usual engine convention): (0, 0) is the lower-left corner, (Screen::width(), Screen::height())
// the upper-right one.
//
// User interface first: a press that lands on an element of the user interface belongs to the
// interface for its whole gesture. Game code does not see it: GetMouseButtonDown stays false
// that frame, and GetMouseButton and GetMouseButtonUp stay false until the gesture ends; the
// pointer is not listed among the touches. So pressing a button never starts a throw.
//
// Every press ends with exactly one release for game code: a canceled gesture (the app loses
// the focus, the system takes the touch) reads as a release with the touch phase Canceled.

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;             // The pointer id (0 = the mouse, fingers from 1).
    glm::vec2 position{0.f};       // Pixels, origin lower-left.
    glm::vec2 deltaPosition{0.f};  // Pixels moved since the previous frame.
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // Button 0 is the primary pointer (left mouse button or first finger); other buttons read
    // false. Down and Up are true only in the frame the press or release was latched; a press and
    // a release within one frame make both true.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's position in pixels (the mouse's even while no button is held; the
    // last known position once a finger lifts).
    static glm::vec2 mousePosition();
    // Pointers pressed this frame or still held, plus those that ended this frame, in the order
    // they were pressed. Gestures the user interface took are not listed.
    static int touchCount();
    // Touch `index` in [0, touchCount()); any other index reads an empty touch (fingerId -1).
    static Touch GetTouch(int index);
};

// The size of the drawing surface in pixels.
class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
