// ResourceManifest: registering a manifest's resources, all or nothing.
#include "engine/content/ResourceManifest.h"

#include "engine/content/AtomicFile.h"
#include "engine/content/AudioDecoders.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/FieldValues.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <span>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Whether `file` can be read and begins with `signature`; `error` says why not.
bool startsWith(const fs::path& file, const std::string& signature, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // Sized to the signature, so the read fetches just the bytes to compare. A file with fewer
    // bytes makes the read fail and is reported as too short.
    std::string head(signature.size(), '\0');
    if (!in || !in.read(head.data(), static_cast<std::streamsize>(head.size()))) {
        error = "cannot be read, or is shorter than a sound file's header";
        return false;
    }
    if (head != signature) {
        error = "expected a sound file beginning with \"" + signature + "\"";
        return false;
    }
    return true;
}

// Reads one manifest into `resources_`. Each section's entries go through a reader that builds its
// object locally and registers it as its last step, so an entry with a fault leaves nothing
// behind. The paths that did succeed are kept in added_ for undoing.
class ManifestLoader : public ContentChecker {
public:
    ManifestLoader(std::string_view source, fs::path folder, Resources& resources)
        : ContentChecker(source), folder_(std::move(folder)), resources_(resources) {}

    std::optional<ContentError> load(const JsonValue& document) {
        // A false result means that a check has already recorded its error in the base class,
        // which is what gets returned.
        if (!loadAll(document)) {
            // All or nothing: forget what this manifest registered before the fault.
            for (auto& path : added_) resources_.remove(path);
            return error();
        }
        return std::nullopt;
    }

private:
    // Visits each path → description of a section, refusing paths already taken.
    template <class Visit>
    bool section(const JsonValue& document, std::string_view name, Visit visit) {
        const JsonValue* s = document.member(name);
        // Every section is optional; a missing one counts as read.
        if (!s) return true;
        if (!s->isObject())
            return fail(*s, "expected \"" + std::string(name) +
                                "\" to map resource paths to descriptions, " + describeFound(*s));
        for (auto& [path, description] : s->members) {
            if (path.empty()) return fail(description, "expected a non-empty resource path");
            // Asks the shared registry, so a path is refused if an earlier manifest or an earlier
            // section took it, not just when it repeats within this section. The refused path is
            // not added to added_, so the undoing leaves the earlier resource alone.
            if (resources_.has(path))
                return fail(description, "expected each resource path once, \"" + path +
                                             "\" is already registered");
            if (!visit(path, description)) return false;
            // Noted only after the visit succeeded. This relies on the readers registering nothing
            // when they return false.
            added_.push_back(path);
        }
        return true;
    }

    bool loadAll(const JsonValue& document) {
        if (!checkKeys(document, {"materials", "sprites", "clips", "meshes", "templates"},
                       "a manifest"))
            return false;
        // The sections run in this order whatever their order in the file, and && stops at the
        // first fault. Templates come last because they are built against `resources_`, where this
        // manifest's other resources are registered by then.
        return section(document, "materials", [&](auto& p, auto& d) { return material(p, d); }) &&
               section(document, "sprites", [&](auto& p, auto& d) { return sprite(p, d); }) &&
               section(document, "clips", [&](auto& p, auto& d) { return clip(p, d); }) &&
               section(document, "meshes", [&](auto& p, auto& d) { return mesh(p, d); }) &&
               section(document, "templates", [&](auto& p, auto& d) { return templateTree(p, d); });
    }

    bool material(const std::string& path, const JsonValue& d) {
        if (!checkKeys(d,
                       {"name", "shader", "color", "texture", "transparent", "floats", "vectors"},
                       "a material"))
            return false;
        // Starts from the defaults of Material, and each key that is absent leaves its default in
        // place. The keys below all follow one pattern: look the member up, and if it is there,
        // read it or stop with an error at that value.
        Material m;
        if (auto* v = d.member("name"); v && !check(*v, readString(*v, m.name))) return false;
        if (auto* v = d.member("shader"); v && !check(*v, readString(*v, m.shader))) return false;
        if (auto* v = d.member("color"); v && !check(*v, readColour(*v, m.color))) return false;
        if (auto* v = d.member("texture"); v && !check(*v, readString(*v, m.texture))) return false;
        if (auto* v = d.member("transparent"); v && !check(*v, readBool(*v, m.transparent)))
            return false;
        if (auto* floats = d.member("floats")) {
            if (!floats->isObject())
                return fail(*floats,
                            "expected an object of named numbers, " + describeFound(*floats));
            // Names in here are free, unlike the keys of the material itself, which checkKeys
            // limits to its list.
            for (auto& [name, value] : floats->members) {
                float f = 0;
                if (!check(value, readFloat(value, f))) return false;
                m.setFloat(name, f);
            }
        }
        if (auto* vectors = d.member("vectors")) {
            if (!vectors->isObject())
                return fail(*vectors,
                            "expected an object of named [x, y, z, w], " + describeFound(*vectors));
            for (auto& [name, value] : vectors->members) {
                Vec4 v4{};
                if (!check(value, readFloats(value, v4.data(), 4))) return false;
                m.setVector(name, v4);
            }
        }
        resources_.addMaterial(path, std::move(m));
        return true;
    }

