// The scene passes: gathering batches, the shadow map, cameras, image effects, the interface.
#include "platform/gl/GlRenderer.h"

#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/FontFace.h"
#include "platform/gl/GlInterfacePainter.h"
#include "platform/gl/GlMesh.h"
#include "platform/gl/GroundPlane.h"
#include "platform/gl/MeshGenerator.h"
#include "platform/gl/ShaderSources.h"
#include "platform/gl/TextureGenerator.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <numeric>
#include <stdexcept>

// OpenGL ES 3.0 (phones, the browser) has no clip distances; only desktop GL uses the name.
#ifndef GL_CLIP_DISTANCE0
#define GL_CLIP_DISTANCE0 0x3000
#endif

namespace platform::gl {

using engine::Quat;
using engine::Rgba;
using engine::Vec3;

namespace {
// One instance is a model matrix (16), a colour (4), a uv rect (4) and the hidden tile sides (1):
// 16 + 4 + 4 + 1 = 25. assignBatches appends them in that order and pointInstanceAttributes reads
// them back by offset, so a change here has to reach both, and the vertex shader's inputs too.
constexpr size_t INSTANCE_FLOATS = 25;
// The sharpest the sun's map gets: a die's soft edge keeps the same width in world units
// whether one die casts or four spread across the board.
constexpr float SHADOW_TEXELS_PER_UNIT = 40;
// With a buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset into that
// buffer, hence the cast.
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
// The material is static because gather keeps a reference to it after this function has returned.
const engine::Material& fallbackMaterial() {
    static const engine::Material plain;
    return plain;
}
} // namespace

// programs_ reads the folder from settings_, since the parameter has been moved from by then. This
// works because settings_ is declared before programs_ in the class, and members are initialised
// in declaration order.
GlRenderer::GlRenderer(Settings settings)
    : settings_(std::move(settings)), programs_(settings_.cacheFolder) {
    // glGetString may return null, from which a std::string must not be made; an empty name then
    // counts as a GPU.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    softwareRasteriser_ = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SwiftShader") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    // Clip distances are core in desktop GL; OpenGL ES 3.0 has none.
    clipsToGround_ = softwareRasteriser_ && epoxy_is_desktop_gl();
    // The programs every lit board draws with are built now, so a refused one shows at once;
    // the rest wait for a draw that needs them (the title uses neither).
    build(Program::Shadow);
    // build reads clipsToGround_ and programs_, so both have to be settled before the first call:
    // a program built earlier would lack the clipping define and stay that way.
    build(Program::LitShadowed);
    msaaSamples_ = settings_.msaaSamples;
    // A software rasteriser pays for every sample in full; a GPU barely notices four.
    if (msaaSamples_ == MSAA_AUTO) msaaSamples_ = softwareRasteriser_ ? 0 : 4;
    // The library has to exist before addGeneratedPictures, which fills it and hands it to the
    // interface painter.
    textures_ = std::make_unique<GlTextureLibrary>(settings_.contentRoot);
    addGeneratedPictures();
    glGenBuffers(1, &instanceBuffer_);
    // A core profile refuses to draw without a vertex array bound, even when no attribute is read.
    // The image effects draw their three vertices with this one.
    glGenVertexArrays(1, &emptyVertexArray_);
}

// A shader that already holds a program is returned as it is, so calling this for each batch costs
// little. The shaders sit in a fixed array, so the reference stays good and cameraPasses can
// compare addresses to tell programs apart.
GlShader& GlRenderer::build(Program program) {
    GlShader& shader = shaders_[static_cast<size_t>(program)];
    if (shader.program()) return shader;
    struct Recipe {
        const char* name;
        const char* defines;
    };
    // Rows are indexed by Program and must follow the enum's order. The assertion below compares
    // just the counts, so two swapped rows would still compile and give each program the other's
    // defines.
    static constexpr Recipe RECIPES[] = {
        {"shadow", "#define UNLIT\n"},
        {"effect", ""},
        {"unlit", "#define UNLIT\n"},
        {"plain unlit", "#define UNLIT\n#define PLAIN\n"},
        {"light shaft", "#define UNLIT\n#define SHAFT\n"},
        {"lit", ""},
        {"plain lit", "#define PLAIN\n"},
        {"lit and shadowed", "#define RECEIVE_SHADOWS\n"},
        {"plain lit and shadowed", "#define RECEIVE_SHADOWS\n#define PLAIN\n"},
    };
    static_assert(std::size(RECIPES) == static_cast<size_t>(Program::Count));
    const Recipe& recipe = RECIPES[static_cast<size_t>(program)];
    const std::string defines = recipe.defines;
    // Defines go in front of the shared scene source, which makes each program a variant of the
    // same text. The effect program has its own vertex and fragment sources and takes no defines;
    // the shadow program shares the scene's vertex source but not its fragment source.
    std::string vertex =
        program == Program::Effect
            ? shaders::FULLSCREEN_VERTEX
            : (clipsToGround_ ? "#define CLIP_TO_GROUND\n" : "") + defines + shaders::SCENE_VERTEX;
    std::string fragment = program == Program::Effect   ? shaders::EFFECT_FRAGMENT
                           : program == Program::Shadow ? shaders::SHADOW_FRAGMENT
                                                        : defines + shaders::SCENE_FRAGMENT;
    std::string error;
    if (!shader.build(recipe.name, vertex.c_str(), fragment.c_str(), &error, &programs_))
        throw std::runtime_error(error);
    return shader;
}

void GlRenderer::addGeneratedPictures() {
    GeneratedPictures own;
    const GeneratedPictures* made = &own;
    // A valid future means the pictures were started elsewhere: get() waits until they are ready
    // and rethrows whatever stopped them. Otherwise they are made here into the local copy, and
    // either way the code below reads them through the one pointer.
    if (settings_.pictures.valid())
        made = &settings_.pictures.get();
    else
        own = GeneratedPictures::make(settings_.cacheFolder,
                                      settings_.fontFile.empty() ? FontFace::defaultPath()
                                                                 : settings_.fontFile,
                                      settings_.levelsFolder);
    for (const GeneratedPictures::Picture& picture : made->pictures)
        textures_->add(picture.path, picture.levels);
    for (const GeneratedPictures::Deferred& picture : made->deferred)
        textures_->addLater(picture.path, picture.make);
    // The pointer may lead into the future's shared result, so the font atlas has to be handed
    // over before settings_.pictures is cleared below.
    interface_ = std::make_unique<GlInterfacePainter>(*textures_, made->fontAtlas, &programs_);
    // The pictures live on in their textures; the copies in memory are not needed again.
    settings_.pictures = {};
}

// The context must still be current here, for these names and for the GL objects the members own.
// Defining the destructor in this file also lets the unique_ptrs delete GlMesh and
// GlInterfacePainter, which the header merely declares.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Looks in the cache, then among the generator's shapes, then in the recipes, and falls back to a
// cube. A generator's shape therefore wins over a recipe of the same name. Batches compare meshes
// by address, so renderers naming the same mesh can share one.
GlMesh& GlRenderer::mesh(const std::string& name, const engine::Resources* resources) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return *it->second;
    auto data = MeshGenerator::byName(name);
    if (const engine::MeshRecipe* recipe = resources ? resources->mesh(name) : nullptr;
        !data && recipe) {
        std::vector<std::string> unknown;
        data = MeshGenerator::join(*recipe, &unknown);
        for (const std::string& shape : unknown)
            std::cerr << "pebblix: mesh \"" << name << "\" names no shape \"" << shape
                      << "\"; that part is left out\n";
    }
    if (!data) {
        // Kept under the unknown name, so the message shows once.
        std::cerr << "pebblix: no mesh \"" << name << "\"; drawing a cube\n";
        data = MeshGenerator::cube();
    }
    // The first answer for a name is kept as long as the renderer lives. The mesh is held by
    // pointer, so references handed out earlier survive when the map grows.
    return *meshes_.emplace(name, std::make_unique<GlMesh>(*data)).first->second;
}

