/*
 * Turns the contents of C literals into text in two stages. Appending collects items, each marked
 * as a character or as a raw byte; decoded then walks them and reads each unbroken run of bytes as
 * UTF-8. This waits until the string is whole because the bytes of one character may be spread
 * over several escapes and literals. m_width has to be set before a literal's escapes are read, as
 * it decides whether \x and octal ones become bytes.
 */
#include "text/escapes.h"

#include <QTextCodec>

namespace {

constexpr uint kLastCharacter = 0x10FFFF;

int hexValue(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isSurrogate(uint value) {
    return value >= 0xD800 && value <= 0xDFFF;
}

// The characters of bytes that must be UTF-8; false when they are not.
bool decodeUtf8(const QByteArray &bytes, QString &text) {
    // The state also counts the bytes of a sequence cut off at the end, in remainingChars. On
    // failure text has already been added to, so the caller must discard it, as decoded does.
    QTextCodec::ConverterState state;
    text += QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

Result<int> EscapedText::appendEscape(const QString &text, int at) {
    const QChar kind = at + 1 < text.size() ? text.at(at + 1) : QChar();
    // The two tables run in parallel: a character's place in simple is the index of its value in
    // simpleValues.
    static const QString simple = QStringLiteral("ntrabfv\\'\"?");
    static const uint simpleValues[] = {'\n', '\t', '\r', '\a', '\b', '\f',
                                        '\v', '\\', '\'', '"',  '?'};
    const int simpleIndex = kind.isNull() ? -1 : simple.indexOf(kind);
    if (simpleIndex >= 0) {
        m_items.append({simpleValues[simpleIndex], false});
        return 2;
    }
    uint value = 0;
    int digits = 0;
    const bool numeric =
        kind == QLatin1Char('x') || (kind >= QLatin1Char('0') && kind <= QLatin1Char('7'));
    if (kind == QLatin1Char('u') || kind == QLatin1Char('U')) {
        const int wanted = kind == QLatin1Char('u') ? 4 : 8;
        for (; digits < wanted && at + 2 + digits < text.size(); ++digits) {
            const int digit = hexValue(text.at(at + 2 + digits));
            if (digit < 0)
                break;
            // Eight hex digits at most, so value fits its 32 bits.
            value = value * 16 + uint(digit);
        }
        if (digits != wanted)
            return Failure(QStringLiteral("\\%1 needs %2 hex digits").arg(kind).arg(wanted));
        if (value > kLastCharacter || isSurrogate(value))
            return Failure(QStringLiteral("\\%1%2 is no character")
                               .arg(kind)
                               .arg(value, wanted, 16, QLatin1Char('0')));
        m_items.append({value, false});
        return 2 + digits;
    }
    if (!numeric)
        return Failure(
            QStringLiteral("unknown escape '\\%1'").arg(kind.isNull() ? QString() : QString(kind)));
    int length = 0;
    if (kind == QLatin1Char('x')) {
        while (at + 2 + digits < text.size() && hexValue(text.at(at + 2 + digits)) >= 0) {
            value = value * 16 + uint(hexValue(text.at(at + 2 + digits)));
            // Checked after each digit, since a hex escape may have any number of them: value is
            // at most 0x10FFFF before the next multiplication by 16, so it cannot wrap round.
            if (value > kLastCharacter)
                return Failure(QStringLiteral("hex escape out of range"));
            ++digits;
        }
        length = 2 + digits;
        if (digits == 0)
            return Failure(QStringLiteral("\\x without hex digits"));
    } else {
        // An octal escape has no letter, so its digits begin right after the backslash, and it
        // ends after three: \101 is 1 * 64 + 0 * 8 + 1 = 65, with a length of 4.
        while (digits < 3 && at + 1 + digits < text.size() &&
               text.at(at + 1 + digits) >= QLatin1Char('0') &&
               text.at(at + 1 + digits) <= QLatin1Char('7')) {
            value = value * 8 + uint(text.at(at + 1 + digits).unicode() - '0');
            ++digits;
        }
        length = 1 + digits;
    }
    const bool byte = m_width == LiteralWidth::Narrow;
    // \777 is 511: too large for the byte of a narrow literal, but within range for the others.
    const uint largest = byte ? 0xFF : m_width == LiteralWidth::Utf16 ? 0xFFFF : kLastCharacter;
    if (value > largest)
        return Failure(QStringLiteral("escape out of range for its literal"));
    m_items.append({value, byte});
    return length;
}

Result<QString> EscapedText::decoded() const {
    QString text;
    QByteArray bytes;
    for (const Item &item : m_items) {
        if (item.isByte) {
            bytes.append(char(item.value));
            continue;
        }
        // A character ends the run of bytes before it, which must be complete by then: \xE4\n
        // fails, while \xE4\xB8\xAD is the one character U+4E2D.
        if (!bytes.isEmpty()) {
            if (!decodeUtf8(bytes, text))
                return Failure(QStringLiteral("escaped bytes that are not UTF-8"));
            bytes.clear();
        }
        // A value up to 0xFFFF is added as one unit, a surrogate too, so the halves of a pair
        // appended one after the other come out as the pair.
        if (item.value > 0xFFFF)
            text += QString::fromUcs4(&item.value, 1);
        else
            text += QChar(ushort(item.value));
    }
    if (!bytes.isEmpty() && !decodeUtf8(bytes, text))
        return Failure(QStringLiteral("escaped bytes that are not UTF-8"));
    return text;
}
