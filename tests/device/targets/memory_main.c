/*
 * check_reader on a font linked in as C source: check_target.sh writes it with
 * "orvik-font-cli export FILE --c --name exported_font -o exported_font.c", and the reader
 * opens the array from memory.
 */
#include "check_reader.h"
#include "exported_font.h"

#include <stdio.h>

static void print(const char *text) {
    fputs(text, stdout);
}

int main(void) {
    check_board board;
    orvik_font font;
    const orvik_font_status status =
        orvik_font_open_memory(&font, exported_font, exported_font_SIZE);
    board.print = print;
    board.mark = NULL;
    check_reader(&board, &font, status);
    return 0;
}
