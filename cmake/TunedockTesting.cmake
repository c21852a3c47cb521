include(GoogleTest)

# What every test runs with (as an ENVIRONMENT_MODIFICATION): the analysis
# cache of whatever a test publishes lands in the build folder, never in the
# user's own cache. A test that counts cache hits gives its host a folder of its own.
set(TUNEDOCK_TEST_CACHE "XDG_CACHE_HOME=set:${CMAKE_BINARY_DIR}/test-cache")

# tunedock_add_test(<name> SOURCES <files> [LIBS <targets>] [LABELS <labels>] [TIMEOUT <seconds>])
# One GoogleTest executable; each of its tests becomes a ctest test, labelled
# with the folder it tests (tests/ui -> "ui") and stopped after TIMEOUT
# seconds (120 unless told), so that a hang fails instead of blocking CI.
# A test reaches the source folders through the libraries it links, and
# tests/ through the test support library.
function(tunedock_add_test name)
    cmake_parse_arguments(TEST "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main ${TEST_LIBS} tunedock_test_support)
    target_compile_definitions(${name} PRIVATE
        TUNEDOCK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        TUNEDOCK_BINARY_DIR="${CMAKE_BINARY_DIR}"
        TUNEDOCK_SAMPLE_MEDIA_HOST="${TUNEDOCK_SAMPLE_MEDIA_HOST}")
    if(NOT TEST_LABELS)
        get_filename_component(TEST_LABELS "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    endif()
    if(NOT TEST_TIMEOUT)
        set(TEST_TIMEOUT 120)
    endif()
    # An empty value would swallow the next property's name.
    set(properties LABELS "${TEST_LABELS}" ENVIRONMENT_MODIFICATION "${TUNEDOCK_TEST_CACHE}" TIMEOUT ${TEST_TIMEOUT})
    if(TEST_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${TEST_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
endfunction()
