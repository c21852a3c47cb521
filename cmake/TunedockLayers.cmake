# Every source folder is one library, and each library's include root reaches
# its own folder and nothing else: a directory in the build tree holding one
# link named like the folder. Includes keep their spelling ("core/settings_table.h"),
# but only a target that links the core can find the core's headers, so the
# link graph is the include graph.
#
# tunedock_include_root(<target> <folder> [PRIVATE] [EXCEPT <entry>...])
#   <folder>  the folder inside the source tree, e.g. "core" or "platform/painter"
#   PRIVATE   the root serves the target's own sources only (tests, tools)
#   EXCEPT    entries of the folder that belong to another target (a sub-folder
#             with a library of its own); the root then links each other entry
function(tunedock_include_root target folder)
    cmake_parse_arguments(ROOT "PRIVATE" "" "EXCEPT" ${ARGN})
    set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
    set(source "${PROJECT_SOURCE_DIR}/${folder}")
    set(link "${root}/${folder}")
    # Links are removed, never followed.
    file(REMOVE_RECURSE "${root}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(ROOT_EXCEPT)
        file(MAKE_DIRECTORY "${link}")
        file(GLOB entries RELATIVE "${source}" CONFIGURE_DEPENDS "${source}/*")
        list(REMOVE_ITEM entries ${ROOT_EXCEPT})
        foreach(entry IN LISTS entries)
            file(CREATE_LINK "${source}/${entry}" "${link}/${entry}" SYMBOLIC)
        endforeach()
    else()
        file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
    endif()
    if(ROOT_PRIVATE)
        target_include_directories(${target} PRIVATE "${root}")
    else()
        target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
    endif()
endfunction()

# tunedock_layer(<name> <folder> SOURCES <files> [LINKS <targets>])
# The library tunedock_<name> (alias Tunedock::<name>) of one folder of the
# layer table in docs/architecture.md, linked to the targets its row allows.
function(tunedock_layer name folder)
    cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS;EXCEPT" ${ARGN})
    add_library(tunedock_${name} STATIC ${LAYER_SOURCES})
    add_library(Tunedock::${name} ALIAS tunedock_${name})
    if(LAYER_EXCEPT)
        tunedock_include_root(tunedock_${name} ${folder} EXCEPT ${LAYER_EXCEPT})
    else()
        tunedock_include_root(tunedock_${name} ${folder})
    endif()
    target_link_libraries(tunedock_${name} PUBLIC ${LAYER_LINKS})
    set_property(GLOBAL APPEND PROPERTY TUNEDOCK_LAYERS tunedock_${name})
endfunction()
