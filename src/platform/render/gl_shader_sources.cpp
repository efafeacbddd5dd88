#include "platform/render/gl_shader_sources.h"

namespace engine::gl_shaders {

const char* const kDesktopVersion = "#version 330 core\n";
const char* const kEsVersion = "#version 300 es\n";

const char* const kMeshVertex = R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec3 vLocal;       // the vertex in mesh space
flat out vec3 vScale;  // the instance's scale along its own axes
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For a rotation times a scale, the normal matrix is the model's 3x3 divided by the squared
    // scale along each axis.
    mat3 m = mat3(model);
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = m * (aNormal / scale2);
    vLocal = aPosition;
    vScale = sqrt(scale2);
    vWorldPosition = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec3 vLocal;
flat in vec3 vScale;
uniform int uShading;  // 0 lit, 1 unlit, 2 road (lit, with markings)
uniform vec3 uEmission;
uniform vec4 uRim;        // colour of the rim toward the silhouette; its alpha how much (0 none)
uniform vec3 uRoadLine;   // road: the dashed centre line, the kerbs' light blocks, the arena's lines
uniform vec3 uRoadEdge;   // road: the kerbs' coloured blocks
uniform vec3 uRoadArena;  // road: the tint of a piece as wide as long (the arena behind the finish)
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
layout(location = 0) out vec4 fragColor;

float fogVisibility(float distance) {
    if (uFogMode == 1) return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-5), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * distance);
    if (uFogMode == 3) { float d = uFogParams.z * distance; return exp(-d * d); }
    return 1.0;
}

// A line of half-width `halfWidth` at distance `d` from its middle, smoothed over a pixel.
float band(float d, float halfWidth) {
    float aa = max(fwidth(d), 1e-4);
    return 1.0 - smoothstep(halfWidth - aa, halfWidth + aa, d);
}

// The markings on the top face of a road slab (a box), in metres from the slab's middle. A piece
// much longer than wide is a lane: kerbs of alternating blocks along both sides, a dashed centre
// line, and bands a shade apart across it so its speed reads. Any other piece is an arena: tinted,
// framed by a line, a ring in its middle.
vec3 roadMarkings(vec3 base) {
    vec2 size = vScale.xz;
    vec2 p = vLocal.xz * size;
    vec2 fromEdge = 0.5 * size - abs(p);
    float along = vWorldPosition.z;
    if (size.y > 3.0 * size.x) {
        base *= mix(1.0, 0.93, step(0.5, fract(along / 8.0)));
        float dash = band(abs(p.x), 0.07) * step(fract(along / 4.0), 0.55);
        base = mix(base, uRoadLine, 0.8 * dash);
        vec3 kerb = mix(uRoadLine, uRoadEdge, step(0.5, fract(along / 2.0)));
        return mix(base, kerb, band(fromEdge.x, 0.22));
    }
    base = mix(base, uRoadArena, 0.4);
    float frame = band(min(fromEdge.x, fromEdge.y), 0.3);
    float ring = band(abs(length(p) - 0.3 * min(size.x, size.y)), 0.14);
    return mix(base, uRoadLine, max(frame, ring));
}

void main() {
    vec3 color = vColor.rgb;
    if (uShading == 2 && vLocal.y > 0.49) color = roadMarkings(color);
    if (uShading != 1) {
        vec3 n = normalize(vNormal);
        // Trilight ambient: equator sideways, blending to sky above and ground below.
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                                  : mix(uAmbientEquator, uAmbientGround, -n.y);
        // A soft sun: its light wraps a little past the side it faces, so shaded sides are not flat.
        float diffuse = clamp((dot(n, -uLightDirection) + 0.3) / 1.3, 0.0, 1.0);
        color = color * (ambient + uLightColor * diffuse) + uEmission;
    }
    if (uRim.a > 0.0) {
        // Toward the silhouette the surface turns from the eye: there the rim colour takes over,
        // an outline of sorts that keeps small round things readable on any backdrop.
        float facing = abs(dot(normalize(vNormal), normalize(uCameraPosition - vWorldPosition)));
        color = mix(color, uRim.rgb, uRim.a * smoothstep(0.38, 0.5, 1.0 - facing));
    }
    float visibility = fogVisibility(distance(vWorldPosition, uCameraPosition));
    fragColor = vec4(mix(uFogColor, color, visibility), 1.0);
}
)";

