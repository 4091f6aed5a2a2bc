// Reading, checking and writing cached pictures.
#include "platform/gl/PictureCache.h"

#include "engine/content/AtomicFile.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace platform::gl {

namespace {

// Exactly eight characters with no terminating zero, so sizeof gives the length to write and
// compare. Changing any of them makes read() refuse every file stored before.
constexpr char MAGIC[8] = {'P', 'B', 'X', 'P', 'I', 'C', '0', '1'};
// 8 + 3 * 8 = 32 bytes: the key sits at offset 8, the length at 16 and the hash at 24. write() and
// read() must agree on this order.
constexpr size_t HEADER = sizeof MAGIC + 3 * sizeof(std::uint64_t); // key, length, hash
// Larger than any picture the game draws; a length above it means the header is damaged.
constexpr std::uint64_t LARGEST = 64u << 20;

void put(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}
// Copies the value's bytes as they lie in memory, so T must be trivially copyable and a reader
// must take back the same type.
template <class T> void putValue(std::string& out, T value) { put(out, &value, sizeof value); }

// Reads values front to back; any read past the end leaves it failed.
struct Reader {
    // What is still unread; each successful take() shortens it from the front, so its size is also
    // the check for left-over bytes.
    std::string_view bytes;
    bool ok = true;
    // Once one take fails, the later ones fail too and consume nothing, so a decoder can read
    // several fields and test `ok` once at the end.
    bool take(void* data, size_t size) {
        if (!ok || bytes.size() < size) return ok = false;
        std::memcpy(data, bytes.data(), size);
        bytes.remove_prefix(size);
        return true;
    }
    // Gives zero after a failed take, so a result means something only while `ok` holds.
    template <class T> T value() {
        T v{};
        take(&v, sizeof v);
        return v;
    }
};

// Bounds both sides before anything is allocated from them; zero and negative sizes are refused
// too.
bool plausibleSize(int width, int height) {
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

std::string encode(const TextureImage& image) {
    std::string out;
    putValue<std::int32_t>(out, image.width());
    putValue<std::int32_t>(out, image.height());
    put(out, image.pixels().data(), image.pixels().size());
    return out;
}

// The size must match exactly, at four bytes a pixel: a 2 x 3 picture needs 24 bytes after its two
// sizes. That check comes before the copy, which relies on it.
std::optional<TextureImage> decodePicture(std::string_view bytes) {
    Reader in{bytes};
    auto width = in.value<std::int32_t>(), height = in.value<std::int32_t>();
    if (!in.ok || !plausibleSize(width, height) ||
        in.bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return std::nullopt;
    TextureImage image(width, height);
    std::memcpy(image.pixels().data(), in.bytes.data(), in.bytes.size());
    return image;
}

// The fields' order and types are the format: decodeAtlas() reads them back one for one, so change
// both together, and change MAGIC or the caller's key so that older files are not misread.
std::string encode(const FontFace::Atlas& atlas) {
    std::string out;
    putValue<std::int32_t>(out, atlas.width);
    putValue<std::int32_t>(out, atlas.height);
    putValue(out, atlas.pixelHeight);
    putValue(out, atlas.ascent);
    putValue<std::uint32_t>(out, static_cast<std::uint32_t>(atlas.chars.size()));
    for (const FontFace::BakedChar& c : atlas.chars)
        for (float v : {c.x0, c.y0, c.x1, c.y1, c.offsetX, c.offsetY, c.advance}) putValue(out, v);
    put(out, atlas.coverage.data(), atlas.coverage.size());
    return out;
}

std::optional<FontFace::Atlas> decodeAtlas(std::string_view bytes) {
    Reader in{bytes};
    FontFace::Atlas atlas;
    atlas.width = in.value<std::int32_t>();
    atlas.height = in.value<std::int32_t>();
    atlas.pixelHeight = in.value<float>();
    atlas.ascent = in.value<float>();
    auto count = in.value<std::uint32_t>();
    // The count is checked before the resize, so a nonsense number cannot ask for a huge
    // allocation.
    if (!in.ok || !plausibleSize(atlas.width, atlas.height) || count > 1024) return std::nullopt;
    atlas.chars.resize(count);
    for (FontFace::BakedChar& c : atlas.chars)
        for (float* v : {&c.x0, &c.y0, &c.x1, &c.y1, &c.offsetX, &c.offsetY, &c.advance})
            *v = in.value<float>();
    auto pixels = static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height);
    // Coverage is one byte a pixel and must fill the rest exactly; `ok` is tested again because
    // the characters were read since the last test.
    if (!in.ok || in.bytes.size() != pixels) return std::nullopt;
    atlas.coverage.assign(in.bytes.begin(), in.bytes.end());
    return atlas;
}

} // namespace

PictureCache::PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PictureCache::defaultFolder() {
    // The XDG rules ignore an empty or relative XDG_CACHE_HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "pebblix";
    if (const char* home = std::getenv("HOME");
        home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "pebblix";
    return {};
}

// The length goes into the starting value, so inputs that differ only by zero bytes at the end
// start apart. Eleven bytes make one full word and a tail of three, padded with zeros; the tail is
// mixed even when it is empty.
std::uint64_t PictureCache::hash(std::string_view bytes, std::uint64_t seed) {
    // Eight bytes a step with a multiply and a fold: fast enough to check a picture on every
    // start, and any damaged byte changes the result.
    std::uint64_t h = seed ^ (0x9E3779B97F4A7C15ull * (bytes.size() + 1));
    auto mix = [&h](std::uint64_t word) {
        h ^= word * 0xBF58476D1CE4E5B9ull;
        h = (h << 27 | h >> 37) * 0x94D049BB133111EBull;
    };
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    mix(tail);
    return h ^ (h >> 31);
}

// A size or time that cannot be had is left out, so a missing file still gets a key, made from its
// path alone.
std::uint64_t PictureCache::fileKey(const std::filesystem::path& file) {
    std::error_code ec;
    std::string identity = file.string();
    auto size = std::filesystem::file_size(file, ec);
    if (!ec) identity += "|" + std::to_string(size);
    auto changed = std::filesystem::last_write_time(file, ec);
    // Some C++ libraries count file times in 128 bits; 64 tell changes apart as well.
    if (!ec)
        identity +=
            "|" + std::to_string(static_cast<long long>(changed.time_since_epoch().count()));
    return hash(identity);
}

std::filesystem::path PictureCache::file(const std::string& name) const {
    return folder_ / (name + ".pic");
}

std::optional<std::string> PictureCache::read(const std::string& name, std::uint64_t key) const {
    if (folder_.empty()) return std::nullopt;
    // The cache folder is the player's: only a regular file of a picture's size is read.
    auto whole = engine::readWholeFile(file(name), nullptr, HEADER + LARGEST);
    if (!whole || whole->size() < HEADER) return std::nullopt;
    const char* header = whole->data();
    std::uint64_t storedKey, length, storedHash;
    std::memcpy(&storedKey, header + sizeof MAGIC, 8);
    std::memcpy(&length, header + sizeof MAGIC + 8, 8);
    std::memcpy(&storedHash, header + sizeof MAGIC + 16, 8);
    // The length is bounded before it is added to HEADER below, so that sum cannot wrap round.
    if (std::memcmp(header, MAGIC, sizeof MAGIC) != 0 || storedKey != key || length > LARGEST)
        return std::nullopt;
    // Nothing may follow: a longer file is not the one that was written.
    if (whole->size() != HEADER + length) return std::nullopt;
    std::string bytes = whole->substr(HEADER);
    if (hash(bytes) != storedHash) return std::nullopt;
    return bytes;
}

void PictureCache::write(const std::string& name, std::uint64_t key, std::string_view bytes) const {
    if (folder_.empty()) return;
    std::error_code ec;
    // An error here is not looked at, because the write below fails in turn and reports it.
    std::filesystem::create_directories(folder_, ec);
    std::string out;
    out.reserve(HEADER + bytes.size());
    put(out, MAGIC, sizeof MAGIC);
    putValue<std::uint64_t>(out, key);
    putValue<std::uint64_t>(out, bytes.size());
    putValue<std::uint64_t>(out, hash(bytes));
    out.append(bytes);
    std::string error;
    if (!engine::writeFileAtomically(file(name), out, &error))
        std::cerr << "pebblix: " << error << "; the picture is drawn again next time\n";
}

// A stored file that read() or the decoder turns down leads to the same path as no file: make()
// runs once and its result replaces the file. The picture is returned whether or not storing it
// worked.
TextureImage PictureCache::picture(const std::string& name, std::uint64_t key,
                                   const std::function<TextureImage()>& make) const {
    if (auto bytes = read(name, key))
        if (auto image = decodePicture(*bytes)) return std::move(*image);
    TextureImage image = make();
    write(name, key, encode(image));
    return image;
}

std::optional<FontFace::Atlas>
PictureCache::atlas(const std::string& name, std::uint64_t key,
                    const std::function<std::optional<FontFace::Atlas>()>& make) const {
    if (auto bytes = read(name, key))
        if (auto found = decodeAtlas(*bytes)) return found;
    auto made = make();
    if (made) write(name, key, encode(*made));
    return made;
}

} // namespace platform::gl
