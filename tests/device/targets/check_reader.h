/*
 * The display-side reader run over a whole font file on a target, printing what it found a
 * line at a time. The lines depend only on the file, so every target must print the same
 * lines as the host: check_target.sh compares them.
 */
#ifndef CHECK_READER_H
#define CHECK_READER_H

#include "orvik_font.h"

/* What a target provides: its console, and a marker (for instance a pin) raised around the
 * checksum so that a simulator can count its cycles; mark may be null. */
typedef struct check_board {
    void (*print)(const char *text);
    void (*mark)(int on);
} check_board;

void check_reader(const check_board *board, orvik_font_read_fn read, void *context, uint32_t size);

#endif
