#include "platform/input/input_event.h"

namespace engine {

InputEvent InputEvent::Text(std::string_view utf8) {
    InputEvent e;
    e.kind = Kind::Text;
    size_t n = utf8.size() < e.text.size() - 1 ? utf8.size() : e.text.size() - 1;
    // Never cut inside a character: back up over continuation bytes (10xxxxxx).
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    for (size_t i = 0; i < n; ++i) e.text[i] = utf8[i];
    e.text[n] = '\0';
    return e;
}

}  // namespace engine
