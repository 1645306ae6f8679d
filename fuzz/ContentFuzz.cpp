// Loads each input as a content file: a YAML file when its first byte is even, else a map. Bad content must come
// back as a list of problems, never as a crash or any other exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameTypes.h"
#include "platform/scene/content/ContentLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qinglan;
    static const TypeRegistry types = GameTypes();
    if (size == 0) return 0;
    const std::string path = data[0] % 2 == 0 ? "Fuzz.yaml" : "Fuzz.tmj";
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        LoadContent(types, {.files = {{path, std::move(text)}}});
    } catch (const ContentError&) {
    }
    return 0;
}
