# Installs the programs as a desktop program is installed: the executables, the core
# libraries in a private folder found through a relative RPATH, a menu entry with its icon,
# manual pages and bash completion; and the display-side reader's sources with its example
# program, for firmware (the copyright file is Package.cmake's). Nothing installed names the
# prefix, so one build installs anywhere (`cmake --install build --prefix DIR`) and packages
# under /usr.
include(GNUInstallDirs)

# The private folder is lib/<multiarch triplet>/orvik-font where the compiler has a triplet,
# as Debian keeps an architecture's private libraries. (CPack takes a library one folder
# below lib/ for one in the linker's path, and gives the package maintainer scripts that run
# ldconfig for nothing.)
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(ORVIK_PRIVATE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/orvik-font)
else()
    set(ORVIK_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/orvik-font)
endif()
file(RELATIVE_PATH libdir_from_bindir /${CMAKE_INSTALL_BINDIR} /${ORVIK_PRIVATE_LIBDIR})

# The core stays four shared libraries, so --no-undefined still checks the stage order.
# They are ours alone: no headers, no development link, a folder of their own.
get_property(core_libraries GLOBAL PROPERTY ORVIK_CORE_LIBRARIES)
set_target_properties(${core_libraries} PROPERTIES INSTALL_RPATH "\$ORIGIN")
install(TARGETS ${core_libraries} LIBRARY DESTINATION ${ORVIK_PRIVATE_LIBDIR} NAMELINK_SKIP)

set(programs orvik-font)
if(TARGET orvik-font-cli)
    list(APPEND programs orvik-font-cli)
endif()
set_target_properties(${programs} PROPERTIES INSTALL_RPATH "\$ORIGIN/${libdir_from_bindir}")
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The reader is source that firmware compiles for its own target, so it is installed as
# source (a header in the include path would promise a host library that does not exist);
# its example is also installed built, to try a font file on the host.
install(TARGETS orvik-font-text2pgm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(ORVIK_DEVICE_DIR ${CMAKE_INSTALL_DATADIR}/orvik-font/device)
install(FILES device/README.md device/orvik_font.h device/orvik_font.c
    DESTINATION ${ORVIK_DEVICE_DIR})
install(FILES device/examples/text2pgm.c DESTINATION ${ORVIK_DEVICE_DIR}/examples)
# The LVGL driver, as source too (LVGL is the firmware's); its examples build where LVGL is.
install(FILES device/lvgl/orvik_font_lvgl.h device/lvgl/orvik_font_lvgl.c
    device/lvgl/orvik_font_lvgl_base.h device/lvgl/orvik_font_lvgl_base.c
    DESTINATION ${ORVIK_DEVICE_DIR}/lvgl)
install(FILES device/lvgl/examples/lvgl2pgm.c device/lvgl/examples/lv_conf.h
    device/lvgl/examples/spi_flash_font.c DESTINATION ${ORVIK_DEVICE_DIR}/lvgl/examples)

# The window's translations, found from the program by a relative path as the libraries are.
set(ORVIK_TRANSLATIONS_DIR ${CMAKE_INSTALL_DATADIR}/orvik-font/translations)
file(RELATIVE_PATH translations_from_bindir /${CMAKE_INSTALL_BINDIR} /${ORVIK_TRANSLATIONS_DIR})
target_compile_definitions(orvik_widgets PRIVATE
    ORVIK_TRANSLATIONS_FROM_BINDIR="${translations_from_bindir}")
install(FILES ${ORVIK_TRANSLATION_FILES} DESTINATION ${ORVIK_TRANSLATIONS_DIR})

# Menu entry and icon: the SVG is drawn by hand, the PNG sizes are rendered from it.
set(data_dir ${CMAKE_SOURCE_DIR}/data)
install(FILES ${data_dir}/orvik-font.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_dir}/orvik-font.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: it renders the PNG icons "
                        "(Debian package librsvg2-bin; `make` installs it)")
endif()
set(generated_data)
foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/orvik-font.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${data_dir}/orvik-font.svg
        DEPENDS ${data_dir}/orvik-font.svg
        VERBATIM)
    list(APPEND generated_data ${png})
    install(FILES ${png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Compresses SOURCE into OUTPUT at build time as Debian compresses documentation: -9, and
# no name or time stamp, so the same source gives the same bytes.
function(orvik_gzip source output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()

# Manual pages are written in the repository and installed compressed, as Debian keeps them.
foreach(page orvik-font.1 orvik-font-cli.1 orvik-font-text2pgm.1)
    set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
    orvik_gzip(${CMAKE_SOURCE_DIR}/doc/${page} ${compressed})
    list(APPEND generated_data ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(orvik_install_data ALL DEPENDS ${generated_data})

install(FILES ${data_dir}/bash-completion/orvik-font-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The CMake package: find_package(OrvikFont) gives a firmware's build orvik_font_build and
# OrvikFont::device (see cmake/OrvikFontConfig.cmake.in). Its paths are relative to where it
# is installed, like everything else.
include(CMakePackageConfigHelpers)
set(ORVIK_CMAKE_DIR lib/cmake/OrvikFont)
set(ORVIK_CLI_PATH ${CMAKE_INSTALL_BINDIR}/orvik-font-cli)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/OrvikFontConfig.cmake.in
    ${CMAKE_BINARY_DIR}/cmake/OrvikFontConfig.cmake
    INSTALL_DESTINATION ${ORVIK_CMAKE_DIR}
    PATH_VARS ORVIK_CLI_PATH ORVIK_DEVICE_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/OrvikFontConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_BINARY_DIR}/cmake/OrvikFontConfig.cmake
    ${CMAKE_BINARY_DIR}/cmake/OrvikFontConfigVersion.cmake
    ${CMAKE_SOURCE_DIR}/cmake/OrvikFontBuild.cmake
    DESTINATION ${ORVIK_CMAKE_DIR})
