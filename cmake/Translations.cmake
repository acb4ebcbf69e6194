# The window's translations: the Qt Linguist files of translations/ made into .qm files beside
# the program (build/translations/), where it finds them in a build tree. Install.cmake
# installs them. `make translations` brings the .ts files up to date with the sources.
get_target_property(qmake_location Qt5::qmake IMPORTED_LOCATION)
get_filename_component(qt_tools_dir ${qmake_location} DIRECTORY)
find_program(LRELEASE lrelease HINTS ${qt_tools_dir} NO_DEFAULT_PATH)
find_program(LRELEASE lrelease)
if(NOT LRELEASE)
    message(FATAL_ERROR "lrelease not found: it makes the window's translations "
                        "(Debian package qttools5-dev-tools; `make` installs it)")
endif()

file(GLOB ts_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
set(ORVIK_TRANSLATION_FILES)
foreach(ts ${ts_files})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_BINARY_DIR}/translations/${name}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
        COMMAND ${LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        VERBATIM)
    list(APPEND ORVIK_TRANSLATION_FILES ${qm})
endforeach()
add_custom_target(orvik_translations ALL DEPENDS ${ORVIK_TRANSLATION_FILES})
