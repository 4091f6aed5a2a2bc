// NrbfIntArrayCodec: the binary object stream of one record holding one array of 32-bit ints.
//
// The stream is the [MS-NRBF] record sequence a .NET-style binary serializer writes for an
// object of class `className` whose only member `memberName` is an Int32 array:
//   SerializationHeaderRecord, BinaryLibrary, ClassWithMembersAndTypes, MemberReference,
//   ArraySinglePrimitive (Int32), MessageEnd — all integers little-endian.
// Reading accepts that shape and nothing else. It never makes objects of a type the file
// names, checks every length against the bytes left and a cap before it allocates, and
// answers a damaged or foreign stream with a message instead of values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NrbfIntArrayCodec {
public:
    // Caps that keep a hostile file from making the reader allocate much.
    static constexpr std::size_t MAX_VALUES = 1 << 16;
    static constexpr std::size_t MAX_STRING_BYTES = 1024;

    // The object ids the writer uses; any positive, distinct ids are read back.
    static constexpr std::int32_t CLASS_ID = 1;
    static constexpr std::int32_t ARRAY_ID = 2;
    static constexpr std::int32_t LIBRARY_ID = 3;

    NrbfIntArrayCodec(std::string className, std::string memberName, std::string libraryName);

    // The whole stream for these values. At most MAX_VALUES values.
    std::string write(std::span<const std::int32_t> values) const;

    // The values of a stream of this class and member (any library name); nullopt when the
    // bytes are not exactly that stream, with `error` saying where and what was expected.
    // With `damagedEnd` given, a stream whose array is whole but whose closing record is
    // missing or damaged (a file cut short by a crash, or with bytes after its end) still gives
    // its values, and `damagedEnd` says what was wrong; it stays empty for a whole stream.
    std::optional<std::vector<std::int32_t>> read(std::string_view bytes,
                                                  std::string* error = nullptr,
                                                  std::string* damagedEnd = nullptr) const;

    const std::string& className() const { return className_; }
    const std::string& memberName() const { return memberName_; }
    const std::string& libraryName() const { return libraryName_; }

private:
    std::string className_;
    std::string memberName_;
    std::string libraryName_;
};

} // namespace engine
