#pragma once
// Internal to the GL backend: the shader sources. They use nothing beyond OpenGL ES 3.0
// (explicit attribute locations, gl_VertexID, precision qualifiers) and carry no version line:
// the backend puts kDesktopVersion or kEsVersion in front, as the context is desktop OpenGL 3.3
// or OpenGL ES 3.0 (a phone's).

namespace engine::gl_shaders {

extern const char* const kDesktopVersion;  // "#version 330 core"
extern const char* const kEsVersion;       // "#version 300 es"

// Meshes, instanced: per-vertex position (0) and normal (1); per-instance model matrix columns
// (2 to 5) and colour (6). Lit or unlit by uShading; fog by uFogMode.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// The sky: one full-screen triangle made from gl_VertexID, coloured by view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Text quads, instanced: per-instance origin (0), right (1), up (2), rect (3), colour (4); the
// corner comes from gl_VertexID of a four-vertex strip.
extern const char* const kTextVertex;
extern const char* const kTextFragment;

}  // namespace engine::gl_shaders