const char* const kSkyVertex = R"(precision highp float;
out vec2 vClip;
void main() {
    // (-1, -1), (3, -1), (-1, 3): one triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(precision highp float;
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float y = direction.y;
    vec3 color = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.6))
                          : mix(uSkyHorizon, uSkyBottom, pow(-y, 0.4));
    fragColor = vec4(color, 1.0);
}
)";

const char* const kTextVertex = R"(precision highp float;
layout(location = 0) in vec3 aOrigin;
layout(location = 1) in vec3 aRight;
layout(location = 2) in vec3 aUp;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aRadius;
layout(location = 6) in vec4 aUv;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uPad;  // label units the scene font's distances reach beyond a glyph's ink
// 0: world labels, twelve vertices a glyph: first a dark outline a little farther from the eye,
// then the glyph itself, so letters read on any backdrop.
// 1: screen overlay, the outlines only (six vertices a quad); 2: the overlay's fills.
uniform int uMode;
out vec4 vColor;
out vec2 vLocal;  // the fragment's place in the quad, label units from its lower-left corner
out vec2 vUv;
flat out vec3 vBox;  // the quad's width, height and corner radius, label units
flat out vec2 vGlyph;  // x: 1 for a glyph of the scene font; y: 1 for its outline
const float kStrokeOutline = 0.08;  // label units (capital heights) around a stroke
const float kOutlineDepth = 0.03;   // label units behind the glyph
const vec3 kOutlineColor = vec3(0.06, 0.06, 0.09);
void main() {
    bool outline = uMode == 1 || (uMode == 0 && gl_VertexID < 6);
    bool font = aUv.z > aUv.x;
    int v = gl_VertexID % 6;
    int c = v < 3 ? v : (v == 3 ? 2 : (v == 4 ? 1 : 3));  // corners 0 1 2, then 2 1 3
    vec2 corner = vec2(float(c & 1), float((c >> 1) & 1));
    // A font glyph's quad covers its distances, outline and all; a stroke's outline is a
    // larger quad.
    float grow = font ? uPad : (outline ? kStrokeOutline : 0.0);
    vec4 rect = aRect + vec4(-grow, -grow, 2.0 * grow, 2.0 * grow);
    vec2 p = rect.xy + corner * rect.zw;
    vLocal = corner * rect.zw;
    vUv = mix(aUv.xy, aUv.zw, corner);
    vBox = vec3(rect.zw, aRadius);
    vGlyph = vec2(font ? 1.0 : 0.0, outline ? 1.0 : 0.0);
    vec3 world = aOrigin + aRight * p.x + aUp * p.y;
    if (outline && uMode == 0) world += normalize(world - uCameraPosition) * (kOutlineDepth * length(aUp));
    vColor = outline ? vec4(kOutlineColor, aColor.a) : aColor;
    // A rounded backing has no outline: its outline quad collapses.
    if (outline && aRadius > 0.0) world = aOrigin;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kTextFragment = R"(precision highp float;
in vec4 vColor;
in vec2 vLocal;
in vec2 vUv;
flat in vec3 vBox;
flat in vec2 vGlyph;
uniform sampler2D uAtlas;
uniform float uDistancePerCap;  // change of an atlas texel's value over a capital height
layout(location = 0) out vec4 fragColor;
const float kFontOutline = 0.13;  // capital heights of outline around a font glyph
void main() {
    float alpha = vColor.a;
    if (vGlyph.x > 0.5) {
        // Signed distance: 0.5 on the glyph's edge; the outline reads a lower level. The edge
        // is smoothed over about a pixel, whatever the glyph's size on the screen.
        float d = texture(uAtlas, vUv).r;
        float edge = vGlyph.y > 0.5 ? 0.5 - kFontOutline * uDistancePerCap : 0.5;
        float w = max(fwidth(d) * 0.75, 1e-4);
        alpha *= smoothstep(edge - w, edge + w, d);
        if (alpha < 0.004) discard;
    } else if (vBox.z > 0.0) {
        // Rounded rectangle: distance outside the inner rectangle against the radius, with a
        // soft edge about a pixel wide.
        vec2 halfSize = vBox.xy * 0.5;
        vec2 q = abs(vLocal - halfSize) - (halfSize - vec2(vBox.z));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
        alpha *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace engine::gl_shaders
