/*
 * The display-side reader run over a whole font file on a target, printing what it found a
 * line at a time. The lines depend only on the file, so every target must print the same
 * lines as the host: check_target.sh compares them. The last line, "result faults 0", says
 * that the reader found what a valid file holds.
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

/* Checks a font the target opened (from memory or through the callback); status is what
 * opening it returned. */
void check_reader(const check_board *board, const orvik_font *font, orvik_font_status status);

#endif
