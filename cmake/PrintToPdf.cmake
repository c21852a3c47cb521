# cmake -DCHROMIUM=... -DINPUT=page.html -DOUTPUT=page.pdf -DPROFILE=folder -P PrintToPdf.cmake
# Prints a local HTML page to PDF with headless Chromium in a fresh profile,
# without its sandbox only when running as root (where it cannot start one).
file(REMOVE "${OUTPUT}")
file(REMOVE_RECURSE "${PROFILE}")
file(MAKE_DIRECTORY "${PROFILE}")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(sandbox "")
if(uid STREQUAL "0")
    set(sandbox --no-sandbox)
endif()
execute_process(
    COMMAND "${CHROMIUM}" --headless ${sandbox} --disable-gpu --disable-background-networking
            --disable-component-update --disable-sync --no-first-run --no-pdf-header-footer
            "--user-data-dir=${PROFILE}" "--print-to-pdf=${OUTPUT}" "file://${INPUT}"
    RESULT_VARIABLE result
    OUTPUT_QUIET
    ERROR_VARIABLE errors
    TIMEOUT 120)
file(REMOVE_RECURSE "${PROFILE}")
if(NOT result EQUAL 0 OR NOT EXISTS "${OUTPUT}")
    message(FATAL_ERROR "printing ${INPUT} to PDF failed (${result}):\n${errors}")
endif()
