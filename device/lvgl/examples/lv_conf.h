/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * The LVGL configuration of the headless build lvgl2pgm draws with (LVGL 8.3 and 9.x read
 * the same names; what is not set here keeps LVGL's default). 32-bit colour, so that a grey
 * level comes out of the frame exactly; no operating system, no logging.
 */
#ifndef LV_CONF_H
#define LV_CONF_H

#define LV_COLOR_DEPTH 32
#define LV_MEM_SIZE (1024U * 1024U)
#define LV_USE_OS LV_OS_NONE
#define LV_USE_LOG 0
#define LV_USE_PERF_MONITOR 0
#define LV_USE_MEM_MONITOR 0
#define LV_FONT_MONTSERRAT_14 1
#define LV_USE_FONT_PLACEHOLDER 1

#endif
