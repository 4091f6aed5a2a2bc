// Keys laid end to end read back as they went in, across words and blocks, at every width.
#include "solver/PackedKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pebblix {
namespace {

TEST(PackedKeys, EveryKeyReadsBackAndMatchesOnlyItselfAtAnyWidth) {
    // Widths that fill a word exactly, cross into a second or third word, or leave most unused;
    // more keys than one block holds.
    constexpr std::size_t KEYS = 70'000;
    for (const int bits : {1, 30, 64, 68, 128, 131}) {
        PackedKeys keys(bits);
        const std::size_t words = keys.words();
        std::mt19937_64 random(static_cast<unsigned>(bits));
        std::vector<std::uint64_t> written(KEYS * words);
        for (std::size_t i = 0; i < written.size(); ++i) {
            const bool last = i % words == words - 1;
            const int kept = last && bits % 64 != 0 ? bits % 64 : 64;
            written[i] = kept == 64 ? random() : random() & ((std::uint64_t{1} << kept) - 1);
        }
        for (std::size_t k = 0; k < KEYS; ++k) keys.append(&written[k * words]);
        ASSERT_EQ(keys.size(), KEYS);
        std::vector<std::uint64_t> read(words);
        for (std::size_t k = 0; k < KEYS; ++k) {
            keys.read(k, read.data());
            const std::vector<std::uint64_t> expected(written.begin() + static_cast<long>(k * words),
                                                      written.begin() +
                                                          static_cast<long>((k + 1) * words));
            ASSERT_EQ(read, expected) << bits << " bits, key " << k;
            ASSERT_TRUE(keys.equals(k, expected.data())) << bits << " bits, key " << k;
            // A neighbour's key differs somewhere (the odds of two equal random keys are nil
            // above one bit).
            if (bits > 1 && k + 1 < KEYS) {
                ASSERT_FALSE(keys.equals(k, &written[(k + 1) * words])) << bits << " bits";
            }
        }
    }
}

} // namespace
} // namespace pebblix
