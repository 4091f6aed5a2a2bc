// NrbfIntArrayCodec: writing and strictly reading one Int32-array record stream.
#include "engine/content/NrbfIntArrayCodec.h"

#include <cassert>
#include <utility>

namespace engine {
namespace {

// Record type and enumeration values of the binary format.
constexpr std::uint8_t SERIALIZATION_HEADER = 0;
// The values in this group are fixed by the format and are shared by write() and read(). Changing
// one would still let the codec read its own output, but no longer streams made by other
// serializers.
constexpr std::uint8_t CLASS_WITH_MEMBERS_AND_TYPES = 5;
constexpr std::uint8_t MEMBER_REFERENCE = 9;
constexpr std::uint8_t MESSAGE_END = 11;
constexpr std::uint8_t BINARY_LIBRARY = 12;
constexpr std::uint8_t ARRAY_SINGLE_PRIMITIVE = 15;
constexpr std::uint8_t BINARY_TYPE_PRIMITIVE_ARRAY = 7;
// Appears twice in a stream: once in the class record as the member's element type and once in the
// array record. read() insists on both.
constexpr std::uint8_t PRIMITIVE_INT32 = 8;
constexpr std::int32_t HEADER_ID = -1;
constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;
// A length prefix is 7 bits a byte, low bits first; five bytes cover 31 bits.
constexpr int MAX_LENGTH_PREFIX_BYTES = 5;

void putByte(std::string& out, std::uint8_t b) { out.push_back(static_cast<char>(b)); }

// Emits the low byte first whatever the byte order of the machine, because it shifts the value
// instead of copying its memory. 258 (0x00000102) becomes 02 01 00 00. Going through uint32_t
// keeps the shifts well defined for negatives, so -1 becomes FF FF FF FF.
void putInt32(std::string& out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        putByte(out, static_cast<std::uint8_t>(bits >> shift));
}

void putString(std::string& out, std::string_view text) {
    assert(text.size() <= NrbfIntArrayCodec::MAX_STRING_BYTES && "string too long for the stream");
    auto length = static_cast<std::uint32_t>(text.size());
    // Each byte holds seven bits, and a set high bit says that another follows. A length of 300
    // gives AC 02: the low bits are 44, marked with 0x80, and the remainder is 2. Testing at the
    // end of the loop makes an empty string still write its one zero byte.
    do {
        std::uint8_t low = length & 0x7f;
        length >>= 7;
        putByte(out, length ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length);
    out.append(text);
}

// Walks the bytes front to back; the first fault stops the walk and is kept as the message.
class Cursor {
public:
    // Keeps a view and not a copy, so the caller's bytes must outlive the cursor.
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return at_; }
    // Cannot wrap below zero, since at_ moves forward only after need() has confirmed that the
    // bytes are there.
    std::size_t left() const { return bytes_.size() - at_; }

    // Returns false in every case, so a check can report and give up in one return statement. A
    // later call leaves the first message alone, which keeps the error at the place where the
    // stream first went wrong.
    bool fail(std::size_t where, const std::string& message) {
        if (error_.empty()) error_ = "byte " + std::to_string(where) + ": " + message;
        return false;
    }

    bool byte(std::uint8_t& value, const char* what) {
        if (!need(1, what)) return false;
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }

    // The mirror of putInt32. All four bytes are asked for before the first is taken, so a short
    // stream leaves the position unmoved.
    bool int32(std::int32_t& value, const char* what) {
        if (!need(4, what)) return false;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t{static_cast<std::uint8_t>(bytes_[at_++])} << (8 * i);
        value = static_cast<std::int32_t>(bits);
        return true;
    }

    // A byte that must hold one value, such as a record type.
    bool expectByte(std::uint8_t expected, const char* what) {
        // Remembered before reading, so that a wrong value is reported at its own first byte and
        // not at the one after it. The other checks that report a position do the same.
        std::size_t where = at_;
        std::uint8_t found = 0;
        if (!byte(found, what)) return false;
        if (found == expected) return true;
        return fail(where, std::string("expected ") + what + " (" + std::to_string(expected) +
                               "), found " + std::to_string(found));
    }

    bool expectInt32(std::int32_t expected, const char* what) {
        std::size_t where = at_;
        std::int32_t found = 0;
        if (!int32(found, what)) return false;
        if (found == expected) return true;
        return fail(where, std::string(what) + " must be " + std::to_string(expected) + ", found " +
                               std::to_string(found));
    }

    // Leaves the id it read in the caller's variable even when it refuses it. Zero and negative
    // ids are both refused.
    bool positiveId(std::int32_t& id, const char* what) {
        std::size_t where = at_;
        if (!int32(id, what)) return false;
        if (id > 0) return true;
        return fail(where, std::string(what) + " must be positive, found " + std::to_string(id));
    }

    // A length-prefixed UTF-8 string of at most MAX_STRING_BYTES bytes.
    bool string(std::string& value, const char* what) {
        std::size_t where = at_;
        std::uint32_t length = 0;
        // Has no end condition of its own. A fifth byte with the continuation bit set is above
        // 0x07 and is refused, so the loop runs at most five times.
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!byte(b, what)) return false;
            // The fifth byte carries the top bits of 31 and may not ask for a sixth.
            if (i == MAX_LENGTH_PREFIX_BYTES - 1 && b > 0x07)
                return fail(where, std::string("the length of ") + what + " is out of range");
            // Undoes putString: AC 02 gives 44, then 2 << 7 = 256 is added, which makes 300.
            length |= std::uint32_t{b & 0x7fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        // The cap is tested before the bytes left, so an oversized length is reported as such even
        // in a short stream, and nothing has been copied by then.
        if (length > NrbfIntArrayCodec::MAX_STRING_BYTES)
            return fail(where, std::string(what) + " is " + std::to_string(length) +
                                   " bytes long, more than " +
                                   std::to_string(NrbfIntArrayCodec::MAX_STRING_BYTES));
        if (!need(length, what)) return false;
        value.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }

    // Reads the whole string before comparing, so the message can show what was found. The
    // position it reports is that of the length prefix, not of the text.
    bool expectString(std::string_view expected, const char* what) {
        std::size_t where = at_;
        std::string found;
        if (!string(found, what)) return false;
        if (found == expected) return true;
        return fail(where, std::string("expected ") + what + " \"" + std::string(expected) +
                               "\", found \"" + found + "\"");
    }

private:
    // The gate that each read passes before touching bytes_. A shortage is reported at the end of
    // the stream, where bytes are lacking, and not where the value began.
    bool need(std::size_t count, const char* what) {
        if (left() >= count) return true;
        return fail(bytes_.size(), std::string("the stream ends inside ") + what);
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

} // namespace

NrbfIntArrayCodec::NrbfIntArrayCodec(std::string className, std::string memberName,
                                     std::string libraryName)
    : className_(std::move(className)), memberName_(std::move(memberName)),
      libraryName_(std::move(libraryName)) {}

// Emits the records in the one order read() accepts: header, library, class, member reference,
// array, end. The member holds only a reference to ARRAY_ID, and the array record that follows
// carries the same id and the values.
std::string NrbfIntArrayCodec::write(std::span<const std::int32_t> values) const {
    assert(values.size() <= MAX_VALUES && "more values than a reader accepts");
    std::string out;
    // The 64 covers all that is not text or values: 53 bytes of record types, ids, counts and type
    // codes, plus at most two length bytes for each of three strings, 59 in all. The string is
    // therefore filled without growing again.
    out.reserve(64 + className_.size() + memberName_.size() + libraryName_.size() +
                4 * values.size());

    putByte(out, SERIALIZATION_HEADER);
    // Must equal the id written in the class record below, because read() refuses a stream whose
    // root is not that class object.
    putInt32(out, CLASS_ID); // the root object
    putInt32(out, HEADER_ID);
    putInt32(out, MAJOR_VERSION);
    putInt32(out, MINOR_VERSION);

    putByte(out, BINARY_LIBRARY);
    putInt32(out, LIBRARY_ID);
    putString(out, libraryName_);

    putByte(out, CLASS_WITH_MEMBERS_AND_TYPES);
    putInt32(out, CLASS_ID);
    putString(out, className_);
    putInt32(out, 1); // member count
    putString(out, memberName_);
    putByte(out, BINARY_TYPE_PRIMITIVE_ARRAY);
    putByte(out, PRIMITIVE_INT32);
    // Ties the class to the library record above; the two ids must match.
    putInt32(out, LIBRARY_ID);

    putByte(out, MEMBER_REFERENCE);
    putInt32(out, ARRAY_ID);

    putByte(out, ARRAY_SINGLE_PRIMITIVE);
    putInt32(out, ARRAY_ID);
    putInt32(out, static_cast<std::int32_t>(values.size()));
    putByte(out, PRIMITIVE_INT32);
    for (std::int32_t v : values) putInt32(out, v);

    putByte(out, MESSAGE_END);
    return out;
}

// Walks the records in the order write() emits them and stops at the first mismatch. Faults up to
// the last array value give nullopt. Those in the closing record are judged separately at the end,
// since the values are complete by then.
std::optional<std::vector<std::int32_t>>
NrbfIntArrayCodec::read(std::string_view bytes, std::string* error, std::string* damagedEnd) const {
    // Cleared before any check, so a message from an earlier call cannot be taken for one about
    // this stream.
    if (damagedEnd) damagedEnd->clear();
    Cursor in(bytes);
    auto failed = [&]() -> std::optional<std::vector<std::int32_t>> {
        if (error) *error = in.error();
        return std::nullopt;
    };
    // For rules that compare values already read. The cursor itself has not failed at these
    // points, so the message given here is the one that is kept.
    auto reject = [&](std::size_t where, const std::string& message) {
        in.fail(where, message);
        return failed();
    };

    std::int32_t rootId = 0;
    if (!in.expectByte(SERIALIZATION_HEADER, "a serialization header record") ||
        !in.positiveId(rootId, "the root id") || !in.expectInt32(HEADER_ID, "the header id") ||
        !in.expectInt32(MAJOR_VERSION, "the major version") ||
        !in.expectInt32(MINOR_VERSION, "the minor version"))
        return failed();

    std::int32_t libraryId = 0;
    std::string libraryName;
    if (!in.expectByte(BINARY_LIBRARY, "a binary library record") ||
        !in.positiveId(libraryId, "the library id") || !in.string(libraryName, "the library name"))
        return failed();

    // The extra byte skips the record type, so the position names the class's object id.
    std::size_t classAt = in.offset() + 1;
    std::int32_t classId = 0;
    if (!in.expectByte(CLASS_WITH_MEMBERS_AND_TYPES, "a class record with members and types") ||
        !in.positiveId(classId, "the class's object id") ||
        !in.expectString(className_, "the class name") || !in.expectInt32(1, "the member count") ||
        !in.expectString(memberName_, "the member name") ||
        !in.expectByte(BINARY_TYPE_PRIMITIVE_ARRAY, "the member type primitive array") ||
        !in.expectByte(PRIMITIVE_INT32, "the array element type Int32") ||
        !in.expectInt32(libraryId, "the class's library id"))
        return failed();
    // Tested after the whole record has been read, so a wrong class name is reported before a
    // wrong id.
    if (classId != rootId)
        return reject(classAt, "the class's object id " + std::to_string(classId) +
                                   " is not the root id " + std::to_string(rootId));
    if (classId == libraryId)
        return reject(classAt, "the class's object id is also the library id");

    std::size_t referenceAt = in.offset() + 1;
    std::int32_t referenceId = 0;
    if (!in.expectByte(MEMBER_REFERENCE, "a member reference record") ||
        !in.positiveId(referenceId, "the member reference"))
        return failed();

    std::size_t arrayAt = in.offset() + 1;
    std::int32_t arrayId = 0;
    std::int32_t length = 0;
    if (!in.expectByte(ARRAY_SINGLE_PRIMITIVE, "a primitive array record") ||
        !in.positiveId(arrayId, "the array's object id"))
        return failed();
    // Blames the reference and not the array, hence the position saved from the record before.
    if (arrayId != referenceId)
        return reject(referenceAt, "the member refers to object " + std::to_string(referenceId) +
                                       " but the array is object " + std::to_string(arrayId));
    if (arrayId == classId || arrayId == libraryId)
        return reject(arrayAt,
                      "the array's object id " + std::to_string(arrayId) + " is already taken");
    std::size_t lengthAt = in.offset();
    if (!in.int32(length, "the array length")) return failed();
    // Must come before the cast to size_t, which would turn -1 into a huge count. Zero is allowed
    // and yields an empty vector.
    if (length < 0)
        return reject(lengthAt, "the array length is negative (" + std::to_string(length) + ")");
    auto count = static_cast<std::size_t>(length);
    if (count > MAX_VALUES)
        return reject(lengthAt, "the array holds " + std::to_string(count) + " values, more than " +
                                    std::to_string(MAX_VALUES));
    if (!in.expectByte(PRIMITIVE_INT32, "the array element type Int32")) return failed();
    // Only now, with the length known to fit the bytes left, is anything allocated.
    if (in.left() < 4 * count)
        return reject(bytes.size(), "the stream ends inside the array values");
    std::vector<std::int32_t> values(count);
    // The results can be ignored because the length test above has already ensured that four bytes
    // are left for each value.
    for (auto& v : values) in.int32(v, "the array values");

    // Everything the file is for has been read; what follows only closes the stream.
    if (in.expectByte(MESSAGE_END, "the message end record") && in.left() != 0)
        in.fail(in.offset(), std::to_string(in.left()) + " bytes follow the end of the message");
    // A stream that is whole returns here and leaves `error` untouched.
    if (!in.failed()) return values;
    // The caller chooses how strict to be: without `damagedEnd` a bad ending rejects the stream
    // like any other fault. With it the values are returned and `error` is not set.
    if (!damagedEnd) return failed();
    *damagedEnd = in.error();
    return values;
}

} // namespace engine
