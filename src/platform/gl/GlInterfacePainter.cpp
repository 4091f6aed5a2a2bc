// Interface drawing: rectangles resolved from anchors, images as quads, text from a baked atlas.
#include "platform/gl/GlInterfacePainter.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "platform/gl/GlTextureLibrary.h"
#include "platform/gl/ShaderSources.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace platform::gl {

namespace {
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The gamepad's focus: a warm ring just outside the control, in interface units.
constexpr float FOCUS_RING_COLOUR[4] = {1.0f, 0.82f, 0.25f, 1.0f};
constexpr float FOCUS_RING_WIDTH = 4, FOCUS_RING_GAP = 2;

// The first kind of control found decides: on an object with both a button and a toggle, only the
// button's focus counts.
bool hasFocus(const engine::SceneObject& o) {
    if (auto* b = o.get<engine::UiButton>()) return b->isFocused();
    if (auto* t = o.get<engine::UiToggle>()) return t->isFocused();
    if (auto* s = o.get<engine::UiSlider>()) return s->isFocused();
    return false;
}
} // namespace

GlInterfacePainter::GlInterfacePainter(GlTextureLibrary& textures,
                                       std::optional<FontFace::Atlas> atlas,
                                       const PictureCache* programs)
    : textures_(textures), atlas_(std::move(atlas)) {
    std::string error;
    // Built before the GL objects are generated: a constructor that throws never runs its
    // destructor, so nothing made earlier in this body would be deleted.
    if (!shader_.build("interface", shaders::INTERFACE_VERTEX, shaders::INTERFACE_FRAGMENT, &error,
                       programs))
        throw std::runtime_error(error);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // One vertex is 8 floats, 32 bytes: position at byte 0, texture coordinates at 8, colour at
    // 16. quad() must write this same order. The buffer has to be bound during the pointer calls,
    // because the vertex array records which buffer each attribute reads.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(4 * sizeof(float)));
    glBindVertexArray(0);
}

GlInterfacePainter::~GlInterfacePainter() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

int GlInterfacePainter::draw(const engine::World& world, int width, int height) {
    drawCalls_ = 0;
    std::vector<const engine::SceneObject*> canvases;
    world.forEachActive([&](engine::SceneObject& o) {
        auto* canvas = o.get<engine::Canvas>();
        // A canvas inside another canvas is part of the outer one's tree.
        if (canvas && canvas->enabled && (!o.parent() || !o.parent()->get<engine::Canvas>()))
            canvases.push_back(&o);
    });
    if (canvases.empty()) return 0;
    // Lower sortOrder is painted first and so ends up underneath. The stable sort leaves canvases
    // of equal order in the order the world visited them.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) {
        return a->template get<engine::Canvas>()->sortOrder <
               b->template get<engine::Canvas>()->sortOrder;
    });
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that drawing over an opaque target leaves it opaque: a
    // half-transparent quad gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 +
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    glUniform2f(shader_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(shader_.uniform("uTexture"), 0);
    glBindVertexArray(vertexArray_);
    engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    for (const engine::SceneObject* canvas : canvases) {
        float scale = canvas->get<engine::Canvas>()->scaleFactor(world, screen);
        // Rectangles are resolved in interface units and turned into pixels by `scale`: a
        // 1920x1080 target at scale 2 is laid out as 960x540.
        paint(*canvas, {{0, 0}, screen / scale}, scale);
    }
    // paint() leaves its last batch queued, so it must be drawn while the program, vertex array
    // and blending are still set.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return drawCalls_;
}

