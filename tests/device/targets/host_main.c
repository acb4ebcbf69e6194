/*
 * check_reader on a hosted target (the build machine, or another architecture under
 * qemu-user): the font is read through the callback from a stdio file.
 *
 * check_host FILE
 */
#include "check_reader.h"

#include <stdio.h>

static int file_read(void *context, uint32_t offset, void *buffer, size_t length) {
    FILE *file = (FILE *)context;
    if (fseek(file, (long)offset, SEEK_SET) != 0)
        return -1;
    return fread(buffer, 1, length, file) == length ? 0 : -1;
}

static void print(const char *text) {
    fputs(text, stdout);
}

int main(int argc, char **argv) {
    check_board board;
    orvik_font font;
    orvik_font_status status;
    FILE *file;
    long size;
    if (argc != 2) {
        fputs("usage: check_host FILE\n", stderr);
        return 2;
    }
    file = fopen(argv[1], "rb");
    if (!file || fseek(file, 0, SEEK_END) != 0 || (size = ftell(file)) < 0) {
        perror(argv[1]);
        return 1;
    }
    board.print = print;
    board.mark = NULL;
    status = orvik_font_open(&font, file_read, file, (uint32_t)size);
    check_reader(&board, &font, status);
    fclose(file);
    return 0;
}
