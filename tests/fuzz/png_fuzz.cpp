// PNG decoding: any bytes give a picture within the limits or none, quickly
// and without reading more memory than the limits allow.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kestrune_engine/render/png_decoder.hpp"

using namespace kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto image = PngDecoder::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (image && (image->width() <= 0 || image->height() <= 0 || image->width() > PngDecoder::maxSide ||
                  image->height() > PngDecoder::maxSide)) {
        std::abort();
    }
    return 0;
}
