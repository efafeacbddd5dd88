#pragma once
// A journal of the input a run gets, frame by frame: recording (a replay file is written from
// it) or playing back (the recorded input replaces what the sources produced). The input system
// hands the journal each frame's events and screen size in its input phase, after pumping its
// sources and before applying anything, so what is recorded is exactly what the frame applies
// and what is played back is applied exactly as it was.

#include <vector>

#include "platform/input/input_event.h"

namespace engine {

class InputJournal {
public:
    virtual ~InputJournal() = default;
    // The events this frame is about to apply and the screen size it sees (pixels). A recorder
    // reads them; a player replaces them.
    virtual void onFrameInput(std::vector<InputEvent>& events, int& screenWidth, int& screenHeight) = 0;
};

}  // namespace engine
