/* The title drawn on the host, as text: one character per pixel, darker for more ink. */
#include "ui.h"

#include <stdio.h>

#define MAX_WIDTH 256
#define MAX_HEIGHT 64

static unsigned char screen[MAX_HEIGHT][MAX_WIDTH];

static void put(void *context, unsigned x, unsigned y, unsigned level) {
    (void)context;
    if (x < MAX_WIDTH && y < MAX_HEIGHT && level > screen[y][x])
        screen[y][x] = (unsigned char)level;
}

int main(void) {
    unsigned width = 0, height = 0, x, y;
    const int missing = ui_draw_title(put, NULL, &width, &height);
    if (missing < 0)
        return 1;
    printf("width %u, missing %d\n", width, missing);
    for (y = 0; y < height && y < MAX_HEIGHT; ++y) {
        for (x = 0; x < width && x < MAX_WIDTH; ++x)
            putchar(" .:-=+*#%@@@@@@@"[screen[y][x]]);
        putchar('\n');
    }
    return 0;
}
