// The JSON reader and both writers: any bytes either fail to parse with a
// JsonParseError or give a value whose canonical and compact texts read back
// as the same value and the same texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/utf.hpp"

using namespace kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = decodeUtf8Lenient(std::string_view(reinterpret_cast<const char*>(data), size));
    Json value;
    try {
        value = parseJson(text);
    } catch (const JsonParseError&) {
        return 0;
    }
    const std::string canonical = canonicalText(value);
    const std::string compact = compactText(value);
    const Json again = parseJson(canonical);
    if (!jsonEquals(again, value) || canonicalText(again) != canonical) std::abort();
    const Json fromCompact = parseJson(compact);
    if (!jsonEquals(fromCompact, value) || compactText(fromCompact) != compact) std::abort();
    return 0;
}