    bool sprite(const std::string& path, const JsonValue& d) {
        if (!checkKeys(d, {"name", "texture", "rect", "pixelsPerUnit"}, "a sprite")) return false;
        Sprite s;
        const JsonValue* texture = d.member("texture");
        // The one required key of a sprite. As there is no value to point at, the error is placed
        // at the description itself.
        if (!texture) return fail(d, "expected a sprite with a \"texture\"");
        if (!check(*texture, readString(*texture, s.texture))) return false;
        if (auto* v = d.member("name"); v && !check(*v, readString(*v, s.name))) return false;
        if (auto* v = d.member("rect")) {
            float rect[4];
            if (!check(*v, readFloats(*v, rect, 4))) return false;
            // The four numbers are two corners, u0 v0 and then u1 v1, not a corner and a size: [0,
            // 0, 0.5, 1] ends at u = 0.5, v = 1.
            s.u0 = rect[0], s.v0 = rect[1], s.u1 = rect[2], s.v1 = rect[3];
        }
        if (auto* v = d.member("pixelsPerUnit")) {
            if (!check(*v, readFloat(*v, s.pixelsPerUnit))) return false;
            // Zero and negative scales are refused here, before the sprite can be registered.
            if (s.pixelsPerUnit <= 0)
                return fail(*v, "expected a positive number of pixels per unit");
        }
        resources_.addSprite(path, std::move(s));
        return true;
    }

    // {"parts": [{"shape": "cone", "position": [x, y, z], "rotation": [x, y, z],
    //             "scale": [x, y, z], "color": "#rrggbb"}, ...]}
    bool mesh(const std::string& path, const JsonValue& d) {
        if (!checkKeys(d, {"parts"}, "a mesh")) return false;
        const JsonValue* parts = d.member("parts");
        // A missing list, a value that is not a list and an empty list all get the same message,
        // placed at the value if there is one and otherwise at the mesh.
        if (!parts || !parts->isArray() || parts->items.empty())
            return fail(parts ? *parts : d, "expected a mesh's \"parts\": a list of shapes");
        MeshRecipe recipe;
        for (const JsonValue& p : parts->items) {
            if (!checkKeys(p, {"shape", "position", "rotation", "scale", "color"}, "a mesh part"))
                return false;
            MeshPart part;
            if (auto* v = p.member("shape"); v && !check(*v, readString(*v, part.shape)))
                return false;
            // Returns true for an absent key, so the part keeps its default. `out` is assigned
            // only after all three numbers were read.
            auto vector = [&](const char* key, Vec3& out) {
                const JsonValue* v = p.member(key);
                float xyz[3];
                if (!v) return true;
                if (!check(*v, readFloats(*v, xyz, 3))) return false;
                out = {xyz[0], xyz[1], xyz[2]};
                return true;
            };
            if (!vector("position", part.position) || !vector("rotation", part.rotation) ||
                !vector("scale", part.scale))
                return false;
            if (auto* v = p.member("color"); v && !check(*v, readColour(*v, part.color)))
                return false;
            recipe.parts.push_back(std::move(part));
        }
        resources_.addMesh(path, std::move(recipe));
        return true;
    }