// Turns the active objects into pending_, cameras_ and light_, all reset first so that nothing
// carries over from the last frame. Batches are not chosen yet, because whether an instance
// receives shadows depends on the shadow fit, which needs every instance's bounds.
void GlRenderer::gather(const engine::World& world, int width, int height) {
    pending_.clear();
    cameras_.clear();
    bool haveLight = false;
    // A world without an enabled light keeps these defaults: white, shadows on, and a direction
    // pitched by 50 degrees and turned by -35.
    light_ = LightSetup{};
    light_.direction = Quat::euler(50, -35, 0) * Vec3::forward();
    light_.ambient = engine::Light{}.ambient;
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    // Without a main camera, transparent instances are sorted by their distance from the world's
    // origin.
    sortingEye_ = {};
    if (const engine::Camera* main = world.mainCamera()) sortingEye_ = main->transform().position();

    // Fields of Pending not named here keep their defaults: no hidden sides, shadows taken, drawn
    // as a mesh. The mesh branch below corrects takesShadows afterwards.
    auto addInstance = [&](const BatchKey& key, const Mat4& model, Rgba color, engine::Vec4 uvRect,
                           Vec3 position, float radius) {
        pending_.push_back({key, model, color, uvRect, {position, radius}});
    };

    const engine::Resources* resources = world.resourcesIfAny();
    world.forEachActive([&](engine::SceneObject& object) {
        for (auto& component : object.components()) {
            engine::Component* c = component.get();
            if (auto* renderer = dynamic_cast<engine::Renderer*>(c)) {
                if (!renderer->enabled()) continue;
                const engine::Material& m =
                    renderer->sharedMaterial() ? *renderer->sharedMaterial() : fallbackMaterial();
                const GlMesh& shape = mesh(renderer->mesh, resources);
                const engine::Transform& t = object.transform();
                Vec3 scale = t.lossyScale();
                // The bounding sphere must still enclose the mesh under uneven scaling, so the
                // largest axis counts, and by magnitude because a mirrored axis is negative: a
                // scale of (1, -3, 2) multiplies the radius by 3.
                float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
                // A light shaft fades by "_Fade" and scrolls its bands by "_YOffset".
                bool shaft = m.shader == "lightshaft";
                // Every shader name other than these three counts as lit, an unknown one included.
                bool lit = m.shader != "unlit" && m.shader != "sprite" && !shaft;
                // receivesShadows is left false here; assignBatches sets it once the shadow fit is
                // known. Transparent and unlit things cast no shadow, whatever their renderer asks
                // for.
                BatchKey key{&shape,
                             m.texture,
                             lit,
                             m.transparent || shaft,
                             renderer->castShadows && !m.transparent && lit,
                             m.getFloat("_Specular", 0.2f)};
                key.shaft = shaft;
                // The rect is an offset followed by a size, so {0, 0, 1, 1} is the whole picture.
                engine::Vec4 uv =
                    m.hasProperty("_UvRect") ? m.getVector("_UvRect") : engine::Vec4{0, 0, 1, 1};
                Rgba color = m.color;
                if (shaft) {
                    // A shaft's rect replaces any "_UvRect" the material has: the band offset
                    // travels in its second number, so shafts with different offsets can still
                    // share a batch.
                    uv = {0, m.getFloat("_YOffset", 0), 1, 1};
                    color.a *= std::clamp(m.getFloat("_Fade", 1), 0.0f, 1.0f);
                }
                addInstance(key, Mat4::trs(t.position(), t.rotation(), scale), color, uv,
                            t.position(), shape.boundingRadius() * largest);
                // This must directly follow addInstance, since it amends the instance that was
                // just appended.
                pending_.back().takesShadows = renderer->receiveShadows;
            } else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c)) {
                if (!sprite->enabled || !sprite->sprite) continue;
                const engine::Sprite& s = *sprite->sprite;
                const auto& texture = textures_->get(s.texture);
                float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
                // A sprite's size comes from the part of the picture it shows: a texture 200
                // pixels wide, with u from 0 to 0.5 at 100 pixels per unit, gives a width of 1.
                // The fallback of 100 above keeps a zero setting from dividing by zero.
                Vec3 size{static_cast<float>(texture.width) * (s.u1 - s.u0) / ppu,
                          static_cast<float>(texture.height) * (s.v1 - s.v0) / ppu, 1};
                const engine::Transform& t = object.transform();
                BatchKey key{&mesh("quad"), s.texture, false, true, false, 0};
                // The radius of 0 does no harm: sprites are keyed transparent and unlit, so
                // neither the shadow fit nor the opaque order looks at it.
                addInstance(key, Mat4::trs(t.position(), t.rotation(), t.lossyScale().scaled(size)),
                            sprite->color, {s.u0, s.v0, s.u1 - s.u0, s.v1 - s.v0}, t.position(), 0);
            } else if (auto* camera = dynamic_cast<engine::Camera*>(c)) {
                const engine::Transform& t = object.transform();
                // The orthographic size is the vertical one and the aspect widens it: size 5 in a
                // 1600 x 800 frame passes 10 and 5.
                Mat4 projection = camera->orthographic
                                      ? Mat4::orthographic(camera->orthographicSize * aspect,
                                                           camera->orthographicSize,
                                                           camera->nearClip, camera->farClip)
                                      : Mat4::perspective(camera->fieldOfView, aspect,
                                                          camera->nearClip, camera->farClip);
                CameraView view{
                    camera, projection * Mat4::view(t.position(), t.rotation()), t.position(), {}};
                // Effects count for the camera on whose object they sit, and run in the order the
                // object lists them.
                for (auto* effect : object.getAll<engine::ImageEffect>())
                    if (effect->enabled && effect->material) view.effects.push_back(effect);
                cameras_.push_back(std::move(view));
            } else if (auto* light = dynamic_cast<engine::Light*>(c)) {
                // The first enabled light the walk meets becomes the sun; later ones are passed
                // over.
                if (!light->enabled || haveLight) continue;
                haveLight = true;
                light_.direction = (object.transform().rotation() * Vec3::forward()).normalized();
                light_.color = {light->color.r * light->intensity,
                                light->color.g * light->intensity,
                                light->color.b * light->intensity};
                light_.ambient = light->ambient;
                light_.shadows = light->shadows;
                light_.strength = light->shadowStrength;
                light_.softness = light->shadowSoftness;
            }
        }
    });
    // Lower depths draw first, and cameras of equal depth keep the order they were found in. The
    // first camera then gives the background and the last one the image effects.
    std::stable_sort(
        cameras_.begin(), cameras_.end(),
        [](const CameraView& a, const CameraView& b) { return a.camera->depth < b.camera->depth; });
}

