/*
 * orvik_font_verify over a font file held in memory, REPEAT times: the display side's
 * checksum on this machine. Built twice, with the bit loop (bench_device_verify) and with
 * the 16-entry table (bench_device_verify_table); pair the two to compare them.
 *
 * bench_device_verify FILE [REPEAT]
 */
#include "orvik_font.h"

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    FILE *file;
    long size;
    unsigned char *bytes;
    orvik_font font;
    long repeat, i;
    if (argc < 2 || argc > 3) {
        fputs("usage: bench_device_verify FILE [REPEAT]\n", stderr);
        return 2;
    }
    repeat = argc == 3 ? atol(argv[2]) : 20;
    file = fopen(argv[1], "rb");
    if (!file || fseek(file, 0, SEEK_END) != 0 || (size = ftell(file)) <= 0 ||
        fseek(file, 0, SEEK_SET) != 0 || !(bytes = malloc((size_t)size)) ||
        fread(bytes, 1, (size_t)size, file) != (size_t)size) {
        perror(argv[1]);
        return 1;
    }
    fclose(file);
    if (orvik_font_open_memory(&font, bytes, (size_t)size) != ORVIK_FONT_OK) {
        fprintf(stderr, "%s: not a valid font file\n", argv[1]);
        return 1;
    }
    for (i = 0; i < repeat; ++i)
        if (orvik_font_verify(&font) != ORVIK_FONT_OK) {
            fprintf(stderr, "%s: checksum does not match\n", argv[1]);
            return 1;
        }
    printf("%ld bytes verified %ld times (table: %d)\n", size, repeat, ORVIK_FONT_CRC_NIBBLE_TABLE);
    free(bytes);
    return 0;
}
