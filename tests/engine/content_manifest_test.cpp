// Resource manifests and sound files: what a manifest registers, in what order, and the faults.
#include "content_probe.h"
#include "content_support.h"

#include "engine/content/AudioDecoders.h"
#include "engine/content/ResourceManifest.h"
#include "engine/content/WavReader.h"

#include <cstring>

using namespace contenttest;
using engine::loadContentFolder;
using engine::loadResourceManifest;
using engine::Resources;

namespace {

// Builds small sound files and JSON manifests in a scratch folder, loads them, and checks what
// ends up registered or which fault comes back. The byte helpers write little-endian fields, low
// byte first, and together they form complete WAV files, so the decoder tests need no stored
// sounds. The manifest tests share a fixture and load from a file, from a text or from a whole
// folder. A load returns an error that tests as false on success, which is why success is asserted
// with ASSERT_FALSE.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV file with the given format fields and raw sample bytes.
std::string wav(int format, int channels, int rate, int bits, const std::string& data) {
    // Ahead of the samples the body holds 4 bytes of WAVE, 24 of format chunk, 12 of LIST chunk
    // and 8 of data header. With 8 bytes of samples the RIFF size is therefore 56 and the file has
    // 64 bytes.
    std::string fmt;
    put(fmt, static_cast<std::uint32_t>(format), 2);
    put(fmt, static_cast<std::uint32_t>(channels), 2);
    put(fmt, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, multiplied out before the division: 22050 * 1 * 16 / 8 is 44100.
    put(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(fmt, static_cast<std::uint32_t>(bits), 2);
    std::string body = "WAVE";
    body += "fmt ";
    put(body, 16, 4);
    body += fmt;
    body += "LIST"; // an unrelated chunk of odd size, padded
    put(body, 3, 4);
    // The explicit length keeps the zero byte, which a plain literal would lose. The size above
    // says 3 but 4 bytes follow, so a reader that skips just the stated size lands one byte early
    // and misses the data chunk.
    body += std::string("abc\0", 4);
    body += "data";
    put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    // The RIFF size leaves out its own 8-byte header but includes the WAVE tag.
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// The cast to unsigned keeps the bit pattern, so -2 becomes 0xFFFE and is stored as FE FF.
std::string samples16(std::initializer_list<std::int16_t> values) {
    std::string out;
    for (auto v : values) put(out, static_cast<std::uint16_t>(v), 2);
    return out;
}

// Each test gets its own folder and registry, so names registered by one cannot clash with those
// of another.
class ManifestTest : public testing::Test {
protected:
    // ContentProbe has to be registered before a manifest names it, or the component would be
    // refused as an unknown type.
    void SetUp() override { registerProbes(); }
    TempFolder dir;
    Resources resources;
};

} // namespace

TEST(WavReader, DecodesSixteenAndEightBitPcm) {
    engine::AudioClip mono;
    std::string error;
    ASSERT_TRUE(
        engine::decodeWav(wav(1, 1, 22050, 16, samples16({0, 32767, -32768, -2})), mono, error))
        << error;
    EXPECT_EQ(mono.sampleRate, 22050);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{0, 32767, -32768, -2}));

    engine::AudioClip stereo;
    // Eight-bit WAV samples are unsigned with silence at 0x80, so each is lowered by 128 and
    // scaled by 256: 0xff gives 127 * 256 = 32512 and 0x00 gives -32768. The string needs its
    // length because of the zero byte inside it.
    ASSERT_TRUE(
        engine::decodeWav(wav(1, 2, 8000, 8, std::string("\x80\xff\x00\x81", 4)), stereo, error))
        << error;
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 256}));
    // Four interleaved samples over two channels are two frames, and the length counts frames.
    EXPECT_DOUBLE_EQ(stereo.length(), 2.0 / 8000);
}

