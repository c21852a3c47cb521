# Install rules and the Debian package. The layout is Debian's for a program
# with a private plug-in library:
#   bin/tunedock
#   lib/<multiarch>/tunedock/libtunedock.so and libtunedock.pdf (the Help button's manual)
#   lib/<multiarch>/cmake/Tunedock/, lib/<multiarch>/pkgconfig/tunedock.pc
#   include/tunedock/extension.h
#   share/man/man1/tunedock.1 (compressed in the package), share/bash-completion/completions/tunedock
#   share/doc/tunedock/ (README, licence, copyright, changelog)
include(CMakePackageConfigHelpers)

# The multiarch folder whatever the prefix (GNUInstallDirs adds it only under /usr).
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(TUNEDOCK_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
else()
    set(TUNEDOCK_INSTALL_LIBDIR "lib")
endif()
set(TUNEDOCK_INSTALL_MODULEDIR "${TUNEDOCK_INSTALL_LIBDIR}/tunedock")
set(TUNEDOCK_INSTALL_INCLUDEDIR "include")
set(TUNEDOCK_INSTALL_CMAKEDIR "${TUNEDOCK_INSTALL_LIBDIR}/cmake/Tunedock")
set(TUNEDOCK_INSTALL_PKGCONFIGDIR "${TUNEDOCK_INSTALL_LIBDIR}/pkgconfig")
set(TUNEDOCK_INSTALL_DOCDIR "share/doc/tunedock")
# Where the installed program finds the module, from its own folder.
file(RELATIVE_PATH TUNEDOCK_MODULE_FROM_BINDIR "/prefix/bin" "/prefix/${TUNEDOCK_INSTALL_MODULEDIR}/libtunedock.so")
file(RELATIVE_PATH TUNEDOCK_PC_PREFIX_FROM_PCDIR "/prefix/${TUNEDOCK_INSTALL_PKGCONFIGDIR}" "/prefix")
string(REGEX REPLACE "/$" "" TUNEDOCK_PC_PREFIX_FROM_PCDIR "${TUNEDOCK_PC_PREFIX_FROM_PCDIR}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(tunedock_install)
    install(TARGETS tunedock RUNTIME DESTINATION bin)
    install(TARGETS tunedock_module LIBRARY DESTINATION "${TUNEDOCK_INSTALL_MODULEDIR}" NAMELINK_SKIP)
    if(TUNEDOCK_MANUAL_PDF)
        install(FILES "${TUNEDOCK_MANUAL_PDF}" DESTINATION "${TUNEDOCK_INSTALL_MODULEDIR}")
    endif()
    install(FILES "${PROJECT_SOURCE_DIR}/include/tunedock/extension.h" DESTINATION "${TUNEDOCK_INSTALL_INCLUDEDIR}/tunedock")

    configure_package_config_file("${PROJECT_SOURCE_DIR}/packaging/TunedockConfig.cmake.in"
        "${PROJECT_BINARY_DIR}/packaging/TunedockConfig.cmake"
        INSTALL_DESTINATION "${TUNEDOCK_INSTALL_CMAKEDIR}"
        PATH_VARS TUNEDOCK_INSTALL_INCLUDEDIR TUNEDOCK_INSTALL_MODULEDIR)
    write_basic_package_version_file("${PROJECT_BINARY_DIR}/packaging/TunedockConfigVersion.cmake"
        COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
    install(FILES "${PROJECT_BINARY_DIR}/packaging/TunedockConfig.cmake"
                  "${PROJECT_BINARY_DIR}/packaging/TunedockConfigVersion.cmake"
            DESTINATION "${TUNEDOCK_INSTALL_CMAKEDIR}")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/tunedock.pc.in" "${PROJECT_BINARY_DIR}/packaging/tunedock.pc" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/packaging/tunedock.pc" DESTINATION "${TUNEDOCK_INSTALL_PKGCONFIGDIR}")

    # Debian keeps changelogs (and, in the package, manual pages) compressed, without a time stamp.
    set(docs "${PROJECT_BINARY_DIR}/packaging")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${docs}/changelog" @ONLY)
    add_custom_command(OUTPUT "${docs}/changelog.gz"
        COMMAND gzip -9nc "${docs}/changelog" > "${docs}/changelog.gz"
        DEPENDS "${docs}/changelog"
        VERBATIM)
    add_custom_target(tunedock_changelog ALL DEPENDS "${docs}/changelog.gz")
    install(FILES "${TUNEDOCK_MAN_PAGE}" DESTINATION share/man/man1)
    install(FILES "${TUNEDOCK_BASH_COMPLETION}" DESTINATION share/bash-completion/completions RENAME tunedock)
    install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE" "${docs}/changelog.gz"
                  "${PROJECT_SOURCE_DIR}/packaging/copyright"
            DESTINATION "${TUNEDOCK_INSTALL_DOCDIR}")
    # Libraries the module loads when it needs them (analysis/CMakeLists.txt).
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TUNEDOCK_LOADED_PACKAGES}")
    include(CPack)
endfunction()

# cpack -G DEB in the build folder: tunedock_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME tunedock)
set(CPACK_PACKAGE_VENDOR "The Tunedock developers")
set(CPACK_PACKAGE_CONTACT "Tunedock developers <developers@tunedock.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music-player extension for a desktop website designer")
set(CPACK_PACKAGE_DESCRIPTION "Tunedock is a module that a website designer loads to place music
players on its pages: a fixed bottom bar with cover, title and artist, an
equaliser, transport buttons drawn from icon-font glyphs, seek and volume,
shuffle and loop, and a searchable playlist. This package holds the module,
the contract header for hosts, and tunedock, a reference host that creates,
edits, previews and publishes players from the command line.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-font-awesome, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tunedock.example/")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The package's manual page is compressed once it is staged.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/TunedockPackageStaging.cmake")
