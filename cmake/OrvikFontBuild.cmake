# orvik_font_build(TARGET name RECIPE file [FONTS font...])
#
# Makes the recipe's fonts (all, or those FONTS names) with `orvik-font-cli build`, again
# whenever one of their inputs changes (its depfile tells the build which), and makes `name` a
# library of the C sources the recipe writes (c-source), linked with OrvikFont::device; without
# C sources, `name` is an interface target that only makes the fonts. The fonts are written
# where the recipe says, relative to it, beside their lock.
cmake_minimum_required(VERSION 3.20) # a custom command's DEPFILE with Makefiles

function(orvik_font_build)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;RECIPE" "FONTS")
    if(NOT ARG_TARGET OR NOT ARG_RECIPE)
        message(FATAL_ERROR "orvik_font_build: give TARGET and RECIPE")
    endif()
    get_filename_component(recipe "${ARG_RECIPE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    # The files the fonts write, known now, so that their C sources can make a library.
    execute_process(COMMAND "${OrvikFont_CLI}" build "${recipe}" ${ARG_FONTS} --list-outputs
        OUTPUT_VARIABLE outputs ERROR_VARIABLE error RESULT_VARIABLE result
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "orvik_font_build: ${error}")
    endif()
    # A recipe that changes may write other files.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${recipe}")
    string(REPLACE "\n" ";" outputs "${outputs}")

    # A stamp is the rule's output: a font that is up to date keeps its file and its time, so
    # that nothing made from it is made again.
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.orvik-font-stamp")
    set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.orvik-font.d")
    add_custom_command(OUTPUT "${stamp}"
        BYPRODUCTS ${outputs}
        COMMAND OrvikFont::cli build "${recipe}" ${ARG_FONTS} --depfile "${depfile}"
            --stamp "${stamp}"
        DEPENDS "${recipe}" OrvikFont::cli
        DEPFILE "${depfile}"
        COMMENT "Making the fonts of ${ARG_RECIPE}"
        VERBATIM)
    add_custom_target(${ARG_TARGET}_fonts DEPENDS "${stamp}")

    set(sources)
    set(folders)
    foreach(output IN LISTS outputs)
        if(output MATCHES "\\.c$")
            list(APPEND sources "${output}")
            get_filename_component(folder "${output}" DIRECTORY)
            list(APPEND folders "${folder}")
        endif()
    endforeach()
    if(sources)
        list(REMOVE_DUPLICATES folders)
        add_library(${ARG_TARGET} STATIC ${sources})
        target_include_directories(${ARG_TARGET} PUBLIC ${folders})
        if(TARGET OrvikFont::device)
            target_link_libraries(${ARG_TARGET} PUBLIC OrvikFont::device)
        endif()
    else()
        add_library(${ARG_TARGET} INTERFACE)
    endif()
    add_dependencies(${ARG_TARGET} ${ARG_TARGET}_fonts)
endfunction()