TEST(WavReader, RejectsWhatItCannotPlayWithAClearMessage) {
    struct Case {
        std::string bytes;
        const char* says;
    };
    const std::string pcm = samples16({1, 2});
    std::string cut = wav(1, 1, 44100, 16, pcm);
    // The data chunk still claims 4 bytes but only 3 are left.
    cut.resize(cut.size() - 1);
    // The first three rows carry two whole frames of the layout they state, so the refusal comes
    // from the format fields and not from a wrong data size.
    const Case cases[] = {
        {wav(3, 1, 44100, 32, std::string(8, '\0')), "PCM samples (format 1), found format 3"},
        {wav(1, 1, 44100, 24, std::string(6, '\0')), "8 or 16 bits per sample, found 24"},
        {wav(1, 3, 44100, 16, std::string(12, '\0')), "mono or stereo, found 3 channels"},
        {wav(1, 1, 0, 16, pcm), "sample rate"},
        {cut, "cut short"},
        {"OggS\0\0\0\0\0\0\0\0", "RIFF WAVE"},
        {"", "RIFF WAVE"},
    };
    for (auto& c : cases) {
        engine::AudioClip clip;
        std::string error;
        EXPECT_FALSE(engine::decodeWav(c.bytes, clip, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Every prefix of a valid file fails cleanly or decodes fewer samples.
    std::string whole = wav(1, 2, 44100, 16, samples16({1, 2, 3, 4}));
    // n runs from 0 to 63 for this 64-byte file. The data chunk comes last and its stated size no
    // longer fits once a single byte is gone, so each of these prefixes must be refused.
    for (size_t n = 0; n < whole.size(); ++n) {
        engine::AudioClip clip;
        std::string error;
        EXPECT_FALSE(engine::decodeWav(std::string_view(whole).substr(0, n), clip, error)) << n;
    }
}

TEST_F(ManifestTest, RegistersEveryKindOfResource) {
    // Written before the load because a clip whose file is missing is a fault. The manifest lies
    // in "resources", so its "../sounds" path leads back here.
    dir.write("sounds/roll.wav", wav(1, 1, 44100, 16, samples16({5, 6, 7})));
    // The components name a material, a clip and a sprite of this same manifest, and Square builds
    // on Rotate, so the load must resolve names that were not in the registry when it began.
    dir.write("resources/base.json", R"({
      "materials": {"Default/Materials/bg": {"shader": "unlit", "color": "#336699", "texture": "Textures/bg",
                     "transparent": true, "floats": {"_Fade": 0.5}, "vectors": {"_Offset": [0, 1, 0, 0]}},
                    "Misc/Materials/Gear": {}},
      "sprites": {"_icons/1": {"texture": "Textures/icons", "rect": [0, 0, 0.25, 0.5], "pixelsPerUnit": 64}},
      "clips": {"Sounds/roll": "../sounds/roll.wav"},
      "templates": {"Prefabs/Rotate": {"components": [{"type": "ContentProbe", "material": "Misc/Materials/Gear",
                                                       "clip": "Sounds/roll", "sprite": "_icons/1"}],
                                       "children": [{"name": "Cog", "components": [{"type": "ContentProbe", "target": "Rotate"}]}]},
                    "Prefabs/Square": {"name": "Marker", "template": "Prefabs/Rotate", "scale": [2, 2, 2]}}
    })");
    auto error = loadResourceManifest(dir / "resources/base.json", resources);
    ASSERT_FALSE(error) << error->text();

    const engine::Material* bg = resources.material("Default/Materials/bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name, "Default/Materials/bg");
    EXPECT_EQ(bg->shader, "unlit");
    // Six hex digits give no alpha, which then becomes 1.
    EXPECT_EQ(bg->color, (engine::Rgba{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    EXPECT_EQ(bg->texture, "Textures/bg");
    EXPECT_TRUE(bg->transparent);
    EXPECT_EQ(bg->getFloat("_Fade"), 0.5f);
    EXPECT_EQ(bg->getVector("_Offset"), (engine::Vec4{0, 1, 0, 0}));
    // An empty material is valid and gets the "lit" shader.
    EXPECT_EQ(resources.material("Misc/Materials/Gear")->shader, "lit");

    const engine::Sprite* icon = resources.sprite("_icons/1");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->texture, "Textures/icons");
    EXPECT_EQ(icon->v1, 0.5f);
    EXPECT_EQ(icon->pixelsPerUnit, 64);

    const engine::AudioClip* roll = resources.clip("Sounds/roll");
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->samples, (std::vector<std::int16_t>{5, 6, 7}));

    engine::SceneObject* rotate = resources.templateObject("Prefabs/Rotate");
    ASSERT_NE(rotate, nullptr);
    // Without a "name" the object takes the last part of its key, here "Rotate" from
    // "Prefabs/Rotate".
    EXPECT_EQ(rotate->name(), "Rotate");
    auto* probe = rotate->get<Probe>();
    EXPECT_EQ(probe->material, resources.material("Misc/Materials/Gear"));
    // Comparing pointers shows that the component refers to the registered clip itself and not to
    // a copy.
    EXPECT_EQ(probe->clip, roll);
    // The child names "Rotate" and finds the root of its own template.
    EXPECT_EQ(rotate->child(0).get<Probe>()->target, rotate);

    engine::SceneObject* square = resources.templateObject("Prefabs/Square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->name(), "Marker");
    EXPECT_TRUE(square->transform().localScale().exactlyEquals({2, 2, 2}));
    // The template was copied under a root now called "Marker", yet the child's target is that new
    // root. A reference inside a template has to follow the copy, or Square's child would still
    // act on Rotate.
    EXPECT_EQ(square->child(0).get<Probe>()->target, square);
}

TEST_F(ManifestTest, MeshesAreRecipesOfPlacedTintedShapes) {
    // This entry point takes the text itself. The name "m.json" serves for fault messages and the
    // folder is where relative file paths start.
    auto error = engine::parseResourceManifest(
        R"({"meshes": {"W/Meshes/Land": {"parts": [
             {"shape": "cone", "position": [1, 2, 3], "rotation": [0, 90, 0],
              "scale": [2, 1, 2], "color": "#ff0000"},
             {}]}}})",
        "m.json", dir.path(), resources);
    ASSERT_FALSE(error) << error->text();
    const engine::MeshRecipe* recipe = resources.mesh("W/Meshes/Land");
    ASSERT_NE(recipe, nullptr);
    // Asserted rather than expected, because both parts are indexed below.
    ASSERT_EQ(recipe->parts.size(), 2u);
    const engine::MeshPart& cone = recipe->parts[0];
    EXPECT_EQ(cone.shape, "cone");
    EXPECT_TRUE(cone.position.exactlyEquals({1, 2, 3}));
    EXPECT_TRUE(cone.rotation.exactlyEquals({0, 90, 0}));
    EXPECT_TRUE(cone.scale.exactlyEquals({2, 1, 2}));
    EXPECT_EQ(cone.color.g, 0);
    const engine::MeshPart& plain = recipe->parts[1];
    EXPECT_EQ(plain.shape, "cube") << "a part names its shape or is a unit cube";
    EXPECT_TRUE(plain.scale.exactlyEquals({1, 1, 1}));
    EXPECT_TRUE(resources.has("W/Meshes/Land"));
    resources.remove("W/Meshes/Land");
    EXPECT_EQ(resources.mesh("W/Meshes/Land"), nullptr);
}

