// ShaderSources: the renderer's GLSL, written once for OpenGL 3.3 core and OpenGL ES 3.0.
//
// Each source starts after the #version line, which GlShader prefixes for the context at hand;
// precision statements are legal in both dialects.
#pragma once

namespace platform::gl::shaders {

// The scene's programs are built from these two sources: UNLIT; lit; and lit with
// RECEIVE_SHADOWS; each also PLAIN, for things without a picture. Lighting is worked out per
// vertex, because on a software rasteriser every per-pixel instruction is paid a million times a
// frame: the board's faces are flat and the dice's rounded edges have vertices enough for it.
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
layout(location = 9) in float aHiddenSides; // tile sides against a neighbour: +X 1, -X 2, +Z 4, -Z 8
layout(location = 10) in vec3 aTint;        // the vertex's own colour (scenery joined from shapes)
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform vec4 uFogColor; // alpha: the most haze there is
uniform vec2 uFogRange; // where the haze begins, and where it is thickest
#ifdef CLIP_TO_GROUND
uniform vec4 uClipPlane; // a ground drawn as the clear colour: what lies below it is cut away
#endif
// Few varyings: the rasteriser interpolates each one at every pixel.
out vec3 vUvAlpha; // texture coordinate, and the instance's alpha
out vec4 vLight;   // colour under sky and sun (unlit: the colour); alpha: the highlight
#ifdef RECEIVE_SHADOWS
out vec3 vDirect;        // the sun's part of vLight, which a shadow takes away
out vec3 vLightPosition; // in the shadow map, 0..1, the depth already biased
#endif
#ifdef SHAFT
out vec3 vShaft; // across the shaft 0..1, along it 0..1, and how far its pattern has scrolled
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // A hidden side folds to the tile's centre: its triangles have no area and cost nothing.
    int hidden = int(aHiddenSides);
    int side = aNormal.x > 0.99 ? 1 : aNormal.x < -0.99 ? 2 : aNormal.z > 0.99 ? 4 : aNormal.z < -0.99 ? 8 : 0;
    vec3 position = (hidden & side) != 0 ? vec3(0.0) : aPosition;
    vec4 world = model * vec4(position, 1.0);
#ifdef CLIP_TO_GROUND
    gl_ClipDistance[0] = dot(uClipPlane, world);
#endif
    vUvAlpha = vec3(aUvRect.xy + aUv * aUvRect.zw, aColor.a);
    gl_Position = uViewProjection * world;
    vec3 color = aColor.rgb * aTint;
#ifdef SHAFT
    vShaft = vec3(aUv, aUvRect.y);
#endif
#ifdef UNLIT
    vLight = vec4(color, 0.0);
#else
    mat3 m = mat3(model);
    // The inverse transpose of rotation x scale, without an inverse: divide by scale squared.
    vec3 inverseScale2 = vec3(1.0 / dot(m[0], m[0]), 1.0 / dot(m[1], m[1]), 1.0 / dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal * inverseScale2));
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + normalize(uCameraPosition - world.xyz));
    float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 40.0) * uSpecular : 0.0;
    // Direct light is scaled so that a lit face plus the sky's fill stays near its own colour.
    vec3 direct = color * uLightColor * (diffuse * 0.8);
    // Haze by distance, worked out here: what lies far off fades towards the world's air.
    float far = (distance(world.xyz, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
    float haze = uFogColor.a * clamp(far, 0.0, 1.0);
    vLight = vec4(mix(color * uAmbient + direct, uFogColor.rgb, haze), highlight * (1.0 - haze));
#ifdef RECEIVE_SHADOWS
    vDirect = direct * (1.0 - haze);
    vec4 p = uLightViewProjection * world; // orthographic: w is 1
    float bias = 0.0015 + 0.004 * (1.0 - diffuse);
    vLightPosition = vec3(p.xy * 0.5 + 0.5, p.z * 0.5 + 0.5 - bias);
#endif
#endif
}
)";

