/*
 * Pins the 32-bit FNV-1a hash of bytes, its text form, and the JSON hash, which is the byte hash
 * of the compact encoding and so changes with key order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"

using kestrune::Json;

TEST(ContentHash, Fnv1aOfBytesIsWrittenAsEightLowerCaseDigits) {
    // With no bytes to mix in, the result is the FNV-1a starting value itself.
    EXPECT_EQ(kestrune::bytesHash(""), "811c9dc5");
    EXPECT_EQ(kestrune::fnv32("a"), 0xe40c292cu);
    EXPECT_EQ(kestrune::bytesHash("foobar"), "bf9cf968");
    const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G'};
    // The hex escape ends before P, which is no hex digit, so both sides hold four bytes.
    EXPECT_EQ(kestrune::bytesHash(bytes), kestrune::bytesHash("\x89PNG"));
    // Small values keep their leading zeros, so the text is eight digits long.
    EXPECT_EQ(kestrune::hashText(0xAu), "0000000a");
}

TEST(ContentHash, JsonHashCoversTheCompactEncodingWithKeyOrderAndRealForm) {
    EXPECT_EQ(kestrune::jsonHash(Json()), kestrune::bytesHash("null"));
    EXPECT_EQ(kestrune::jsonHash(Json(2.0)), kestrune::bytesHash("2.0"));
    EXPECT_NE(kestrune::jsonHash(Json(2.0)), kestrune::jsonHash(Json(2)));
    const Json ab = Json::parse(R"({"a":1,"b":[true,"é"]})");
    const Json ba = Json::parse(R"({"b":[true,"é"],"a":1})");
    EXPECT_EQ(kestrune::jsonHash(ab), kestrune::bytesHash(R"({"a":1,"b":[true,"é"]})"));
    EXPECT_NE(kestrune::jsonHash(ab), kestrune::jsonHash(ba));
}

TEST(ContentHash, NumbersThatJsonCannotEncodeAreRefused) {
    Json value = Json::object();
    // The infinity sits in an array inside an object, so refusing it takes a check at every depth.
    value["deep"] = Json::array({1, std::numeric_limits<double>::infinity()});
    EXPECT_THROW(kestrune::jsonHash(value), kestrune::GenError);
    EXPECT_THROW(kestrune::jsonHash(Json(std::nan(""))), kestrune::GenError);
}