// Works from gather's results and must run before assignBatches, which skips the instance marked
// here. More than one camera rules it out, because the frame has a single clear colour and a
// single ground.
void GlRenderer::chooseGround() {
    ground_.reset();
    if (!clipsToGround_ || cameras_.size() != 1) return;
    const GlMesh* plane = &mesh("plane");
    Pending* found = nullptr;
    for (Pending& p : pending_) {
        // One colour all over: unlit, without a picture, opaque.
        if (p.key.mesh != plane || p.key.lit || p.key.transparent || p.key.shaft ||
            !p.key.texture.empty())
            continue;
        if (found) return; // more than one: each is drawn as it is
        found = &p;
    }
    if (!found) return;
    auto placed = GroundPlane::placed(found->model);
    // Nothing has been marked up to this point, so either refusal leaves the plane to be drawn as
    // an ordinary mesh.
    if (!placed || !placed->fillsView(cameras_.front().viewProjection)) return;
    found->drawnAsClear = true;
    ground_ = Ground{*placed, found->color};
}

void GlRenderer::fitShadow() {
    // The fit is begun before the early return, so that shadowPass and assignBatches ask about
    // this frame's light even when it casts no shadows. With the default softness of 1.5, the
    // margin passed at the end is 4 + 2 * 1.5 = 7 texels.
    shadowFit_.begin(light_.direction);
    if (!light_.shadows) return;
    for (const Pending& p : pending_) {
        // An instance that casts is entered as a caster alone, even if it takes shadows too.
        // Sprites, shafts and other unlit or transparent things enter as neither.
        if (p.key.castShadows)
            shadowFit_.addCaster(p.bounds);
        else if (p.key.lit && !p.key.transparent && p.takesShadows)
            shadowFit_.addReceiver(p.bounds);
    }
    // Softness is in texels; the margin keeps a caster's soft edge inside the map.
    shadowFit_.finish(settings_.shadowMapSize, SHADOW_TEXELS_PER_UNIT, 4 + 2 * light_.softness);
}

