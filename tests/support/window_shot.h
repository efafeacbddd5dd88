#pragma once
// What the tests that run the laneclash program in a window under Xvfb share: finding programs
// and the built game, quoting paths for the shell, reading its output and loading the PNG it wrote.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace window_shot {

namespace fs = std::filesystem;

inline bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// The laneclash program of the build this test program belongs to.
inline fs::path laneclashBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "laneclash";
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

struct Rgb {
    float r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int yFromTop) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(yFromTop) * width + x) * 3];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
};

inline bool load(const fs::path& file, Image& image) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (data == nullptr) return false;
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace window_shot
