#pragma once
// Internal to platform/data: finds which declared field of which live object holds a handle, so
// that a null reference read names the object and the field.

#include <string>

namespace engine {

// `object "Level/Launcher", Trajectory.pointsPool` for a handle inside a declared field of a
// component of the current world (or `asset "Sound/SoundSettings", ...` inside a loaded asset);
// "" when the handle is no such field.
std::string DescribeHandle(const void* handle);

}  // namespace engine