void GlRenderer::assignBatches() {
    // Batches are emptied rather than erased, so their vectors keep their memory from frame to
    // frame. A key no longer in use leaves an empty batch behind, which drawBatch skips.
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.distances.clear();
        batch.reach = 0;
    }
    const GlMesh* tile = &mesh("tile");
    tiles_.clear();
    // All tiles have to be known before the loop below asks for hidden sides, since a tile's
    // neighbour may come later in the list.
    for (const Pending& p : pending_)
        if (p.key.mesh == tile && !p.key.transparent) tiles_.add(p.model);
    for (Pending& p : pending_) {
        if (p.drawnAsClear) continue;
        if (p.key.mesh == tile && !p.key.transparent) p.hiddenSides = tiles_.hiddenSides(p.model);
        // This is part of the key, so it must be decided before the batch is looked up. Two dice
        // alike in all else land in separate batches when just one of them may be shadowed, and
        // the other gets the program without the shadow lookup.
        p.key.receivesShadows =
            p.key.lit && !p.key.transparent && p.takesShadows && shadowFit_.mayReceive(p.bounds);
        Batch& batch = batches_[p.key];
        batch.reach = std::max(batch.reach, p.bounds.radius);
        // The order of these floats is the layout pointInstanceAttributes describes to GL. The
        // hidden sides go in as a float because the whole buffer is floats.
        batch.instances.insert(batch.instances.end(), p.model.m.begin(), p.model.m.end());
        batch.instances.insert(batch.instances.end(),
                               {p.color.r, p.color.g, p.color.b, p.color.a, p.uvRect[0],
                                p.uvRect[1], p.uvRect[2], p.uvRect[3],
                                static_cast<float>(p.hiddenSides)});
        // distances[i] belongs to the i-th block of 25 floats. Squared distances sort the same as
        // true ones and need no square root.
        if (p.key.transparent)
            batch.distances.push_back((p.bounds.centre - sortingEye_).sqrMagnitude());
    }
    // Transparent instances draw far to near.
    for (auto& [key, batch] : batches_) {
        if (!key.transparent || batch.distances.size() < 2) continue;
        // Indices are sorted instead of the blocks themselves: distances of 4, 25 and 9 give the
        // order 1, 2, 0, so floats 25 to 49 are copied first. This orders instances within one
        // batch; the batches themselves draw in the map's key order.
        std::vector<size_t> order(batch.distances.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&distances = batch.distances](size_t a, size_t b) {
            return distances[a] > distances[b];
        });
        std::vector<float> sorted;
        sorted.reserve(batch.instances.size());
        for (size_t i : order)
            sorted.insert(sorted.end(),
                          batch.instances.begin() + static_cast<long>(i * INSTANCE_FLOATS),
                          batch.instances.begin() + static_cast<long>((i + 1) * INSTANCE_FLOATS));
        batch.instances = std::move(sorted);
    }
}

