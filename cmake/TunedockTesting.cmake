include(GoogleTest)

# tunedock_add_test(<name> SOURCES <files> [LIBS <targets>] [LABELS <labels>])
# One GoogleTest executable; each of its tests becomes a ctest test.
function(tunedock_add_test name)
    cmake_parse_arguments(TEST "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main ${TEST_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${name} PRIVATE
        TUNEDOCK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        TUNEDOCK_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(NOT TEST_LABELS)
        set(TEST_LABELS unit)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${TEST_LABELS}" ENVIRONMENT "${TEST_ENVIRONMENT}")
endfunction()