inline constexpr const char* SCENE_FRAGMENT = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vUvAlpha;
in vec4 vLight;
uniform sampler2D uTexture;
uniform vec3 uLightColor;
uniform float uShadowStrength;
#ifdef RECEIVE_SHADOWS
in vec3 vDirect;
in vec3 vLightPosition;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTap; // texture offset of the outer taps: softness x texel
#endif
#ifdef SHAFT
in vec3 vShaft;
#endif
out vec4 fragColor;
void main() {
#ifdef SHAFT
    // A shaft of light: soft at its sides and ends, with bands that drift along it. The bands
    // repeat once per unit of scroll, so the scroll wraps from 1 to 0 without a seam.
    float side = sin(3.14159265 * vShaft.x);
    float ends = smoothstep(0.0, 0.3, vShaft.y) * (1.0 - smoothstep(0.75, 1.0, vShaft.y));
    float s = 6.2831853 * (vShaft.y + vShaft.z);
    float bands = 0.6 + 0.25 * sin(2.0 * s + 7.0 * vShaft.x) + 0.15 * sin(3.0 * s - 4.0 * vShaft.x);
    fragColor = vec4(vLight.rgb, vUvAlpha.z * side * side * ends * bands);
    return;
#endif
#ifdef PLAIN
    const vec4 base = vec4(1.0); // the white picture, without the lookup
#else
    vec4 base = texture(uTexture, vUvAlpha.xy);
#endif
    float alpha = base.a * vUvAlpha.z;
#ifdef UNLIT
    fragColor = vec4(base.rgb * vLight.rgb, alpha);
#else
#ifdef RECEIVE_SHADOWS
    // Four filtered taps on a rotated square: each compares four texels, so sixteen in all
    // soften the edge. Outside the map the border is cleared to far: lit.
    vec2 a = uShadowTap * vec2(0.4, 1.0), b = uShadowTap * vec2(1.0, -0.4);
    float visible = 0.25 * (texture(uShadowMap, vec3(vLightPosition.xy + a, vLightPosition.z)) +
                            texture(uShadowMap, vec3(vLightPosition.xy - a, vLightPosition.z)) +
                            texture(uShadowMap, vec3(vLightPosition.xy + b, vLightPosition.z)) +
                            texture(uShadowMap, vec3(vLightPosition.xy - b, vLightPosition.z)));
    // The shadow takes away a share of the sun's light and all of its highlight.
    vec3 light = vLight.rgb - vDirect * ((1.0 - visible) * uShadowStrength);
    fragColor = vec4(base.rgb * light + uLightColor * (vLight.a * visible), alpha);
#else
    fragColor = vec4(base.rgb * vLight.rgb + uLightColor * vLight.a, alpha);
#endif
#endif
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

// The interface hands its fragments the lit scene's varyings, alike in number and in the
// components read (a texture coordinate with an alpha; a colour with a fourth value, here
// whether the texture is coverage): a software rasteriser compiles a routine for each such
// layout to set up triangles, which costs a start-up milliseconds.
inline constexpr const char* INTERFACE_VERTEX = R"(
precision highp float;
layout(location = 0) in vec2 aPosition; // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform int uCoverageOnly; // text: the texture holds coverage in its red channel
out vec3 vUvAlpha;
out vec4 vLight;
void main() {
    vUvAlpha = vec3(aUv, aColor.a);
    vLight = vec4(aColor.rgb, uCoverageOnly == 1 ? 1.0 : 0.0);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* INTERFACE_FRAGMENT = R"(
precision highp float;
in vec3 vUvAlpha;
in vec4 vLight;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUvAlpha.xy);
    vec4 color = vec4(vLight.rgb, vUvAlpha.z);
    fragColor = vLight.a > 0.5 ? vec4(color.rgb, color.a * t.r) : t * color;
}
)";

} // namespace platform::gl::shaders