// The fault sits in the last template, after a good material and a good template, so the test
// shows that nothing is registered until the whole manifest has been accepted.
TEST_F(ManifestTest, AFailedManifestRegistersNothing) {
    dir.write("bad.json", R"({"materials": {"A/Materials/a": {}},
      "templates": {"Prefabs/Ok": {}, "Prefabs/Bad": {"components": [{"type": "ContentProbe", "speed": true}]}}})");
    auto error = loadResourceManifest(dir / "bad.json", resources);
    ASSERT_TRUE(error);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the file and line.
    EXPECT_EQ(error->text().rfind((dir / "bad.json").string() + ":2:", 0), 0u) << error->text();
    EXPECT_NE(error->message.find("expected a number, found true"), std::string::npos)
        << error->text();
    EXPECT_FALSE(resources.has("A/Materials/a"));
    EXPECT_FALSE(resources.has("Prefabs/Ok"));
}

TEST_F(ManifestTest, ReportsFaultsAtTheirPlace) {
    struct Case {
        const char* text;
        // The piece of text that starts where the fault should be reported. Its first occurrence
        // is used, so it must not appear earlier in the row.
        const char* at;
        const char* says;
    };
    // This file exists, so its row fails for the extension and not for a missing file.
    dir.write("odd.xyz", "?");
    dir.write("deep.wav", wav(1, 1, 44100, 24, std::string(3, '\0')));
    // An unknown key is reported at its value, a bad vector element at the start of its list, and
    // a missing key at the object that lacks it. The last row includes the closing brace to pick
    // the second "M", since the first is followed by a comma.
    const Case cases[] = {
        {R"({"material": {}})", "{}",
         "key of a manifest (materials, sprites, clips, meshes, templates)"},
        {R"({"meshes": {"Me": {"parts": []}}})", "[]", "a list of shapes"},
        {R"({"meshes": {"Me": {"parts": [{"shape": "cone", "colour": "#fff"}]}}})", "\"#fff",
         "key of a mesh part"},
        {R"({"meshes": {"Me": {"parts": [{"position": [0, "up", 0]}]}}})", "[0, \"up", "number"},
        {R"({"materials": {"M": {"colour": [1, 0, 0]}}})", "[1, 0, 0]", "key of a material"},
        {R"({"materials": {"M": {"floats": {"_Fade": "half"}}}})", "\"half", "a number"},
        {R"({"sprites": {"S": {"rect": [0, 0, 1, 1]}}})", "{\"rect", "\"texture\""},
        {R"({"clips": {"C": "missing.wav"}})", "\"missing", "missing.wav"},
        {R"({"clips": {"C": "odd.xyz"}})", "\"odd", ".wav), found"},
        {R"({"clips": {"C": "deep.wav"}})", "\"deep", "8 or 16 bits"},
        {R"({"clips": {"C": "/etc/passwd"}})", "\"/etc", "relative"},
        {R"({"templates": {"T": {"components": [{"type": "Nope"}]}}})", "\"Nope",
         "registered component type"},
        {R"({"materials": {"M": {}, "M": {}}})", "\"M\": {}}", "once"},
    };
    for (auto& c : cases) {
        Resources fresh;
        auto error = engine::parseResourceManifest(c.text, "m.json", dir.path(), fresh);
        ASSERT_TRUE(error) << c.text;
        std::string text = c.text;
        size_t offset = text.find(c.at);
        // Columns count from 1 while find counts from 0. In the first row "{}" is found at 13, so
        // the prefix is "m.json:1:14: ".
        std::string prefix = "m.json:1:" + std::to_string(offset + 1) + ": ";
        EXPECT_EQ(error->text().rfind(prefix, 0), 0u) << error->text() << " wanted " << prefix;
        EXPECT_NE(error->text().find(c.says), std::string::npos) << error->text();
    }
}

