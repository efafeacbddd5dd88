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
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For a rotation times a scale, the normal matrix is the model's 3x3 divided by the squared
    // scale along each axis.
    mat3 m = mat3(model);
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = m * (aNormal / scale2);
    vWorldPosition = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform int uShading;  // 0 lit, 1 unlit
uniform vec3 uEmission;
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

void main() {
    vec3 color = vColor.rgb;
    if (uShading == 0) {
        vec3 n = normalize(vNormal);
        // Trilight ambient: equator sideways, blending to sky above and ground below.
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                                  : mix(uAmbientEquator, uAmbientGround, -n.y);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        color = color * (ambient + uLightColor * diffuse) + uEmission;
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
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
// 0: world labels, twelve vertices a glyph: first a dark outline a little larger and a little
// farther from the eye, then the glyph itself, so thin strokes read on any backdrop.
// 1: screen overlay, the outlines only (six vertices a quad); 2: the overlay's fills.
uniform int uMode;
out vec4 vColor;
out vec2 vLocal;  // the fragment's place in the quad, label units from its lower-left corner
flat out vec3 vBox;  // the quad's width, height and corner radius, label units
const float kOutline = 0.08;       // label units (capital heights) around each stroke
const float kOutlineDepth = 0.03;  // label units behind the glyph
const vec3 kOutlineColor = vec3(0.06, 0.06, 0.09);
void main() {
    bool outline = uMode == 1 || (uMode == 0 && gl_VertexID < 6);
    int v = gl_VertexID % 6;
    int c = v < 3 ? v : (v == 3 ? 2 : (v == 4 ? 1 : 3));  // corners 0 1 2, then 2 1 3
    vec2 corner = vec2(float(c & 1), float((c >> 1) & 1));
    vec4 rect = outline ? aRect + vec4(-kOutline, -kOutline, 2.0 * kOutline, 2.0 * kOutline) : aRect;
    vec2 p = rect.xy + corner * rect.zw;
    vLocal = corner * rect.zw;
    vBox = vec3(rect.zw, aRadius);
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
flat in vec3 vBox;
layout(location = 0) out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (vBox.z > 0.0) {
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
