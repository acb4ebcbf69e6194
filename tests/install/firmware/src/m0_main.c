/* The firmware's entry on a Cortex-M0: the title drawn into a frame buffer. */
#include "ui.h"

static unsigned char frame[16][64];

static void put(void *context, unsigned x, unsigned y, unsigned level) {
    (void)context;
    if (x < 64 && y < 16)
        frame[y][x] = (unsigned char)level;
}

int main(void) {
    unsigned width, height;
    return ui_draw_title(put, 0, &width, &height) == 0 ? 0 : 1;
}
