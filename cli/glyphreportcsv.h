#pragma once

#include "fontfile/generationresult.h"

#include <QByteArray>

// The report of a generation as CSV (UTF-8, one line per row, a line feed after each): the
// header "code,unit,face,advance,blank,clipped", then one row per glyph entry of the file's
// index in the order of its codes, with the code and advance the index holds. Code and unit
// are 0x and four upper-case hex digits, blank and clipped 0 or 1, face the family name
// (empty when no installed face has the character), quoted when it needs it.
QByteArray glyphReportCsv(const GenerationResult &result);
