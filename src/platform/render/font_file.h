#pragma once
// TrueType font files, read from the asset folder. A font is data like any other asset: only a
// file whose tables all lie inside it reaches a rasteriser, which trusts them.

#include <string>
#include <vector>

namespace engine {

// Empty if `bytes` hold a TrueType font whose tables all lie inside it (what the rasteriser
// relies on); otherwise what is wrong with it.
std::string CheckTrueTypeFont(const std::vector<unsigned char>& bytes);

// The whole file if it is such a font; else empty, and `error` says why.
std::vector<unsigned char> ReadTrueTypeFile(const std::string& path, std::string& error);

}  // namespace engine
