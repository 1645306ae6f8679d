find_package(PkgConfig REQUIRED)

find_package(box2d REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(yaml-cpp REQUIRED)
pkg_check_modules(ENet REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
# The device layer shares the precompiled header, which any extra macro would turn away. SDL's feature macros ask
# for less than g++ already turns on, and -pthread is set for every target.
get_target_property(sdlOptions PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
list(FILTER sdlOptions EXCLUDE REGEX "^-D_(REENTRANT|DEFAULT_SOURCE|XOPEN_SOURCE)")
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_COMPILE_OPTIONS "${sdlOptions}")
pkg_check_modules(Fontconfig REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(Secret REQUIRED IMPORTED_TARGET libsecret-1)

# Recast and Detour ship no CMake package.
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
