/*
 * Compresses a byte span into one zlib stream in a single deflate call, using an output buffer
 * sized beforehand for the worst case.
 */
#include "kestrune_engine/gen/portrait/zlib_encoder.hpp"

#include <stdexcept>

#include <zlib.h>

namespace kestrune {

std::vector<uint8_t> zlibLevel6(std::span<const uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib could not start compressing");
    }
    // deflateBound needs the initialised stream, and its bound is what lets one Z_FINISH call
    // complete.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    // zlib takes a non-const input pointer but never writes through it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    // Checked after deflateEnd, so zlib's state is released on failure too.
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress the picture");
    out.resize(written);
    return out;
}

} // namespace kestrune
