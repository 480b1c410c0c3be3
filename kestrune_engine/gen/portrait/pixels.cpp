/*
 * Paints shapes on the portrait canvas and encodes it as a PNG file. Rectangles, lines, ellipses,
 * glows and gradients reach the pixels through each, which clips to the canvas and writes with px;
 * poly clips for itself and calls px directly. Because px adds to the marked set while recording
 * is on, those shapes can build the silhouette, whereas frame and relight write through store and
 * leave the set alone. relight consumes that set and empties it, so the figure has to be recorded
 * before the call. png packs the rows, compresses them and wraps the result in chunks.
 */
#include "kestrune_engine/gen/portrait/pixels.hpp"

#include <string_view>

namespace kestrune {

namespace {

// A whole number from a computed coordinate or size, held far outside the
// canvas when it is huge and 0 when it is not a number, so that converting
// it never overflows. Every cell that far out is dropped anyway.
int cellOf(double v) {
    // std::clamp would hand a NaN back unchanged, and converting that to int is undefined, so it
    // is caught first.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
}

int channelOf(double v) {
    const double r = std::round(v);
    // Written as a negation so that NaN fails the comparison too and becomes 0 along with negative
    // values.
    if (!(r > 0)) return 0;
    if (r > 255) return 255;
    return static_cast<int>(r);
}

uint32_t rgb(int r, int g, int b) {
    // Each argument must already lie in 0..255, because a larger one would spill into the
    // neighbouring channel.
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

int red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

// Per channel round(p × kp + l × kl), clamped.
uint32_t blend(uint32_t p, uint32_t l, double kp, double kl) {
    // With weights 0.55 and 0.45, channels 100 and 200 give 55 + 90 = 145.
    return rgb(channelOf(red(p) * kp + red(l) * kl), channelOf(green(p) * kp + green(l) * kl),
               channelOf(blue(p) * kp + blue(l) * kl));
}

// A modulo whose result lies in 0..divisor-1 also for negative values.
int64_t wrapped(int64_t value, int64_t divisor) {
    // The % operator keeps the sign of the value: -1 % 120 is -1, which the next line turns into
    // 119.
    const int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// ---- PNG ----

void be32(std::vector<uint8_t>& out, uint32_t n) {
    // PNG numbers have the most significant byte first, whatever the byte order of the machine.
    out.push_back(static_cast<uint8_t>(n >> 24));
    out.push_back(static_cast<uint8_t>(n >> 16));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(n));
}

const std::array<uint32_t, 256>& crcTable() {
    // Built on the first call and kept, so later checksums only read it.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

uint32_t crc32(std::span<const uint8_t> bytes) {
    const auto& table = crcTable();
    // Starting from all ones makes leading zero bytes count; the final inversion belongs to the
    // same CRC definition.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void chunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    // The length covers the data alone, neither the type nor the CRC.
    be32(out, static_cast<uint32_t>(data.size()));
    // The output already holds earlier bytes, so the start of the type is kept as the place where
    // the CRC begins.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, which now end the output.
    be32(out, crc32(std::span<const uint8_t>(out.data() + typeStart, out.size() - typeStart)));
}

// Wraps the bytes in a zlib stream without compressing them: a two-byte header, stored blocks of
// up to 65535 bytes, then the Adler-32 of the input.
std::vector<uint8_t> storedZlib(std::span<const uint8_t> raw) {
    std::vector<uint8_t> out;
    // Two header bytes, four checksum bytes and five for a last block make the 11. The canvas's
    // 23104 raw bytes thus need 23115.
    out.reserve(raw.size() + raw.size() / 65535 * 5 + 11);
    out.push_back(0x78);
    out.push_back(0x01);
    std::size_t pos = 0;
    // The body runs at least once, so empty input still produces the final block that a deflate
    // stream must have.
    do {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + len == raw.size();
        // Bit 0 marks the last block; the two type bits above it are 0, which means stored.
        out.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its ones' complement. A length of 23104, or
        // 0x5A40, is written 40 5A BF A5.
        out.push_back(static_cast<uint8_t>(len & 0xFF));
        out.push_back(static_cast<uint8_t>(len >> 8));
        out.push_back(static_cast<uint8_t>(~len & 0xFF));
        out.push_back(static_cast<uint8_t>((~len >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : raw) {
        // Reducing at each step keeps both sums below 65521, so they cannot overflow and the two
        // halves fit in 32 bits below.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    // The checksum is big-endian, unlike the block lengths.
    be32(out, b * 65536u + a);
    return out;
}

} // namespace

uint32_t mix(uint32_t a, uint32_t b, double t) {
    // A t outside 0..1 extrapolates past one of the colours, and channelOf then clamps each
    // channel.
    return rgb(channelOf(red(a) * (1 - t) + red(b) * t), channelOf(green(a) * (1 - t) + green(b) * t),
               channelOf(blue(a) * (1 - t) + blue(b) * t));
}

uint32_t shade(uint32_t colour, double f) {
    return rgb(channelOf(red(colour) * f), channelOf(green(colour) * f), channelOf(blue(colour) * f));
}

double hash01(int64_t x, int64_t y, int64_t seed) {
    // The casts keep the low 32 bits and unsigned arithmetic wraps, so negative coordinates and
    // large seeds have a defined result.
    uint32_t d = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 982451653u;
    d = d ^ (d >> 13);
    d = d * 1274126177u;
    // The upper half is folded into the lower 16 bits; dividing by 65535 lets the result reach
    // both 0 and 1.
    return static_cast<double>((d ^ (d >> 16)) & 0xFFFFu) / 65535.0;
}

double noise(int64_t x, int64_t y, int64_t cell, int64_t seed) {
    // A cell outside 1..64 would leave the lattice without a column or row.
    cell = std::clamp<int64_t>(cell, 1, 64);
    // A cell of 8 gives 15 columns and 8 rows; a cell of 64 still leaves one of each for the
    // modulo below.
    const int64_t gw = 120 / cell;
    const int64_t gh = 64 / cell;
    const double fx = static_cast<double>(x) / static_cast<double>(cell);
    const double fy = static_cast<double>(y) / static_cast<double>(cell);
    // floor rather than a cast, so that the fractions stay in 0..1 left of and above the origin as
    // well.
    const double x0 = std::floor(fx);
    const double y0 = std::floor(fy);
    const double tx = fx - x0;
    const double ty = fy - y0;
    // The curve is flat at 0 and 1, which hides creases along the lattice lines; a fraction of
    // 0.25 becomes 0.15625.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const auto ix = static_cast<int64_t>(x0);
    const auto iy = static_cast<int64_t>(y0);
    // Wrapping the corner indices makes the last column blend into the first, and the last row
    // likewise.
    const int64_t ix0 = wrapped(ix, gw);
    const int64_t ix1 = wrapped(ix + 1, gw);
    const int64_t iy0 = wrapped(iy, gh);
    const int64_t iy1 = wrapped(iy + 1, gh);
    const double a = hash01(ix0, iy0, seed);
    const double b = hash01(ix1, iy0, seed);
    const double p = hash01(ix0, iy1, seed);
    const double q = hash01(ix1, iy1, seed);
    const double top = a + (b - a) * sx;
    const double bottom = p + (q - p) * sx;
    return top + (bottom - top) * sy;
}

double fractal(int64_t x, int64_t y, int64_t cell, int64_t seed) {
    // The shifted seed gives the finer octave its own lattice values; dividing by the weights' sum
    // of 3 keeps the result in 0..1.
    return (2 * noise(x, y, cell, seed) + noise(x, y, cell / 2, seed + 101)) / 3;
}

std::vector<uint8_t> Pic::png(const ZlibEncoder& zlib) const {
    // One filter byte and 360 colour bytes make 361 per row.
    static constexpr std::size_t kRow = 1 + 3 * kPicWidth;
    std::vector<uint8_t> raw(kRow * kPicHeight);
    std::size_t o = 0;
    for (int y = 0; y < kPicHeight; ++y) {
        raw[o++] = 0;  // filter type: none
        for (int x = 0; x < kPicWidth; ++x) {
            const uint32_t c = pixels[static_cast<std::size_t>(y * kPicWidth + x)];
            raw[o++] = static_cast<uint8_t>(c >> 16);
            raw[o++] = static_cast<uint8_t>(c >> 8);
            raw[o++] = static_cast<uint8_t>(c);
        }
    }
    // An empty std::function tests false, which selects the stored stream.
    const std::vector<uint8_t> stream = zlib ? zlib(raw) : storedZlib(raw);

    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
    // The 57 bytes are the 8-byte signature, 12 bytes around each of three chunks and 13 bytes of
    // header data.
    out.reserve(stream.size() + 57);
    std::vector<uint8_t> header;
    be32(header, kPicWidth);
    be32(header, kPicHeight);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", stream);
    chunk(out, "IEND", {});
    return out;
}

void MaskPic::rect(int x, int y, int width, int height, uint32_t colour) {
    if (width <= 0 || height <= 0) return;
    each(x, y, width, height, [colour](int, int) -> std::optional<uint32_t> { return colour; });
}

void MaskPic::frame(int x, int y, int width, int height, uint32_t colour) {
    // Only the part of each side inside the canvas can be written, so the
    // loops walk that part alone.
    const int64_t right = int64_t{x} + width - 1;
    // Summed in 64 bits, since a position plus a size could overflow an int.
    const int64_t bottom = int64_t{y} + height - 1;
    for (int64_t i = std::max<int64_t>(x, 0); i <= std::min<int64_t>(right, w - 1); ++i) {
        store(static_cast<int>(i), y, colour);
        // A side beyond the canvas is pulled to the row just outside it, where store drops it, so
        // the narrowing to int keeps its meaning.
        store(static_cast<int>(i), static_cast<int>(std::clamp<int64_t>(bottom, -1, h)), colour);
    }
    for (int64_t j = std::max<int64_t>(y, 0); j <= std::min<int64_t>(bottom, h - 1); ++j) {
        store(x, static_cast<int>(j), colour);
        store(static_cast<int>(std::clamp<int64_t>(right, -1, w)), static_cast<int>(j), colour);
    }
}

void MaskPic::ellipse(double cx, double cy, double rx, double ry, uint32_t colour) {
    const int left = cellOf(std::floor(cx - rx));
    const int top = cellOf(std::floor(cy - ry));
    // The extra 2 makes up for rounding the left edge down: centre 10.5 with radius 3 scans
    // columns 7 to 14, and the test below picks the cells.
    const int width = cellOf(std::ceil(2 * rx + 2));
    const int height = cellOf(std::ceil(2 * ry + 2));
    each(left, top, width, height, [&](int x, int y) -> std::optional<uint32_t> {
        // A radius of 0 yields infinity or NaN here, and neither passes the comparison with 1.
        const double u = (x + 0.5 - cx) / rx;
        const double v = (y + 0.5 - cy) / ry;
        if (u * u + v * v <= 1) return colour;
        return std::nullopt;
    });
}

void MaskPic::glow(double cx, double cy, int r, uint32_t colour, double strength) {
    // With r = 10 and strength 0.8, a cell at distance 5 has coverage 0.4, which colours six of
    // every sixteen cells.
    tint(cellOf(std::floor(cx - r)), cellOf(std::floor(cy - r)), 2 * r + 1, 2 * r + 1, colour, [&](int x, int y) {
        const double dx = x - cx;
        const double dy = y - cy;
        const double d = std::sqrt(dx * dx + dy * dy) / r;
        if (d >= 1) return 0.0;
        return (1 - d) * strength;
    });
}

void MaskPic::line(double x0, double y0, double x1, double y1, uint32_t colour, int width) {
    // One step per pixel along the longer axis leaves no gaps; from (0, 0) to (10, 4) there are 11
    // stamps.
    const double span = std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
    // A line far longer than the canvas is no drawing a portrait makes; it
    // is cut rather than walked point by point.
    const int64_t n = std::isnan(span) ? 0 : static_cast<int64_t>(std::min(span, 1.0e6));
    // An odd brush is centred on the point; an even one reaches one pixel further right and down.
    const int half = (width - 1) / 2;
    for (int64_t i = 0; i <= n; ++i) {
        // A line of a single point has n = 0, and the test avoids dividing 0 by 0.
        const double t = n == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(n);
        const int px = cellOf(std::round(x0 + (x1 - x0) * t));
        const int py = cellOf(std::round(y0 + (y1 - y0) * t));
        rect(px - half, py - half, width, width, colour);
    }
}

void MaskPic::poly(std::span<const Pt> points, uint32_t colour) {
    if (points.empty()) return;
    double lowest = points[0].y;
    double highest = points[0].y;
    for (const Pt& p : points) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // Rows above or below the canvas receive nothing, so the scan starts and
    // ends inside it.
    const int first = std::max(cellOf(std::floor(lowest)), 0);
    const int last = std::min(cellOf(std::ceil(highest)), h - 1);
    std::vector<double> crossings;
    crossings.reserve(points.size());
    const std::size_t count = points.size();
    for (int y = first; y <= last; ++y) {
        const double s = y + 0.5;
        crossings.clear();
        for (std::size_t j = 0; j < count; ++j) {
            const Pt& a = points[j];
            const Pt& b = points[(j + 1) % count];
            // Half-open, so a corner exactly on the scan line counts once where the outline passes
            // through it, and a horizontal edge never counts, which also keeps the division below
            // from meeting 0.
            if ((a.y <= s && s < b.y) || (b.y <= s && s < a.y)) {
                crossings.push_back(a.x + (s - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // The right end is exclusive, so shapes sharing an edge do not overlap: crossings at
            // 10.4 and 14.6 fill columns 10 to 14.
            const int from = std::max(cellOf(std::round(crossings[k])), 0);
            const int to = std::min(cellOf(std::round(crossings[k + 1])), w);
            for (int x = from; x < to; ++x) px(x, y, colour);
        }
    }
}

void MaskPic::grad(int x, int y, int width, int height, std::span<const uint32_t> stops) {
    const int n = static_cast<int>(stops.size());
    if (n == 0) return;
    // With one stop the clamp below would have an upper bound of -1, under its lower bound.
    if (n == 1) {
        rect(x, y, width, height, stops[0]);
        return;
    }
    const double divisor = std::max(1, height - 1);
    each(x, y, width, height, [&](int px, int py) -> std::optional<uint32_t> {
        const double t = (py - y) / divisor * (n - 1);
        // Capped at n - 2 so that e + 1 stays a valid stop. On the last row t - e is 1, and 16
        // exceeds every threshold, giving the pure last stop.
        const int e = std::clamp(static_cast<int>(std::floor(t)), 0, n - 2);
        if ((t - e) * 16 > kDither[py & 3][px & 3] + 0.5) return stops[static_cast<std::size_t>(e + 1)];
        return stops[static_cast<std::size_t>(e)];
    });
}

void MaskPic::gilt(int x, int y, int width, int height) {
    frame(x, y, width, height, 0x4A3410);
    frame(x + 1, y + 1, width - 2, height - 2, 0xE8C860);
    frame(x + 2, y + 2, width - 4, height - 4, 0x2A1C08);
    // The rings must be in place first, because the shadow darkens what at reads. Thresholds 0 to
    // 5 pass, which is six cells in sixteen.
    each(x, y, width, height, [&](int px, int py) -> std::optional<uint32_t> {
        const bool band = px >= x + width - 3 || py >= y + height - 3;
        if (band && kDither[py & 3][px & 3] + 0.5 < 5.6) return shade(at(px, py), 0.7);
        return std::nullopt;
    });
}

void MaskPic::relight(const Scene& scene, double spread) {
    const int e = scene.fromLeft ? -1 : 1;
    const uint32_t light = scene.light;
    struct Change {
        int index;
        uint32_t colour;
    };
    std::vector<Change> changes;
    changes.reserve(marked.size());
    for (int index : marked) {
        const int x = index % w;
        const int y = index / w;
        const uint32_t p = pixels[static_cast<std::size_t>(index)];
        // Positive on the lit side: with light from the left, column 30 and spread 40 give 0.75.
        const double f = e * (x - 60) / spread;
        // An edge cell is one whose neighbour towards the light is unmarked, so the marked set has
        // to stay whole until the loop ends.
        if (!marked.contains(index + e) && f > -0.1) {
            changes.push_back({index, blend(p, light, 0.55, 0.45)});
        } else if (f < -0.15) {
            // Shadow thickens with distance: f = -0.4 gives coverage 0.4, and the cap of 0.9 still
            // leaves two cells in sixteen undarkened.
            const double u = std::min((-f - 0.15) * 1.6, 0.9);
            if (ditherOn(u, x, y)) changes.push_back({index, shade(p, 0.66)});
        } else if (f > 0.25) {
            const double u = std::min((f - 0.25) * 1.3, 0.75);
            if (ditherOn(u, x, y)) changes.push_back({index, blend(p, light, 0.7, 0.3)});
        }
    }
    for (const Change& change : changes) store(change.index % w, change.index / w, change.colour);
    marked.clear();
}

} // namespace kestrune
