// Making the tile and die atlases, the soft spot and the font atlas, from the cache if it can.
#include "platform/gl/GeneratedPictures.h"

#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/GlInterfacePainter.h"
#include "platform/gl/InterfacePictures.h"
#include "platform/gl/LevelIcons.h"
#include "platform/gl/LockedLevelPictures.h"
#include "platform/gl/PictureCache.h"
#include "platform/gl/TextureGenerator.h"
#include "platform/gl/TutorialPictures.h"

#include <iostream>
#include <memory>

namespace platform::gl {

// Fills one result with three things: pictures made right away with their mipmaps, deferred
// recipes that a later caller runs, and the font atlas. Each goes to a PictureCache with a name, a
// key hashed from what the picture depends on, and a lambda that makes it. The lambdas used during
// this call share one lazily read font by reference. The deferred ones outlive the call, so they
// capture copies of paths and keys, and load a font of their own.
GeneratedPictures GeneratedPictures::make(const std::filesystem::path& cacheFolder,
                                          const std::filesystem::path& fontFile,
                                          const std::filesystem::path& levelsFolder) {
    const PictureCache cache(cacheFolder);
    std::unique_ptr<FontFace> font;
    bool fontRead = false;
    // Tries the font file once at most: `fontRead` is set before loading, so a failed load is
    // neither tried nor reported again. The pointer is null after a failure, and `font` keeps
    // ownership.
    auto readFont = [&]() -> const FontFace* {
        if (fontRead) return font.get();
        fontRead = true;
        std::string error;
        font = FontFace::load(fontFile, &error);
        if (!font) std::cerr << "pebblix: " << error << "; text will not show\n";
        return font.get();
    };
    // A new build of the game may draw differently, so it never reads an older one's pictures.
    static const std::uint64_t program = PictureCache::fileKey("/proc/self/exe");
    const std::uint64_t fontKey = PictureCache::fileKey(fontFile);
    // Mixes the picture's name, the program's key, the generator's version and `from`, so a change
    // in one of them leads to another key. With `from` 0, as for the die faces, the number is just
    // `program ^ VERSION`.
    auto key = [&](std::string_view what, std::uint64_t from) {
        return PictureCache::hash(what, program ^ (from * 31 + TextureGenerator::VERSION));
    };
    GeneratedPictures result;
    auto add = [&](const char* path, const TextureImage& image) {
        result.pictures.push_back({path, image.mipLevels()});
    };
    // The tiles are drawn with the font, so their key takes in the font file's key; a replaced
    // font then asks for a new picture.
    add(BuiltinMaterials::TILE_ATLAS, cache.picture("tiles", key("tiles", fontKey), [&] {
        return TextureGenerator::tiles(readFont());
    }));
    add(BuiltinMaterials::DIE_FACES,
        cache.picture("die-faces", key("die-faces", 0), TextureGenerator::dieFaces));
    add(BuiltinMaterials::SOFT_CIRCLE, cache.picture("soft-circle", key("soft-circle", 0), [] {
        return TextureGenerator::softCircle();
    }));
    // Made later, on the renderer's thread: each reads the font only if it has to draw.
    auto lateFont = [fontFile] {
        // Each call loads a separate face that the caller owns, so deferred recipes share no font.
        // After a failure the face is null.
        std::string error;
        auto face = FontFace::load(fontFile, &error);
        if (!face) std::cerr << "pebblix: " << error << "; text will not show\n";
        return face;
    };
    for (std::string_view name : TutorialPictures::NAMES) {
        const std::string cacheName = "tutorial-" + std::string(name);
        // Both the font and the tutorial version count. Raising the version by 1 raises `from` by
        // 1, and the number mixed in `key` by 31.
        const std::uint64_t pictureKey = key(cacheName, fontKey * 131 + TutorialPictures::VERSION);
        result.deferred.push_back(
            {TutorialPictures::texturePath(name),
             [cacheFolder, cacheName, pictureKey, name, lateFont] {
                 // Builds its own PictureCache, as the local `cache` is gone when this runs.
                 // `name` is only a view, so the characters behind NAMES must outlive the recipe.
                 return PictureCache(cacheFolder).picture(cacheName, pictureKey, [&] {
                     // One face serves both the picture and the tile atlas drawn for it, and must
                     // live until draw returns.
                     auto face = lateFont();
                     return TutorialPictures::draw(name, face.get(),
                                                   TextureGenerator::tiles(face.get()));
                 });
             }});
    }
    // The touch hint and the badges and arrows show only in levels, never on the title.
    const std::uint64_t touchKey = key("touch-hint", fontKey);
    result.deferred.push_back({BuiltinMaterials::TOUCH_HINT, [cacheFolder, touchKey, lateFont] {
                                   return PictureCache(cacheFolder)
                                       .picture("touch-hint", touchKey, [&] {
                                           // The temporary face lives to the end of this full
                                           // expression, so the raw pointer stays valid while
                                           // touchHint runs.
                                           return TextureGenerator::touchHint(lateFont().get());
                                       });
                               }});
    for (std::string_view name : InterfacePictures::NAMES) {
        const std::string cacheName = "ui-" + std::string(name);
        // These pictures are drawn without the font, so only their own version goes in as `from`.
        const std::uint64_t pictureKey = key(cacheName, InterfacePictures::VERSION);
        result.deferred.push_back(
            {"Generated/UI/" + std::string(name), [cacheFolder, cacheName, pictureKey, name] {
                 return PictureCache(cacheFolder).picture(cacheName, pictureKey, [&] {
                     return InterfacePictures::draw(name);
                 });
             }});
    }
    const std::uint64_t lockedKey = key("locked-levels", fontKey * 131 + LockedLevelPictures::VERSION);
    result.deferred.push_back(
        {LockedLevelPictures::TEXTURE, [cacheFolder, lockedKey, lateFont] {
             return PictureCache(cacheFolder).picture("locked-levels", lockedKey, [&] {
                 auto face = lateFont();
                 return LockedLevelPictures::draw(face.get());
             });
         }});
    // Depends on the levels folder as well as the font, since the icons are drawn from both.
    const std::uint64_t iconsKey = key("level-icons", LevelIcons::key(levelsFolder) ^ fontKey);
    result.deferred.push_back(
        {LevelIcons::TEXTURE, [cacheFolder, iconsKey, levelsFolder, lateFont] {
             return PictureCache(cacheFolder).picture("level-icons", iconsKey, [&] {
                 auto face = lateFont();
                 return LevelIcons::draw(levelsFolder, face.get(),
                                         TextureGenerator::tiles(face.get()));
             });
         }});
    result.fontAtlas = cache.atlas("font-atlas", key("font-atlas", fontKey),
                                   [&]() -> std::optional<FontFace::Atlas> {
                                       const FontFace* face = readFont();
                                       // Without a font there is nothing to bake; an empty atlas
                                       // also skips the picture below, and the painter then leaves
                                       // text out.
                                       if (!face) return std::nullopt;
                                       // Must be the height the painter divides by when it scales
                                       // text, or letters come out the wrong size.
                                       return face->bake(GlInterfacePainter::BAKED_HEIGHT);
                                   });
    if (const auto& atlas = result.fontAtlas) {
        // Coverage in every channel: the interface shader reads it as alpha or as a picture.
        TextureImage image(atlas->width, atlas->height);
        // Spreads one coverage byte over four channel bytes: entry 2 fills bytes 8 to 11.
        for (size_t i = 0; i < atlas->coverage.size(); ++i)
            for (size_t k = 0; k < 4; ++k) image.pixels()[i * 4 + k] = atlas->coverage[i];
        add(GlInterfacePainter::FONT_ATLAS, image);
    }
    return result;
}

} // namespace platform::gl
