#include "text/customtext.h"

#include <vector>

namespace {

// The noncharacters a text document marks the start and end of a frame with.
constexpr ushort kBeginningOfFrame = 0xFDD0;
constexpr ushort kEndOfFrame = 0xFDD1;

constexpr uint kCodePoints = 0x110000;

} // namespace

QString asCustomBoxText(QString text) {
    const int length = text.size();
    QChar *units = text.data();
    int kept = 0;
    for (int at = 0; at < length; ++at) {
        const ushort unit = units[at].unicode();
        switch (unit) {
        case '\r':
            if (at + 1 < length && units[at + 1] == QLatin1Char('\n'))
                ++at;
            units[kept++] = QLatin1Char('\n');
            break;
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case kBeginningOfFrame:
        case kEndOfFrame:
            units[kept++] = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            units[kept++] = QLatin1Char(' ');
            break;
        default:
            units[kept++] = units[at];
        }
    }
    text.truncate(kept);
    return text;
}

QString distinctCharacters(const QString &text) {
    std::vector<bool> seen(kCodePoints, false);
    QString characters;
    const int length = text.size();
    for (int at = 0; at < length;) {
        const bool pair =
            text.at(at).isHighSurrogate() && at + 1 < length && text.at(at + 1).isLowSurrogate();
        const int units = pair ? 2 : 1;
        const uint character =
            pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
        if (!seen[character]) {
            seen[character] = true;
            characters.append(text.constData() + at, units);
        }
        at += units;
    }
    return characters;
}
