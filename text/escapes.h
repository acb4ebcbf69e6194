#pragma once

#include "base/result.h"

#include <QString>
#include <QVector>

// The text of string literals as C writes them, escapes and all.

// What a literal's prefix makes of its escapes: a narrow (plain or u8) literal's \x and octal
// escapes are bytes of its UTF-8; those of the others, characters (u: UTF-16 units).
enum class LiteralWidth { Narrow, Utf16, Utf32, Wide };

// The characters and escaped bytes of one string, joined from one or more literals, decoded
// once it is whole (so that "\xE4\xB8" "\xAD" is one character, as a compiler joins it).
class EscapedText {
public:
    void setWidth(LiteralWidth width) { m_width = width; }
    // A character of the source, as itself.
    void appendCharacter(uint character) { m_items.append({character, false}); }
    // The escape that starts with the backslash at text[at]: its length (with the backslash),
    // or the reason it is not one C knows.
    Result<int> appendEscape(const QString &text, int at);
    // The whole text; fails when its bytes are not UTF-8.
    Result<QString> decoded() const;

private:
    struct Item {
        uint value;
        bool isByte;
    };
    QVector<Item> m_items;
    LiteralWidth m_width = LiteralWidth::Narrow;
};
