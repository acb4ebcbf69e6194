#include "text/characterkinds.h"

#include <QChar>

namespace {

bool isBlankLetterOrSymbol(int unit) {
    switch (unit) {
    case 0x115F: // Hangul choseong filler
    case 0x1160: // Hangul jungseong filler
    case 0x2800: // braille pattern blank
    case 0x3164: // Hangul filler
    case 0xFFA0: // halfwidth Hangul filler
        return true;
    default:
        return false;
    }
}

} // namespace

bool isInvisibleByDesign(int unit) {
    const QChar character{ushort(unit)};
    if (character.isSpace() || isBlankLetterOrSymbol(unit))
        return true;
    const QChar::Category category = character.category();
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool isNoCharacter(int unit) {
    const QChar::Category category = QChar{ushort(unit)}.category();
    return category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
           category == QChar::Other_PrivateUse;
}