TEST_F(ManifestTest, AFolderLoadsInNameOrderAndRefusesDuplicates) {
    // "b" uses a template from "a"; names sort so "a" comes first whatever the folder order.
    dir.write("content/b.json",
              R"({"templates": {"Prefabs/Square2": {"template": "Prefabs/Square"}}})");
    dir.write("content/a.json", R"({"templates": {"Prefabs/Square": {"tag": "Marker"}}})");
    // Not valid JSON, so the load succeeds only if files of other kinds are passed over.
    dir.write("content/notes.txt", "not a manifest");
    auto error = loadContentFolder(dir / "content", resources);
    ASSERT_FALSE(error) << error->text();
    EXPECT_EQ(resources.templateObject("Prefabs/Square2")->tag(), "Marker");

    // A material takes the name of a template from a.json. Names are shared by all kinds of
    // resource, and c.json is blamed because it loads last.
    dir.write("content/c.json", R"({"materials": {"Prefabs/Square": {}}})");
    Resources again;
    error = loadContentFolder(dir / "content", again);
    ASSERT_TRUE(error);
    EXPECT_NE(error->text().find("c.json:1:"), std::string::npos) << error->text();
    EXPECT_NE(error->text().find("already registered"), std::string::npos) << error->text();

    // A folder that does not exist is an error, not an empty set of manifests.
    EXPECT_TRUE(loadContentFolder(dir / "absent", again));
}

TEST_F(ManifestTest, APlatformCanAddADecoderByExtension) {
    // Added in capitals and asked for in lower case, so extensions match whatever their case.
    engine::AudioDecoders::instance().add(
        ".OGG", [](std::string_view bytes, engine::AudioClip& clip, std::string&) {
            clip.samples.assign(bytes.size(), 1);
            return true;
        });
    EXPECT_TRUE(engine::AudioDecoders::instance().has(".ogg"));
    dir.write("music/theme.ogg", "four");
    auto error = engine::parseResourceManifest(R"({"clips": {"Music/theme": "music/theme.ogg"}})",
                                               "m.json", dir.path(), resources);
    ASSERT_FALSE(error) << error->text();
    // One sample for each byte of "four" proves that the added decoder was given the file's
    // content.
    EXPECT_EQ(resources.clip("Music/theme")->samples.size(), 4u);
}

TEST_F(ManifestTest, LongFilesAreCheckedAtLoadAndDecodedWhenFirstPlayed) {
    int decoded = 0;
    engine::AudioDecoders::instance().add(
        ".late",
        [&decoded](std::string_view bytes, engine::AudioClip& clip, std::string&) {
            ++decoded;
            clip.samples.assign(bytes.size(), 1);
            clip.sampleRate = 4;
            return true;
        },
        "LATE");
    dir.write("music/ok.late", "LATE1234");
    auto error = engine::parseResourceManifest(R"({"clips": {"Music/ok": "music/ok.late"}})",
                                               "m.json", dir.path(), resources);
    ASSERT_FALSE(error) << error->text();
    engine::AudioClip* clip = resources.clip("Music/ok");
    // Neither the load nor the lookup has run the decoder; the first call to length does.
    EXPECT_EQ(decoded, 0);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0); // 8 samples at 4 a second
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    // Two calls to length cost one decode, so the result is kept.
    EXPECT_EQ(decoded, 1);

    // A file that does not even begin like one is refused at load, with its place.
    dir.write("music/bad.late", "RIFF....");
    error = engine::parseResourceManifest(R"({"clips": {"Music/bad": "music/bad.late"}})", "m.json",
                                          dir.path(), resources);
    ASSERT_TRUE(error);
    EXPECT_NE(error->text().find("m.json:1:"), std::string::npos) << error->text();
    EXPECT_NE(error->text().find("beginning with \"LATE\""), std::string::npos) << error->text();
}
