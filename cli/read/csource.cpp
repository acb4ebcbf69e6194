#include "cli/read/csource.h"

#include "format/encodings.h"
#include "text/codeconversion.h"

#include <QSet>
#include <algorithm>

namespace {

// Keywords of C (to C11) and of C++ (to C++20): the header may be included from either.
const QSet<QString> &keywords() {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word : {"auto",
                                 "break",
                                 "case",
                                 "char",
                                 "const",
                                 "continue",
                                 "default",
                                 "do",
                                 "double",
                                 "else",
                                 "enum",
                                 "extern",
                                 "float",
                                 "for",
                                 "goto",
                                 "if",
                                 "inline",
                                 "int",
                                 "long",
                                 "register",
                                 "restrict",
                                 "return",
                                 "short",
                                 "signed",
                                 "sizeof",
                                 "static",
                                 "struct",
                                 "switch",
                                 "typedef",
                                 "union",
                                 "unsigned",
                                 "void",
                                 "volatile",
                                 "while",
                                 "alignas",
                                 "alignof",
                                 "and",
                                 "and_eq",
                                 "asm",
                                 "bitand",
                                 "bitor",
                                 "bool",
                                 "catch",
                                 "char8_t",
                                 "char16_t",
                                 "char32_t",
                                 "class",
                                 "compl",
                                 "concept",
                                 "consteval",
                                 "constexpr",
                                 "constinit",
                                 "const_cast",
                                 "co_await",
                                 "co_return",
                                 "co_yield",
                                 "decltype",
                                 "delete",
                                 "dynamic_cast",
                                 "explicit",
                                 "export",
                                 "false",
                                 "friend",
                                 "mutable",
                                 "namespace",
                                 "new",
                                 "noexcept",
                                 "not",
                                 "not_eq",
                                 "nullptr",
                                 "operator",
                                 "or",
                                 "or_eq",
                                 "private",
                                 "protected",
                                 "public",
                                 "reinterpret_cast",
                                 "requires",
                                 "static_assert",
                                 "static_cast",
                                 "template",
                                 "this",
                                 "thread_local",
                                 "throw",
                                 "true",
                                 "try",
                                 "typeid",
                                 "typename",
                                 "using",
                                 "virtual",
                                 "wchar_t",
                                 "xor",
                                 "xor_eq"})
            set.insert(QLatin1String(word));
        return set;
    }();
    return words;
}

bool isIdentifierCharacter(QChar character, bool first) {
    const ushort unit = character.unicode();
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || unit == '_' ||
           (!first && unit >= '0' && unit <= '9');
}

bool isHexDigit(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') ||
           (byte >= 'A' && byte <= 'F');
}

// What stands for one byte inside a literal; hex tells whether it is a hex escape.
QByteArray escaped(char byte, char previous, bool &hex) {
    hex = false;
    switch (byte) {
    case '"':
        return QByteArrayLiteral("\\\"");
    case '\\':
        return QByteArrayLiteral("\\\\");
    case '\n':
        return QByteArrayLiteral("\\n");
    case '\r':
        return QByteArrayLiteral("\\r");
    case '\t':
        return QByteArrayLiteral("\\t");
    case '?':
        return previous == '?' ? QByteArrayLiteral("\\?") : QByteArrayLiteral("?");
    default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7F)
        return QByteArray(1, byte);
    hex = true;
    return "\\x" + QByteArray(1, byte).toHex().toUpper();
}

// "NAME: ABOUT, SIZE bytes", safe inside a comment.
QByteArray commentTitle(const QString &name, qint64 size, const QString &about) {
    QByteArray title =
        name.toLatin1() + ": " + about.toUtf8() + ", " + QByteArray::number(size) + " bytes";
    return title.replace("*/", "* /");
}

// The bytes of one character in a file's encoding; empty when it has none.
QByteArray bytesOf(int encodingId, uint character) {
    if (QChar::isSurrogate(character))
        return QByteArray();
    switch (encodingId) {
    case UnicodeEncoding:
        return QString::fromUcs4(&character, 1).toUtf8();
    case AsciiEncoding:
        return character < 0x80 ? QByteArray(1, char(character)) : QByteArray();
    default: {
        const char *codec = codecNameFor(encodingId);
        return codec ? characterBytes(character, codec) : QByteArray();
    }
    }
}

} // namespace

Result<void> checkCIdentifier(const QString &name) {
    if (name.isEmpty())
        return Failure(QStringLiteral("a C name cannot be empty"));
    for (int i = 0; i < name.size(); ++i) {
        if (!isIdentifierCharacter(name.at(i), i == 0))
            return Failure(QStringLiteral("'%1' is not a C identifier (letters, digits and _, "
                                          "not a digit first)")
                               .arg(name));
    }
    if (keywords().contains(name))
        return Failure(QStringLiteral("'%1' is a keyword of C or C++").arg(name));
    if (name.startsWith(QLatin1String("__")) ||
        (name.size() > 1 && name.at(0) == QLatin1Char('_') && name.at(1).isUpper()))
        return Failure(QStringLiteral("'%1' is reserved for the C library (it starts with __ or _ "
                                      "and a capital)")
                           .arg(name));
    if (name == QLatin1String("orvik_font") || name.startsWith(QLatin1String("orvik_font_")) ||
        name.startsWith(QLatin1String("ORVIK_FONT_")))
        return Failure(
            QStringLiteral("'%1' is one of the reader's own names (orvik_font...)").arg(name));
    return {};
}

