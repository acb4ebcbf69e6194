#ifndef UI_H
#define UI_H

/* Draws the "Settings" title with the menu font: each pixel with ink to pixel(). Returns the
 * characters drawn as gaps, or -1 when the font cannot be opened; *width gets the text's. */
int ui_draw_title(void (*pixel)(void *, unsigned, unsigned, unsigned), void *context,
                  unsigned *width, unsigned *height);

#endif
