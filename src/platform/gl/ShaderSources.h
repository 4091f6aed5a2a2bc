// ShaderSources: the renderer's GLSL, written once for OpenGL 3.3 core and OpenGL ES 3.0.
//
// Each source starts after the #version line, which GlShader prefixes for the context at hand;
// precision statements are legal in both dialects.
#pragma once

namespace platform::gl::shaders {

inline constexpr const char* SCENE_VERTEX = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The inverse transpose of rotation x scale, without an inverse: divide by scale squared.
    vec3 inverseScale2 = vec3(1.0 / dot(m[0], m[0]), 1.0 / dot(m[1], m[1]), 1.0 / dot(m[2], m[2]));
    vNormal = m * (aNormal * inverseScale2);
    vUv = aUvRect.xy + aUv * aUvRect.zw;
    vColor = aColor;
    vLightPosition = uLightViewProjection * world;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* SCENE_FRAGMENT = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uShadows;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowSoftness;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform float uSpecular;
out vec4 fragColor;
const vec2 TAPS[12] = vec2[12](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));
float lightVisibility(vec3 normal, vec3 toLight) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(normal, toLight), 0.0);
    float bias = 0.0015 + 0.004 * slope;
    float sum = 0.0;
    for (int i = 0; i < 12; ++i)
        sum += texture(uShadowMap, vec3(p.xy + TAPS[i] * uShadowTexel * uShadowSoftness, p.z - bias));
    return sum / 12.0;
}
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    float visible = uShadows == 1 ? lightVisibility(n, toLight) : 1.0;
    float lightAmount = diffuse * mix(1.0, visible, uShadowStrength);
    vec3 halfway = normalize(toLight + normalize(uCameraPosition - vWorld));
    float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 40.0) * uSpecular * visible : 0.0;
    // Direct light is scaled so that a lit face plus the sky's fill stays near its own colour.
    vec3 color = base.rgb * (uAmbient + uLightColor * lightAmount * 0.8) + uLightColor * highlight;
    fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* SHADOW_FRAGMENT = R"(
precision highp float;
void main() {}
)";

// A triangle that covers the screen, made from the vertex number alone.
inline constexpr const char* FULLSCREEN_VERTEX = R"(
precision highp float;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Image effects: copy and tint, or a one-direction blur pass of nine weighted taps.
inline constexpr const char* EFFECT_FRAGMENT = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep; // texture offset between blur taps; zero copies
uniform vec4 uTint;
uniform float uDesaturate;
out vec4 fragColor;
void main() {
    const float WEIGHTS[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec4 c = texture(uImage, vUv) * WEIGHTS[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uImage, vUv + uStep * float(i)) * WEIGHTS[i];
        c += texture(uImage, vUv - uStep * float(i)) * WEIGHTS[i];
    }
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), uDesaturate);
    fragColor = vec4(c.rgb * uTint.rgb, 1.0);
}
)";

inline constexpr const char* INTERFACE_VERTEX = R"(
precision highp float;
layout(location = 0) in vec2 aPosition; // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* INTERFACE_FRAGMENT = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverageOnly; // text: the texture holds coverage in its red channel
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uCoverageOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

} // namespace platform::gl::shaders
