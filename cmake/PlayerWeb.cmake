# The player's web side, built from output/web/: the script's modules bundled
# and minified by esbuild into tunedock.min.js, and player.css in its published
# form. The module embeds both (resources/CMakeLists.txt).
find_program(TUNEDOCK_ESBUILD esbuild)
if(NOT TUNEDOCK_ESBUILD)
    message(FATAL_ERROR "esbuild was not found; it bundles and minifies the player script. "
                        "Install Debian's esbuild package (scripts/setup.sh does).")
endif()

# The oldest engines the script is written for, as esbuild names them (the
# browser suites run Chromium, Firefox ESR and WebKitGTK, all newer).
set(TUNEDOCK_SCRIPT_TARGETS "chrome120,firefox128,safari17")

# tunedock_build_player_web(SCRIPT <variable> STYLESHEET <variable>)
# Adds the build steps and sets the variables to the built files' paths. Call
# it in the directory that uses the files, so that they count as its sources.
function(tunedock_build_player_web)
    cmake_parse_arguments(WEB "" "SCRIPT;STYLESHEET" "" ${ARGN})
    set(source "${PROJECT_SOURCE_DIR}/output/web")
    set(built "${PROJECT_BINARY_DIR}/output/web")
    file(GLOB_RECURSE modules CONFIGURE_DEPENDS "${source}/script/*.js")
    # One IIFE whose only global is what main.js sets; strict as a whole. The
    # unminified bundle beside it is what the size test measures against.
    # (The banner's semicolon would split a list, so it is written on each line.)
    set(bundle "${TUNEDOCK_ESBUILD}" "${source}/script/main.js" --bundle --format=iife
               "--target=${TUNEDOCK_SCRIPT_TARGETS}" --log-level=warning)
    add_custom_command(
        OUTPUT "${built}/tunedock.min.js" "${built}/tunedock.js"
        COMMAND ${bundle} "--banner:js=\"use strict\";" --minify "--outfile=${built}/tunedock.min.js"
        COMMAND ${bundle} "--banner:js=\"use strict\";" "--outfile=${built}/tunedock.js"
        DEPENDS ${modules}
        COMMENT "Bundling and minifying the player script"
        VERBATIM)
    add_custom_command(
        OUTPUT "${built}/player.css"
        COMMAND ${CMAKE_COMMAND} "-DSOURCE=${source}/player.css" "-DOUTPUT=${built}/player.css"
                -P "${TUNEDOCK_CMAKE_DIR}/PublishStylesheetScript.cmake"
        DEPENDS "${source}/player.css" "${TUNEDOCK_CMAKE_DIR}/PublishStylesheetScript.cmake"
        COMMENT "Writing the player stylesheet's published form"
        VERBATIM)
    set(${WEB_SCRIPT} "${built}/tunedock.min.js" PARENT_SCOPE)
    set(${WEB_STYLESHEET} "${built}/player.css" PARENT_SCOPE)
endfunction()