void GlRenderer::uploadInstances() {
    instanceData_.clear();
    for (auto& [key, batch] : batches_) {
        // Counted in instances, not floats: after a first batch of 3 instances (75 floats) the
        // second starts at 3. It is set even when the upload below is skipped, as drawing reads it
        // every frame.
        batch.firstInstance = instanceData_.size() / INSTANCE_FLOATS;
        instanceData_.insert(instanceData_.end(), batch.instances.begin(), batch.instances.end());
    }
    // A still board sends nothing: the buffer is refilled only when something moved or changed.
    if (instanceData_ == uploadedData_) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_DYNAMIC_DRAW);
    // This copy must match what the buffer was just given, since the comparison above trusts it to
    // decide whether the next frame uploads.
    uploadedData_ = instanceData_;
}

// The draw call used here cannot start at a later instance, so each batch moves the attribute
// pointers to its own first one. The pointers are recorded in the bound vertex array, so the mesh
// must be bound before this is called.
void GlRenderer::pointInstanceAttributes(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    size_t base = firstInstance * INSTANCE_FLOATS * sizeof(float);
    // Six groups of four floats: the matrix takes attributes 3 to 6, the colour 7 and the uv rect
    // 8. For a first instance of 3 the base is 3 * 100 = 300 bytes, and the colour starts at 300 +
    // 64 = 364.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + i * 16));
        // A divisor of 1 advances the attribute once per instance; without it, each vertex would
        // read the next instance's data.
        glVertexAttribDivisor(3 + i, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride, byteOffset(base + 6 * 16));
    glVertexAttribDivisor(9, 1);
}

