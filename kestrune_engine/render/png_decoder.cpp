#include "kestrune_engine/render/png_decoder.hpp"

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

namespace kestrune {

namespace {

struct Input {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

// Everything that changes while libpng runs lives on the heap behind a
// pointer that is set before setjmp and never reassigned, so that a
// longjmp back from a libpng error finds it intact.
struct Decoding {
    Input input;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

void readInput(png_structp png, png_bytep out, png_size_t length)
{
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (length > input->size - input->at)
        png_error(png, "unexpected end of data");
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

// Errors end the decoding silently: the caller only learns that there is
// no picture.
void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

} // namespace

std::optional<RgbaImage> PngDecoder::decode(std::string_view bytes)
{
    if (bytes.size() < 8
        || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return std::nullopt;

    std::unique_ptr<Decoding> state;
    try {
        state = std::make_unique<Decoding>();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    state->input = {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Decoding* const s = state.get();

    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }

    png_set_read_fn(png, &s->input, readInput);
    png_set_user_limits(png, maxSide, maxSide);
    // libpng reports a chunk longer than its allocation cap only as a
    // "benign" error, which on reading is a warning: the chunk is then read
    // into memory anyway, so a few bytes declaring a huge text chunk made
    // it allocate gigabytes. Benign errors are errors here, ancillary chunks
    // (text, profiles; never needed for the picture) are capped, and so is
    // their number.
    png_set_benign_errors(png, 0);
    png_set_chunk_malloc_max(png, maxChunkBytes);
    png_set_chunk_cache_max(png, maxCachedChunks);
    png_read_info(png, info);

    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &s->width, &s->height, &bitDepth, &colourType, nullptr, nullptr,
                 nullptr);
    if (static_cast<long long>(s->width) * s->height > maxPixels)
        png_error(png, "picture too large");

    // Whatever the stored format, come out with 8-bit RGBA.
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(s->width) * 4)
        png_error(png, "unexpected row layout");

    // Allocation failures must not cross libpng's frames as exceptions.
    bool allocated = true;
    try {
        s->pixels.resize(std::size_t(s->width) * s->height * 4);
        s->rows.resize(s->height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < s->height; ++y)
        s->rows[y] = s->pixels.data() + std::size_t(y) * s->width * 4;
    // The chunks after the pixel data are not needed, so a file cut short
    // after its last row still gives its picture.
    png_read_image(png, s->rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    return RgbaImage::fromBytes(int(s->width), int(s->height), std::move(s->pixels));
}

} // namespace kestrune
