// GlRenderer: draws a World with OpenGL 3.3 core (or ES 3.0) — lit, shadowed, instanced.
//
// Each frame it reads the world's active cameras, lights, mesh and sprite renderers, image
// effects and canvases, and never anything of the game. Renderers that share mesh, texture
// and shader draw as one instanced batch whatever their colours and atlas cells.
#pragma once

#include "engine/render/Material.h"
#include "platform/gl/FrameStats.h"
#include "platform/gl/GeneratedPictures.h"
#include "platform/gl/GlFramebuffer.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/GlTextureLibrary.h"
#include "platform/gl/GroundPlane.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/PictureCache.h"
#include "platform/gl/ShadowFit.h"
#include "platform/gl/TextureImage.h"
#include "platform/gl/TileNeighbours.h"

#include <array>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {
class Resources;
class World;
class Camera;
class ImageEffect;
class Light;
} // namespace engine

namespace platform::gl {

class GlInterfacePainter;
class GlMesh;

class GlRenderer {
public:
    static constexpr int MSAA_AUTO = -1; // 4 samples on a GPU, none on a software rasteriser
    struct Settings {
        int msaaSamples = MSAA_AUTO;
        int shadowMapSize = 512;            // fitted to the casters, so small is enough
        std::filesystem::path contentRoot;  // where pictures not made in code are read from
        std::filesystem::path fontFile;     // empty: the game's own font
        std::filesystem::path cacheFolder;  // pictures drawn in code are kept here; empty: none
        std::filesystem::path levelsFolder; // the level files the level select's pictures show
        // The pictures drawn in code, when made ahead (while the window opened); else made here.
        std::shared_future<GeneratedPictures> pictures;
    };

    // Needs a current OpenGL 3.3 core or ES 3.0 context. Throws std::runtime_error when the
    // driver refuses a shader (one built when first needed: at the first frame that draws with
    // it).
    explicit GlRenderer(Settings settings);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Renders a frame of `width` x `height` pixels and copies it to `targetFramebuffer`
    // (0: the window's).
    void render(const engine::World& world, int width, int height, GLuint targetFramebuffer = 0);
    // The latest frame's pixels, top row first.
    TextureImage readFrame() const;
    const FrameStats& stats() const { return stats_; }
    // The samples per pixel the scene is drawn with, once MSAA_AUTO has been decided.
    int msaaSamples() const { return msaaSamples_; }
    GlTextureLibrary& textures() { return *textures_; }

private:
    struct BatchKey {
        const GlMesh* mesh;
        std::string texture;
        bool lit, transparent, castShadows;
        float specular;
        bool receivesShadows = false; // some caster's shadow may fall on it this frame
        bool shaft = false;           // a light shaft: its own program, faded and scrolled
        auto tie() const {
            return std::tie(mesh, texture, lit, transparent, castShadows, specular, receivesShadows,
                            shaft);
        }
        bool operator<(const BatchKey& o) const { return tie() < o.tie(); }
    };
    struct Batch {
        // Per instance: model (16), colour (4), uv rect (4), hidden tile sides (1).
        std::vector<float> instances;
        std::vector<float> distances; // transparent ones are sorted far to near
        size_t firstInstance = 0;     // in the frame's instance buffer
        float reach = 0;              // the largest instance's bounding radius
    };
    // An instance found by gather, waiting for the shadow fit to say which batch it joins.
    struct Pending {
        BatchKey key;
        Mat4 model;
        engine::Rgba color;
        engine::Vec4 uvRect;
        ShadowFit::Sphere bounds;
        int hiddenSides = 0;
        bool takesShadows = true; // its renderer lets dice shadows fall on it
        bool drawnAsClear = false; // the ground, given by the clear colour instead
    };
    struct Ground {
        GroundPlane plane;
        engine::Rgba color;
    };
    struct CameraView {
        const engine::Camera* camera;
        Mat4 viewProjection;
        engine::Vec3 position;
        std::vector<const engine::ImageEffect*> effects;
    };
    struct LightSetup {
        engine::Vec3 direction{0, -1, 0};
        engine::Rgba color = engine::Rgba::white(), ambient;
        bool shadows = true;
        float strength = 0.7f, softness = 1.5f;
    };

    // The tile and die atlases, the soft spot and the font atlas, and the interface drawn
    // with them.
    void addGeneratedPictures();
    // A mesh the generator makes by name, or one joined from a recipe in `resources`.
    GlMesh& mesh(const std::string& name, const engine::Resources* resources = nullptr);
    void gather(const engine::World& world, int width, int height);
    // On a software rasteriser, finds the one plain ground that fills the only camera's view.
    void chooseGround();
    void fitShadow();
    void assignBatches();
    void uploadInstances();
    // `shading`: the camera pass's program, given the batch's texture and highlight; null in
    // the shadow pass.
    void drawBatch(const BatchKey& key, const Batch& batch, GlShader* shading);
    void pointInstanceAttributes(size_t firstInstance);
    void shadowPass();
    bool hasDepth(GLuint framebuffer);
    void cameraPasses(int width, int height, bool direct);
    // The renderer's own programs. A plain one draws untextured things (the white picture):
    // a texture lookup costs a software rasteriser more than the rest of a pixel's work.
    // The lit programs come last: from Lit on, a program takes the sun's uniforms.
    enum class Program {
        Shadow,
        Effect,
        Unlit,
        UnlitPlain,
        Shaft,
        Lit,
        LitPlain,
        LitShadowed,
        LitShadowedPlain,
        Count
    };
    // Compiles one of the renderer's own programs unless it already is; throws when refused.
    GlShader& build(Program program);
    Program sceneProgram(const BatchKey& key) const;
    void setSceneUniforms(Program program, const CameraView& view);
    const GlFramebuffer& imageEffects(const CameraView* view, int width, int height);

    Settings settings_;
    PictureCache programs_; // the linked programs, kept with the pictures
    std::unique_ptr<GlTextureLibrary> textures_;
    std::unique_ptr<GlInterfacePainter> interface_;
    std::unordered_map<std::string, std::unique_ptr<GlMesh>> meshes_;
    std::array<GlShader, static_cast<size_t>(Program::Count)> shaders_;
    int msaaSamples_ = 0;
    bool softwareRasteriser_ = false; // llvmpipe and its kind: every pixel is paid on the CPU
    bool clipsToGround_ = false;      // the scene programs can cut everything off at a ground
    std::optional<Ground> ground_;    // this frame's, drawn as the clear colour
    GlFramebuffer multisampled_, resolved_, spare_, shadowMap_;
    GlFramebuffer target_; // the caller's framebuffer, drawn into directly when it can be
    std::unordered_map<GLuint, bool> targetHasDepth_;
    const GlFramebuffer* finalTarget_ = nullptr;
    GLuint instanceBuffer_ = 0, emptyVertexArray_ = 0;
    std::map<BatchKey, Batch> batches_;
    // Opaque batches, small things first and the ground and scenery last, so a software
    // rasteriser's depth test skips the hidden parts of the big ones instead of shading them.
    std::vector<std::pair<const BatchKey*, const Batch*>> opaqueOrder_;
    std::vector<Pending> pending_;
    engine::Vec3 sortingEye_; // transparent instances sort by distance from the main camera
    std::vector<float> instanceData_, uploadedData_; // uploaded: what the GPU holds now
    std::vector<CameraView> cameras_;
    LightSetup light_;
    ShadowFit shadowFit_;
    TileNeighbours tiles_;
    FrameStats stats_;
};

} // namespace platform::gl