// The caller must have made its program current, with texture unit 0 active in the camera pass,
// because the texture is bound to whichever unit is active.
void GlRenderer::drawBatch(const BatchKey& key, const Batch& batch, GlShader* shading) {
    auto count = static_cast<GLsizei>(batch.instances.size() / INSTANCE_FLOATS);
    if (count == 0) return;
    key.mesh->bind();
    pointInstanceAttributes(batch.firstInstance);
    if (shading) {
        glBindTexture(GL_TEXTURE_2D, textures_->get(key.texture).id);
        glUniform1f(shading->uniform("uSpecular"), key.specular);
    }
    glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount(), GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
}

GlRenderer::Program GlRenderer::sceneProgram(const BatchKey& key) const {
    bool plain = key.texture.empty();
    // Tested before lit because a shaft is unlit as well and would otherwise draw with an ordinary
    // unlit program.
    if (key.shaft) return Program::Shaft;
    if (!key.lit) return plain ? Program::UnlitPlain : Program::Unlit;
    if (key.receivesShadows) return plain ? Program::LitShadowedPlain : Program::LitShadowed;
    return plain ? Program::LitPlain : Program::Lit;
}

// Runs after uploadInstances, since it draws from the same instance buffer by each batch's first
// instance.
void GlRenderer::shadowPass() {
    if (!shadowFit_.active()) return;
    shadowMap_.ensureShadowMap(settings_.shadowMapSize);
    shadowMap_.bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on slopes, so that a surface
    // does not shadow itself through rounding. It is disabled again below so the camera pass draws
    // at true depths.
    glPolygonOffset(2, 4);
    GlShader& shadow = build(Program::Shadow);
    shadow.use();
    glUniformMatrix4fv(shadow.uniform("uViewProjection"), 1, GL_FALSE,
                       shadowFit_.viewProjection().data());
    int before = stats_.drawCalls;
    for (auto& [key, batch] : batches_)
        if (key.castShadows) drawBatch(key, batch, nullptr);
    // Shadow draws are counted in the frame's total as well; this is their share of it.
    stats_.shadowDrawCalls = stats_.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    // A software rasteriser told to sample a map it has not finished drawing stops there and
    // draws what the camera pass has so far, splitting the frame's one pass over the screen
    // in two; waiting now keeps it whole. A GPU orders the two passes itself.
    if (softwareRasteriser_) glFinish();
}