    // Unlike the other kinds, a clip's description is a plain string: the path of its sound file.
    bool clip(const std::string& path, const JsonValue& d) {
        std::string file;
        if (!check(d, readString(d, file))) return false;
        // Joining a folder with an absolute path discards the folder, so such paths are refused
        // before the join below.
        if (file.empty() || fs::path(file).is_absolute())
            return fail(d,
                        "expected a sound file path relative to the manifest's folder, found \"" +
                            file + "\"");
        AudioClip c;
        std::string why;
        fs::path full = folder_ / file;
        const AudioDecoders& decoders = AudioDecoders::instance();
        // A non-empty signature means that the decoders want this file left for later, and it is
        // also the text the file must begin with. An empty one sends the file to the branch that
        // decodes it at once.
        if (std::string signature = decoders.lateSignature(full); !signature.empty()) {
            // A long file is checked now and decoded when first played.
            if (!startsWith(full, signature, why)) return fail(d, why + " (" + full.string() + ")");
            // Captures the path by value because the function runs long after this loader is gone.
            // By then the manifest has been accepted, so a decoding fault can only be printed,
            // while a file decoded at once still fails the manifest.
            c.decodeLater = [full](AudioClip& clip) {
                std::string error;
                if (!AudioDecoders::instance().decodeFile(full, clip, error))
                    std::cerr << "pebblix: " << full.string() << ": " << error
                              << "; it stays silent\n";
            };
        } else if (!decoders.decodeFile(full, c, why)) {
            return fail(d, why + " (" + full.string() + ")");
        }
        resources_.addClip(path, std::move(c));
        return true;
    }

    bool templateTree(const std::string& path, const JsonValue& d) {
        // Without a name of its own the template is named after its path, before it is built,
        // so that its own references can use the name.
        JsonValue named;
        const JsonValue* description = &d;
        if (d.isObject() && !d.member("name")) {
            // The description is const, so the name goes into a copy. For the path "props/crate"
            // the name is "crate", the part after the last slash.
            named = d;
            JsonValue name;
            name.kind = JsonValue::Kind::String;
            name.string = fs::path(path).filename().string();
            // The added name borrows the position of the description, so an error about it points
            // to a real place in the manifest.
            name.line = d.line;
            name.column = d.column;
            named.members.insert(named.members.begin(), {"name", std::move(name)});
            description = &named;
        }
        // The builder takes a list of descriptions; a span of length one wraps this one without
        // copying it. One description is expected to give one root, which is taken from the front
        // below.
        SceneFileResult built =
            buildSceneObjects(std::span<const JsonValue>(description, 1), source(), resources_);
        // Passes on the builder's own error, which may lie deep inside the template, instead of
        // blaming the whole entry.
        if (!built.ok()) return fail(*built.error);
        resources_.addTemplate(path, std::move(built.roots.front()));
        return true;
    }

    fs::path folder_;
    Resources& resources_;
    // Paths registered by this manifest so far, in order. load() removes them again if a later
    // entry fails.
    std::vector<std::string> added_;
};

} // namespace

// Malformed JSON is reported before a loader exists, so in that case nothing has been registered
// and nothing needs undoing.
std::optional<ContentError> parseResourceManifest(std::string_view text,
                                                  std::string_view sourceName,
                                                  const fs::path& folder, Resources& resources) {
    JsonError jsonError;
    auto document = parseJson(text, &jsonError);
    if (!document)
        return ContentError{std::string(sourceName), jsonError.line, jsonError.column,
                            jsonError.message};
    return ManifestLoader(sourceName, folder, resources).load(*document);
}

std::optional<ContentError> loadResourceManifest(const fs::path& file, Resources& resources) {
    std::string why;
    auto text = readWholeFile(file, &why);
    // A file that cannot be read has no position to name, so line and column are 0.
    if (!text) return ContentError{file.string(), 0, 0, why};
    // The manifest's own folder becomes the base for its sound files, so the folder can be moved
    // as a whole.
    return parseResourceManifest(*text, file.string(), file.parent_path(), resources);
}

// Takes the manifests directly inside the folder and does not enter subfolders. The extension must
// be exactly ".json"; other files are passed over.
std::optional<ContentError> loadContentFolder(const fs::path& folder, Resources& resources) {
    std::error_code ec;
    std::vector<fs::path> manifests;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file())
            manifests.push_back(it->path());
    // Covers both a folder that cannot be opened and a listing that breaks off midway, so a
    // partial list is not loaded as if it were complete.
    if (ec) return ContentError{folder.string(), 0, 0, "cannot list the folder: " + ec.message()};
    // Directory order is unspecified, so sorting by name makes loading repeatable. The order
    // matters: templates in "b.json" can use resources from "a.json", and if both claim a path the
    // error falls on "b.json".
    std::sort(manifests.begin(), manifests.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    // Stops at the first manifest that fails. Undoing works per manifest, so those loaded before
    // it stay registered.
    for (auto& manifest : manifests)
        if (auto error = loadResourceManifest(manifest, resources)) return error;
    return std::nullopt;
}

} // namespace engine
