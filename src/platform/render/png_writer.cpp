#include "platform/render/png_writer.h"

#include "platform/core/log.h"

// Static, so the writer stays private to this file whoever else uses the library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Cannot write the screenshot '" + path + "': the image is empty");
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Cannot write the screenshot '" + path + "': the file could not be written");
        return false;
    }
    return true;
}

}  // namespace engine