// Uniforms belong to a program and last until they are set again, so one call per program and
// camera is enough. The program is left current. The two early returns stop unlit programs before
// the light and fog, and unshadowed ones before the shadow map.
void GlRenderer::setSceneUniforms(Program program, const CameraView& view) {
    GlShader& shader = build(program);
    shader.use();
    glUniformMatrix4fv(shader.uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
    glUniform1i(shader.uniform("uTexture"), 0);
    if (clipsToGround_) {
        // Without a ground, a plane that keeps everything: some drivers cut by what the
        // program writes even with the clip distance switched off.
        auto plane = ground_ ? ground_->plane.clipPlane() : std::array<float, 4>{0, 0, 0, 1};
        glUniform4f(shader.uniform("uClipPlane"), plane[0], plane[1], plane[2], plane[3]);
    }
    if (program < Program::Lit) return;
    glUniform3f(shader.uniform("uLightDirection"), light_.direction.x, light_.direction.y,
                light_.direction.z);
    glUniform3f(shader.uniform("uLightColor"), light_.color.r, light_.color.g, light_.color.b);
    glUniform3f(shader.uniform("uAmbient"), light_.ambient.r, light_.ambient.g, light_.ambient.b);
    glUniform1f(shader.uniform("uShadowStrength"), light_.strength);
    glUniform3f(shader.uniform("uCameraPosition"), view.position.x, view.position.y,
                view.position.z);
    const engine::Camera& eye = *view.camera;
    // An end no farther than the start means no fog, which is passed on as an alpha of 0.
    bool hazy = eye.fogEnd > eye.fogStart;
    glUniform4f(shader.uniform("uFogColor"), eye.fogColor.r, eye.fogColor.g, eye.fogColor.b,
                hazy ? eye.fogColor.a : 0);
    glUniform2f(shader.uniform("uFogRange"), eye.fogStart, eye.fogEnd);
    if (program != Program::LitShadowed && program != Program::LitShadowedPlain) return;
    glUniformMatrix4fv(shader.uniform("uLightViewProjection"), 1, GL_FALSE,
                       shadowFit_.viewProjection().data());
    glUniform1i(shader.uniform("uShadowMap"), 1);
    // Converts the softness from texels to texture coordinates: 1.5 texels of a 512 map is about
    // 0.0029.
    float tap = light_.softness / static_cast<float>(settings_.shadowMapSize);
    glUniform2f(shader.uniform("uShadowTap"), tap, tap);
}

// The answer is remembered by framebuffer name for as long as the renderer lives, so the driver is
// asked once. The first call leaves the framebuffer bound. If the query fails, bits stays 0 and
// the answer is no.
bool GlRenderer::hasDepth(GLuint framebuffer) {
    auto known = targetHasDepth_.find(framebuffer);
    if (known != targetHasDepth_.end()) return known->second;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                          framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return targetHasDepth_[framebuffer] = bits >= 16;
}

void GlRenderer::cameraPasses(int width, int height, bool direct) {
    bool multisample = msaaSamples_ > 1;
    if (multisample) multisampled_.ensure(width, height, msaaSamples_, true);
    if (!direct) resolved_.ensure(width, height, 0, !multisample);
    // Drawing directly implies no multisampling, as render checks. Otherwise the scene goes into
    // the multisampled target and is resolved at the end, or straight into resolved_ when there
    // are no samples to merge.
    const GlFramebuffer& target = direct ? target_ : multisample ? multisampled_ : resolved_;
    target.bind();
    // glClear leaves depth untouched while the depth mask is off, so the mask has to be on first.
    glDepthMask(GL_TRUE);
    Rgba clear = ground_            ? ground_->color
                 : cameras_.empty() ? Rgba{0.1f, 0.1f, 0.12f, 1}
                                    : cameras_.front().camera->background;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (ground_) glEnable(GL_CLIP_DISTANCE0);
    for (size_t i = 0; i < cameras_.size(); ++i) {
        // Later cameras clear depth but not colour, so they draw on top of the earlier pictures
        // without being hidden by them.
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
        // Unit 0 is made active again because drawBatch binds its textures to the active unit;
        // otherwise they would replace the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);
        // Each program gets this camera's uniforms when its first batch draws.
        std::vector<Program> given;
        const GlShader* current = nullptr;
        auto draw = [&](const BatchKey& key, const Batch& batch) {
            Program program = sceneProgram(key);
            GlShader& shader = build(program);
            // For batches drawn as Lit, Unlit, Lit, the first two set their uniforms and the third
            // merely switches programs, since Lit still holds this camera's values.
            if (std::find(given.begin(), given.end(), program) == given.end()) {
                setSceneUniforms(program, cameras_[i]);
                given.push_back(program);
            } else if (&shader != current) {
                shader.use();
            }
            current = &shader;
            drawBatch(key, batch, &shader);
        };
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our meshes face where cross(b - a, c - a) points; in the engine's left-handed world
        // that is clockwise on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        // The list holds pointers into batches_, which stay good because drawing adds no batch to
        // the map.
        opaqueOrder_.clear();
        for (auto& [key, batch] : batches_)
            if (!key.transparent) opaqueOrder_.emplace_back(&key, &batch);
        std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                         [](auto& a, auto& b) { return a.second->reach < b.second->reach; });
        for (auto [key, batch] : opaqueOrder_) {
            // Counted per camera: 10 instances seen by two cameras add 20.
            stats_.instances += static_cast<int>(batch->instances.size() / INSTANCE_FLOATS);
            stats_.batches += batch->instances.empty() ? 0 : 1;
            draw(*key, *batch);
        }
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent things are still tested against the opaque depth but write none themselves,
        // so one of them cannot hide another that is drawn after it.
        glDepthMask(GL_FALSE);
        for (auto& [key, batch] : batches_) {
            if (!key.transparent) continue;
            stats_.instances += static_cast<int>(batch.instances.size() / INSTANCE_FLOATS);
            stats_.batches += batch.instances.empty() ? 0 : 1;
            draw(key, batch);
        }
        // The next camera's depth clear, at the top of the loop, needs the mask on.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (ground_) glDisable(GL_CLIP_DISTANCE0);
    glBindVertexArray(0);
    if (multisample) {
        // Blitting from a multisampled framebuffer to a plain one merges the samples. Both
        // rectangles must be the same size for that.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.id());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
}

// Runs the effects in turn, each reading the picture the one before it left, and returns whichever
// framebuffer holds the last result: resolved_ itself when there are none.
const GlFramebuffer& GlRenderer::imageEffects(const CameraView* view, int width, int height) {
    const GlFramebuffer* source = &resolved_;
    if (!view || view->effects.empty()) return *source;
    spare_.ensure(width, height, 0, false);
    // The two targets alternate, so a pass does not read the texture it is writing. A blur
    // followed by a tint goes resolved_ to spare_, back to resolved_, then to spare_, which is
    // returned.
    GlFramebuffer* targets[2] = {&spare_, &resolved_};
    int next = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    GlShader& effects = build(Program::Effect);
    effects.use();
    glUniform1i(effects.uniform("uImage"), 0);
    glBindVertexArray(emptyVertexArray_);
    auto pass = [&](float stepX, float stepY, Rgba tint, float desaturate) {
        GlFramebuffer* target = targets[next];
        next = 1 - next;
        target->bind();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source->colorTexture());
        glUniform2f(effects.uniform("uStep"), stepX, stepY);
        glUniform4f(effects.uniform("uTint"), tint.r, tint.g, tint.b, 1);
        glUniform1f(effects.uniform("uDesaturate"), desaturate);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        // The source moves on after the draw, which makes this pass's result the next one's input.
        source = target;
    };
    for (const engine::ImageEffect* effect : view->effects) {
        const engine::Material& m = *effect->material;
        float desaturate = m.getFloat("_Desaturate", 0);
        if (m.shader == "blur") {
            float radius = m.getFloat("_Radius", 3);
            // The blur is split into a horizontal and a vertical pass. The tint and desaturation
            // wait for the second, or they would be applied twice. A radius of 3 in a frame 600
            // pixels wide makes a step of 0.005.
            pass(radius / static_cast<float>(width), 0, Rgba::white(), 0);
            pass(0, radius / static_cast<float>(height), m.color, desaturate);
        } else {
            pass(0, 0, m.color, desaturate);
        }
    }
    glBindVertexArray(0);
    return *source;
}

void GlRenderer::render(const engine::World& world, int width, int height,
                        GLuint targetFramebuffer) {
    stats_ = {};
    // A window shrunk to nothing may report a size of 0, which would break the aspect, the blur
    // steps and the framebuffers.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The order matters: the ground and the shadow fit need the gathered instances, batching needs
    // both of them, and the shadow and camera passes need the uploaded buffer.
    gather(world, width, height);
    chooseGround();
    fitShadow();
    assignBatches();
    uploadInstances();
    shadowPass();
    const CameraView* last = cameras_.empty() ? nullptr : &cameras_.back();
    // Straight into the caller's framebuffer when nothing reads the picture back before it
    // is shown: a full-screen copy costs a software rasteriser as much as a lit pass.
    bool direct =
        msaaSamples_ <= 1 && (!last || last->effects.empty()) && hasDepth(targetFramebuffer);
    if (direct) target_.adopt(targetFramebuffer, width, height);
    cameraPasses(width, height, direct);
    const GlFramebuffer& finished = direct ? target_ : imageEffects(last, width, height);
    finished.bind();
    // The interface is drawn after the image effects, so a blur leaves it sharp, and into the
    // finished picture, so readFrame includes it.
    stats_.drawCalls += interface_->draw(world, width, height);
    // Points at one of the renderer's own framebuffer members, so the pointer stays valid between
    // frames.
    finalTarget_ = &finished;
    if (direct) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finished.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit left reading and drawing on different framebuffers; this puts both on the caller's.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
}

// Gives an empty image before the first frame. When the frame was drawn directly, this reads the
// caller's own framebuffer, so call it before that is swapped or drawn over. It leaves the read
// framebuffer binding changed.
TextureImage GlRenderer::readFrame() const {
    if (!finalTarget_) return {};
    int w = finalTarget_->width(), h = finalTarget_->height();
    TextureImage image(w, h);
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(w * h * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalTarget_->id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(w) * 4;
    // OpenGL returns the bottom row first, so the rows are copied in reverse: with a height of 3,
    // row 0 comes from row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.pixels().data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row);
    // The window's alpha is meaningless; a screenshot is opaque.
    for (size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
    return image;
}

} // namespace platform::gl
