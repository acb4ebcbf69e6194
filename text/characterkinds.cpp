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
    const uint character = uint(unit);
    if (QChar::isSpace(character) || isBlankLetterOrSymbol(unit))
        return true;
    const QChar::Category category = QChar::category(character);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool isNoCharacter(int unit) {
    const QChar::Category category = QChar{ushort(unit)}.category();
    return category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
           category == QChar::Other_PrivateUse;
}
