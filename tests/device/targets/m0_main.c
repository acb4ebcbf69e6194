/*
 * check_reader built for a Cortex-M0, to prove the reader and its check compile and link
 * there (nothing runs it): the font lies in a memory-mapped serial flash window, read
 * through the callback as a copy.
 */
#include "check_reader.h"

#include <string.h>

/* Where a QSPI flash appears in the address space of many Cortex-M parts. */
#define FLASH_WINDOW ((const unsigned char *)0x90000000u)

static int window_read(void *context, uint32_t offset, void *buffer, size_t length) {
    (void)context;
    memcpy(buffer, FLASH_WINDOW + offset, length);
    return 0;
}

/* A console would be a UART; here the text goes nowhere. */
static void print(const char *text) {
    (void)text;
}

int main(void) {
    check_board board;
    orvik_font font;
    orvik_font_status status;
    const unsigned char *length_field = FLASH_WINDOW + ORVIK_FONT_DATA_LENGTH_OFFSET;
    board.print = print;
    board.mark = NULL;
    status = orvik_font_open(&font, window_read, NULL,
                             ((uint32_t)length_field[0] << 24 | (uint32_t)length_field[1] << 16 |
                              (uint32_t)length_field[2] << 8 | length_field[3]) +
                                 ORVIK_FONT_DATA_LENGTH_OFFSET);
    check_reader(&board, &font, status);
    return 0;
}
