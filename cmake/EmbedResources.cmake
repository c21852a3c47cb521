# tunedock_embed_resources(TARGET <lib> ENTRIES <type> <name> <file> ...)
# Builds a static library whose table holds the bytes of every listed file,
# regenerated whenever one of the files changes.
function(tunedock_embed_resources)
    cmake_parse_arguments(EMBED "" "TARGET" "ENTRIES" ${ARGN})
    set(manifest "")
    set(inputs "")
    list(LENGTH EMBED_ENTRIES count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 3)
        math(EXPR name_index "${i} + 1")
        math(EXPR file_index "${i} + 2")
        list(GET EMBED_ENTRIES ${i} type)
        list(GET EMBED_ENTRIES ${name_index} name)
        list(GET EMBED_ENTRIES ${file_index} file)
        get_filename_component(file "${file}" ABSOLUTE)
        string(APPEND manifest "${type}\t${name}\t${file}\n")
        list(APPEND inputs "${file}")
    endforeach()
    set(manifest_file "${CMAKE_CURRENT_BINARY_DIR}/${EMBED_TARGET}.manifest")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${EMBED_TARGET}.cpp")
    file(WRITE "${manifest_file}" "${manifest}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -DOUTPUT=${output}
                -P "${TUNEDOCK_CMAKE_DIR}/EmbedResourcesScript.cmake"
        DEPENDS ${inputs} "${manifest_file}" "${TUNEDOCK_CMAKE_DIR}/EmbedResourcesScript.cmake"
        COMMENT "Embedding module resources"
        VERBATIM)
    add_library(${EMBED_TARGET} STATIC "${output}")
    target_include_directories(${EMBED_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}")
    set_target_properties(${EMBED_TARGET} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
