#pragma once
// Internal to the renderer: writes an RGBA image to a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width * height pixels, top row first. Returns false (logged with the path) when
// the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