QByteArray cArrayHeader(const QString &name, qint64 size, const QString &about,
                        const CArrayForm &form) {
    const QByteArray array = name.toLatin1();
    const QByteArray guard = array.toUpper() + "_ORVIK_FONT_DATA_H";
    QByteArray text = "/* " + commentTitle(name, size, about) + ".\n";
    if (form.progmem)
        text += " * In program memory on AVR (PROGMEM), which is no data address: open it through "
                "the\n * read callback below, " +
                form.openCallback + "(" + form.opened + ", " + array + "_read, NULL, " + array +
                "_SIZE).\n * Elsewhere the array is ordinary constant data and the same call "
                "opens it. avr-gcc\n * holds at most 32,767 bytes in one array. */\n";
    else
        text += " * Open it with " + form.openMemory + "(" + form.opened + ", " + array + ", " +
                array + "_SIZE). */\n";
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    if (form.progmem)
        text += "#include <stddef.h>\n#include <stdint.h>\n#include <string.h>\n"
                "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n#define " +
                array + "_PLACE PROGMEM\n#define " + array + "_COPY memcpy_P\n#else\n#define " +
                array + "_PLACE\n#define " + array + "_COPY memcpy\n#endif\n\n";
    text += "#define " + array + "_SIZE " + QByteArray::number(size) +
            "\n\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\nextern const unsigned char " +
            array + "[]" + (form.progmem ? " " + array + "_PLACE" : QByteArray()) + ";\n";
    if (form.progmem)
        text += "\n/* The reader's read callback over the array (the reader keeps every request "
                "inside it). */\nstatic inline int " +
                array +
                "_read(void *context, uint32_t offset, void *buffer, size_t length) {\n"
                "    (void)context;\n    " +
                array + "_COPY(buffer, " + array +
                " + (size_t)offset, length);\n    return 0;\n}\n";
    return text + "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
}

QByteArray cArrayOpening(const QString &name, const QString &headerName, qint64 size,
                         const QString &about, const CArrayForm &form) {
    const QByteArray array = name.toLatin1();
    return "/* " + commentTitle(name, size, about) +
           ", as written by orvik-font-cli export. */\n#include \"" + headerName.toUtf8() +
           "\"\n\n"
           "/* Four-byte aligned, so that the header can be read by words and a bitmap (at an "
           "even\n * offset) by half-words. */\n"
           "#if defined(__GNUC__)\n"
           "#define ORVIK_FONT_DATA_ALIGNED __attribute__((aligned(4)))\n"
           "#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L\n"
           "#define ORVIK_FONT_DATA_ALIGNED _Alignas(4)\n"
           "#else\n"
           "#define ORVIK_FONT_DATA_ALIGNED\n"
           "#endif\n\n"
           "ORVIK_FONT_DATA_ALIGNED const unsigned char " +
           array + "[" + QByteArray::number(size) + "]" +
           (form.progmem ? " " + array + "_PLACE" : QByteArray()) + " = {\n";
}

QByteArray cArrayBytes(const char *data, qint64 count) {
    QByteArray text;
    text.reserve(int(count / kCArrayBytesPerLine + 1) * (4 + 6 * kCArrayBytesPerLine));
    for (qint64 i = 0; i < count; i += kCArrayBytesPerLine) {
        text += "   ";
        for (qint64 j = i; j < std::min(count, i + kCArrayBytesPerLine); ++j)
            text += " 0x" + QByteArray(1, data[j]).toHex() + ',';
        text += '\n';
    }
    return text;
}

QByteArray cArrayClosing() {
    return QByteArrayLiteral("};\n");
}

QByteArray cStringLiteral(const QByteArray &bytes) {
    QByteArray literal = "\"";
    bool afterHex = false;
    char previous = 0;
    for (const char byte : bytes) {
        bool hex = false;
        const QByteArray text = escaped(byte, previous, hex);
        if (afterHex && isHexDigit(text.at(0)))
            literal += "\" \"";
        literal += text;
        afterHex = hex;
        previous = byte;
    }
    return literal + '"';
}

EncodedText encodeForFile(int encodingId, const QString &text, const QByteArray &gap) {
    EncodedText encoded;
    for (const uint character : text.toUcs4()) {
        const QByteArray bytes = bytesOf(encodingId, character);
        if (bytes.isEmpty() && !encoded.unwritable.contains(character))
            encoded.unwritable.append(character);
        encoded.bytes += bytes.isEmpty() ? gap : bytes;
    }
    return encoded;
}

QByteArray gapBytes(const FontReader &font) {
    const StoredHeader &header = font.header();
    if (header.encodingId == UnicodeEncoding)
        return QByteArray(1, char(0xFF));
    if (header.encodingId == AsciiEncoding) {
        for (int byte = 0x80; byte < 0x100; ++byte)
            if (font.entry(byte).kind == NoEntry)
                return QByteArray(1, char(byte));
        return QByteArray();
    }
    // Leads and trails as the display side decodes them (see orvik_font_next_code).
    const bool sjis = header.encodingId == ShiftJisEncoding;
    const int lastTrail = sjis ? 0xFC : 0xFE;
    for (int lead = 0x81; lead <= lastTrail; ++lead) {
        if (sjis && lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= lastTrail; ++trail)
            if (trail != 0x7F && font.entry(lead << 8 | trail).kind == NoEntry)
                return QByteArray(1, char(lead)) + char(trail);
    }
    return QByteArray();
}
