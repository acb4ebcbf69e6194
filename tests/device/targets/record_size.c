/*
 * The reader's record on a target: an array as large as the record, whose size check_target.sh
 * reads from the object with nm and holds to its budget.
 */
#include "orvik_font.h"

const unsigned char orvik_font_record_size[sizeof(orvik_font)] = {0};
