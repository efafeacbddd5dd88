// The interface font's file is data from the asset folder: only a TrueType file whose tables all
// lie inside it reaches the rasteriser; anything else is named and the built-in font stands in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/font_file.h"

namespace {

std::vector<unsigned char> shippedFont() {
    std::ifstream f(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets/Fonts/Comfortaa-Bold.ttf",
                    std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(FontCheck, AcceptsTheShippedFontAndRefusesBrokenOnes) {
    const std::vector<unsigned char> font = shippedFont();
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(engine::CheckTrueTypeFont(font), "");

    std::vector<unsigned char> truncated(font.begin(), font.begin() + static_cast<long>(font.size() / 2));
    std::vector<unsigned char> pastEnd = font;
    pastEnd[12 + 12] = 0x7F;  // the first table's length, high byte: far beyond the file
    std::vector<unsigned char> manyTables = font;
    manyTables[4] = 0xFF;  // a table directory longer than the file
    const std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'};
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "too short"},
        {"text", text, "unknown version tag"},
        {"truncated", truncated, "past the end"},
        {"table length", pastEnd, "past the end"},
        {"table count", manyTables, "past the end"},
    };
    for (const Case& c : cases)
        EXPECT_NE(engine::CheckTrueTypeFont(c.bytes).find(c.says), std::string::npos) << c.name;
}

}  // namespace
