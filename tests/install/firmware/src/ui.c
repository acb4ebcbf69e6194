#include "ui.h"

#include "digits_font.h"
#include "menu_font.h"
#include "orvik_font.h"
#include "ui_strings.h"

#include <string.h>

/* A literal the menu font must hold too: "温度" (temperature). */
static const char *const temperature = "\u6e29\xe5\xba\xa6";

int ui_draw_title(void (*pixel)(void *, unsigned, unsigned, unsigned), void *context,
                  unsigned *width, unsigned *height) {
    orvik_font font;
    orvik_font_target target;
    orvik_font_text_size size;
    const unsigned char *title = (const unsigned char *)UI_SETTINGS;
    (void)temperature;
    (void)digits;
    if (orvik_font_open_memory(&font, menu, menu_SIZE) != ORVIK_FONT_OK)
        return -1;
    if (orvik_font_text_width(&font, title, strlen(UI_SETTINGS), &size) != ORVIK_FONT_OK)
        return -1;
    memset(&target, 0, sizeof target);
    target.pixel = pixel;
    target.context = context;
    if (orvik_font_draw_text(&font, title, strlen(UI_SETTINGS), 0, 0, &target) != ORVIK_FONT_OK)
        return -1;
    *width = (unsigned)size.width;
    *height = (unsigned)(size.lines * font.height);
    return (int)size.missing;
}
