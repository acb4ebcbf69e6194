# The LVGL font driver's example, orvik-font-lvgl2pgm, built when an LVGL 8.3 or 9.x source
# tree is found: ORVIK_LVGL_DIR, or else the pinned LVGL 9.5.0 beside the project
# (../shared/third_party, read there, never copied). LVGL is built headless as a static
# library of its own, with the example's lv_conf.h; as third-party code, without our
# warnings. The tests build the same program against each pinned release (tests/device/lvgl).
set(ORVIK_THIRD_PARTY_DIR ${CMAKE_SOURCE_DIR}/../shared/third_party CACHE PATH
    "Where the pinned LVGL releases are (lvgl-9.5.0, lvgl-8.3.11)")
set(ORVIK_LVGL_DIR "" CACHE PATH
    "An LVGL 8.3 or 9.x source tree (holding lvgl.h) to build orvik-font-lvgl2pgm against")

# LVGL's sources but the ports to GPUs, operating systems and libraries this build leaves
# off (they compile to nothing here; leaving them out saves most of the build's time).
function(orvik_lvgl_sources out lvgl_dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${lvgl_dir}/src/*.c)
    list(FILTER sources EXCLUDE REGEX "/src/(drivers|debugging)/")
    list(FILTER sources EXCLUDE REGEX
        "/src/draw/(nxp|renesas|vg_lite|sdl|opengles|dma2d|nema_gfx|espressif|eve|arm2d|stm32_dma2d|swm341_dma2d|gd32_ipa)/")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# PROGRAM: lvgl2pgm built against the LVGL tree in lvgl_dir.
function(orvik_lvgl2pgm program lvgl_dir)
    orvik_lvgl_sources(sources ${lvgl_dir})
    add_library(${program}_lvgl STATIC ${sources})
    set_target_properties(${program}_lvgl PROPERTIES AUTOMOC OFF)
    target_compile_options(${program}_lvgl PRIVATE -w)
    target_compile_definitions(${program}_lvgl PUBLIC LV_CONF_INCLUDE_SIMPLE
        LV_LVGL_H_INCLUDE_SIMPLE)
    target_include_directories(${program}_lvgl SYSTEM PUBLIC ${lvgl_dir}
        ${CMAKE_SOURCE_DIR}/device/lvgl/examples)
    add_executable(${program} ${CMAKE_SOURCE_DIR}/device/lvgl/examples/lvgl2pgm.c
        ${CMAKE_SOURCE_DIR}/device/lvgl/orvik_font_lvgl.c)
    set_target_properties(${program} PROPERTIES C_STANDARD 99 AUTOMOC OFF)
    target_compile_options(${program} PRIVATE -Wconversion)
    target_link_libraries(${program} PRIVATE ${program}_lvgl orvik_device m)
endfunction()

set(ORVIK_LVGL_FOUND_DIR "")
if(ORVIK_LVGL_DIR)
    if(NOT EXISTS ${ORVIK_LVGL_DIR}/lvgl.h)
        message(FATAL_ERROR "ORVIK_LVGL_DIR: no lvgl.h in ${ORVIK_LVGL_DIR}")
    endif()
    set(ORVIK_LVGL_FOUND_DIR ${ORVIK_LVGL_DIR})
elseif(EXISTS ${ORVIK_THIRD_PARTY_DIR}/lvgl-9.5.0/lvgl.h)
    set(ORVIK_LVGL_FOUND_DIR ${ORVIK_THIRD_PARTY_DIR}/lvgl-9.5.0)
endif()
if(ORVIK_LVGL_FOUND_DIR)
    get_filename_component(ORVIK_LVGL_FOUND_DIR ${ORVIK_LVGL_FOUND_DIR} REALPATH)
    message(STATUS "orvik-font-lvgl2pgm: LVGL from ${ORVIK_LVGL_FOUND_DIR}")
    orvik_lvgl2pgm(orvik-font-lvgl2pgm ${ORVIK_LVGL_FOUND_DIR})
endif()
