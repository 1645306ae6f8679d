# The standard and utility headers that nearly every file includes are parsed once.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/common.cpp CONTENT "")
add_library(qinglan_common OBJECT ${PROJECT_BINARY_DIR}/common.cpp)
target_include_directories(qinglan_common PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(qinglan_common PUBLIC fmt::fmt glm::glm)
set(QINGLAN_COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <stdexcept> <string> <tuple> <typeindex> <unordered_map> <vector> <fmt/format.h> <glm/geometric.hpp> <glm/vec2.hpp>)
target_precompile_headers(qinglan_common PRIVATE ${QINGLAN_COMMON_HEADERS})

# Every layer's code, for the game and its tests to link.
add_library(qinglan_layers INTERFACE)
target_link_libraries(qinglan_layers INTERFACE qinglan_common)

# qinglan_layer(FOLDER [LIBRARIES...]): one library from every source under src/FOLDER, except a program's main.cpp.
function(qinglan_layer folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" name qinglan_${folder})
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PRIVATE qinglan_common ${ARGN})
    target_precompile_headers(${name} REUSE_FROM qinglan_common)
    target_link_libraries(qinglan_layers INTERFACE ${name} $<TARGET_OBJECTS:${name}>)
endfunction()