void GlInterfacePainter::paint(const engine::SceneObject& object, const engine::ScreenRect& parent,
                               float scale) {
    // Returning here skips the whole subtree, children included.
    if (!object.activeSelf()) return;
    engine::ScreenRect rect = parent;
    // An object without a UiRect hands its parent's rectangle on to its children unchanged.
    if (auto* r = object.get<engine::UiRect>()) rect = r->rectIn(parent);
    float x0 = rect.min.x * scale, y0 = rect.min.y * scale;
    float x1 = rect.max.x * scale, y1 = rect.max.y * scale;
    if (auto* image = object.get<engine::UiImage>(); image && image->enabled) {
        const engine::Sprite* s = image->sprite;
        useTexture(s ? s->texture : "", false);
        const float color[4] = {image->color.r, image->color.g, image->color.b, image->color.a};
        if (s)
            quad(x0, y0, x1, y1, s->u0, s->v0, s->u1, s->v1, color);
        else
            quad(x0, y0, x1, y1, 0, 0, 1, 1, color);
    }
    if (auto* text = object.get<engine::UiText>(); text && text->enabled && atlas_) {
        useTexture(FONT_ATLAS, true);
        const float color[4] = {text->color.r, text->color.g, text->color.b, text->color.a};
        // `s` takes baked pixels to screen pixels: font size 24 at scale 2 is 48 pixels high, so
        // with a bake of 48 it is 1.
        float s = text->fontSize * scale / BAKED_HEIGHT, lineHeight = text->fontSize * scale;
        std::vector<std::string_view> lines;
        std::string_view all = text->text;
        // Empty text still yields one empty line, and a trailing newline adds an empty last line
        // that counts towards the block's height.
        for (size_t start = 0;;) {
            size_t end = all.find('\n', start);
            lines.push_back(all.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // y grows upwards here, so the block is centred by starting half its height above the
        // middle: two lines of 48 pixels start 48 above it.
        float blockTop = (y0 + y1) / 2 + lineHeight * static_cast<float>(lines.size()) / 2;
        const float atlasW = static_cast<float>(atlas_->width),
                    atlasH = static_cast<float>(atlas_->height);
        for (size_t l = 0; l < lines.size(); ++l) {
            float width = 0;
            for (char ch : lines[l])
                if (ch >= 32 && ch < 127)
                    width += atlas_->chars[static_cast<size_t>(ch - 32)].advance * s;
            float pen = text->alignment == engine::UiText::Alignment::Left ? x0
                        : text->alignment == engine::UiText::Alignment::Right
                            ? x1 - width
                            : (x0 + x1 - width) / 2;
            float baseline = blockTop - lineHeight * static_cast<float>(l) - atlas_->ascent * s -
                             (lineHeight - atlas_->pixelHeight * s) / 2;
            for (char ch : lines[l]) {
                // Must skip exactly what the width loop skips, or aligned lines shift. It also
                // keeps the index within the 95 baked characters; bytes of multi-byte UTF-8
                // characters are dropped here.
                if (ch < 32 || ch >= 127) continue;
                const FontFace::BakedChar& c = atlas_->chars[static_cast<size_t>(ch - 32)];
                // Baked offsets count downwards from the baseline, hence the subtraction: an
                // offset of -30 puts the glyph's top 30 * s above it.
                float top = baseline - c.offsetY * s;
                float left = pen + c.offsetX * s;
                float w = (c.x1 - c.x0) * s, h = (c.y1 - c.y0) * s;
                // The atlas was uploaded bottom row first, so its rows count down from v = 1.
                quad(left, top - h, left + w, top, c.x0 / atlasW, 1 - c.y1 / atlasH, c.x1 / atlasW,
                     1 - c.y0 / atlasH, color);
                pen += c.advance * s;
            }
        }
    }
    // Children come after their parent's own image and text, because with no depth test whatever
    // is queued later covers what came before.
    for (auto& child : object.children()) paint(*child, rect, scale);
    if (hasFocus(object)) {
        // Over the control and its label, so it shows on any colour of button.
        useTexture("", false);
        float gap = FOCUS_RING_GAP * scale, w = FOCUS_RING_WIDTH * scale;
        float l = x0 - gap - w, r = x1 + gap + w, b = y0 - gap - w, t = y1 + gap + w;
        quad(l, b, r, b + w, 0, 0, 1, 1, FOCUS_RING_COLOUR);
        quad(l, t - w, r, t, 0, 0, 1, 1, FOCUS_RING_COLOUR);
        // The side strips stop short of the top and bottom ones, so the four do not overlap at the
        // corners.
        quad(l, b + w, l + w, t - w, 0, 0, 1, 1, FOCUS_RING_COLOUR);
        quad(r - w, b + w, r, t - w, 0, 0, 1, 1, FOCUS_RING_COLOUR);
    }
}

// Only queues two triangles, 48 floats, split along the diagonal from (x0, y0) to (x1, y1);
// flush() draws them. The texture must be chosen with useTexture() first.
void GlInterfacePainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                              float v1, const float* c) {
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (auto& p : corners)
        vertices_.insert(vertices_.end(), {p[0], p[1], p[2], p[3], c[0], c[1], c[2], c[3]});
}

// Consecutive quads with the same texture and mode share one draw call. The flush has to come
// before the fields change, since it draws the queued quads with the old values.
void GlInterfacePainter::useTexture(const std::string& path, bool coverage) {
    if (path == texture_ && coverage == coverage_) return;
    flush();
    texture_ = path;
    coverage_ = coverage;
}

// Sets a uniform and draws, so it relies on draw() having made the shader and vertex array
// current. An empty queue costs no draw call, and clearing it afterwards keeps quads from being
// drawn twice.
void GlInterfacePainter::flush() {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.get(texture_).id);
    glUniform1i(shader_.uniform("uCoverageOnly"), coverage_ ? 1 : 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 8));
    ++drawCalls_;
    vertices_.clear();
}

} // namespace platform::gl
