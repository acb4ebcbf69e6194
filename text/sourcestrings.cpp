/*
 * Collects the strings of a file and the characters that strings are made of. readSourceStrings
 * chooses by the file name's suffix: plain text is split into lines, while the other kinds are
 * read as bytes up to a size limit and handed to a parser. The parsers report a bare reason with a
 * line, and readSourceStrings puts the file name before it. charactersOfStrings needs no file,
 * only the strings that such a reading gave.
 */
#include "text/sourcestrings.h"

#include "fileio/boundedread.h"
#include "text/customtext.h"
#include "text/textfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCodec>

namespace {

// Walks the value depth first and names each string by its path: the third element of items within
// menu is menu.items[2]. Keys are not collected, and numbers, booleans and nulls give nothing. The
// line is 0 because a parsed value does not know where it stood.
void collectJson(const QJsonValue &value, const QString &path, QVector<SourceString> &strings) {
    if (value.isString()) {
        strings.append({path, value.toString(), 0});
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            collectJson(array.at(i), path + QStringLiteral("[%1]").arg(i), strings);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            collectJson(it.value(), path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(),
                        strings);
    }
}

// The text of bytes that must be UTF-8 (a byte order mark dropped); the line of the first
// fault when they are not.
bool strictUtf8(const QByteArray &bytes, QString &text, int &badLine) {
    QTextCodec::ConverterState state;
    text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars is above 0 when the bytes stop in the middle of a character.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return true;
    const int bad = text.indexOf(QChar(QChar::ReplacementCharacter));
    badLine = 1 + text.leftRef(bad < 0 ? text.size() : bad).count(QLatin1Char('\n'));
    return false;
}

SourceStrings failed(const QString &reason, int line = 0) {
    SourceStrings strings;
    strings.error = reason;
    strings.errorLine = line;
    return strings;
}

} // namespace

StringsKind stringsKindOf(const QString &fileName) {
    // Only what follows the last dot counts, in either case: MENU.JSON is Json, and a name without
    // a dot is Unknown.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QStringList cSuffixes{
        QStringLiteral("c"),   QStringLiteral("h"),   QStringLiteral("cc"),
        QStringLiteral("cpp"), QStringLiteral("cxx"), QStringLiteral("hh"),
        QStringLiteral("hpp"), QStringLiteral("hxx"), QStringLiteral("ino")};
    if (cSuffixes.contains(suffix))
        return StringsKind::CSource;
    if (suffix == QLatin1String("po") || suffix == QLatin1String("pot"))
        return StringsKind::Gettext;
    if (suffix == QLatin1String("json"))
        return StringsKind::Json;
    if (suffix == QLatin1String("txt"))
        return StringsKind::PlainText;
    return StringsKind::Unknown;
}

SourceStrings jsonStrings(const QByteArray &bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser's offset is in bytes, so the line feeds are counted in the bytes and not in
        // decoded text.
        const int line = 1 + bytes.left(error.offset).count('\n');
        return failed(error.errorString(), line);
    }
    SourceStrings strings;
    // The root's path is empty, so a name begins with a key or, when the root is an array, with an
    // index such as [0].
    collectJson(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()),
                QString(), strings.strings);
    return strings;
}

namespace {

// Each line of a text, by its number, without its line break.
SourceStrings textLines(const QString &text) {
    SourceStrings strings;
    // asCustomBoxText turns a CR LF or a lone CR into one line feed first, so no carriage return
    // is left at the end of a string.
    const QStringList lines = asCustomBoxText(text).split(QLatin1Char('\n'));
    // "a\nb\n" splits into three parts but gives two lines, and an empty text gives none. Empty
    // lines before the end are kept, with their numbers.
    for (int i = 0; i < lines.size(); ++i) {
        // The line break after the last line makes no line of its own.
        if (i == lines.size() - 1 && lines.at(i).isEmpty())
            break;
        strings.strings.append({QStringLiteral("line %1").arg(i + 1), lines.at(i), i + 1});
    }
    return strings;
}

} // namespace

SourceStrings readSourceStrings(const QString &fileName, bool msgids) {
    const StringsKind kind = stringsKindOf(fileName);
    SourceStrings strings;
    if (kind == StringsKind::Unknown)
        return failed(QStringLiteral("%1: cannot tell what kind of file it is (expected a C or "
                                     "C++ source, .po, .pot, .json or .txt)")
                          .arg(fileName));
    // Plain text goes through readTextFile and not through strictUtf8, so bytes that are not UTF-8
    // are not refused here.
    if (kind == StringsKind::PlainText) {
        TextFileResult file = readTextFile(fileName);
        if (!file.ok())
            return failed(QStringLiteral("cannot read '%1': %2").arg(fileName, file.reason));
        return textLines(file.text);
    }
    const BoundedRead read = readBounded(fileName, kLargestTextFileBytes);
    // Asked before ok(), so that a file over the limit gets a message that names the limit.
    if (read.tooLarge)
        return failed(QStringLiteral("cannot read '%1': larger than %2 MiB")
                          .arg(fileName)
                          .arg(kLargestTextFileBytes / (1024 * 1024)));
    if (!read.ok())
        return failed(QStringLiteral("cannot read '%1': %2").arg(fileName, read.error));
    // JSON goes to its parser as bytes; the other two readers take a QString, so their bytes are
    // decoded first and any fault is reported with its line.
    if (kind == StringsKind::Json) {
        strings = jsonStrings(read.bytes);
    } else {
        QString text;
        int badLine = 0;
        if (!strictUtf8(read.bytes, text, badLine))
            return failed(QStringLiteral("%1:%2: not valid UTF-8").arg(fileName).arg(badLine),
                          badLine);
        strings =
            kind == StringsKind::CSource ? cSourceStrings(text) : gettextStrings(text, msgids);
    }
    // The failures above have returned with a complete message, so the file name and line are put
    // before a parser's reason only, and only once.
    if (!strings.ok())
        strings.error =
            QStringLiteral("%1:%2: %3").arg(fileName).arg(strings.errorLine).arg(strings.error);
    return strings;
}

QString charactersOfStrings(const QVector<SourceString> &strings) {
    QString all;
    // Joined before the search, so that a character found in several strings is still kept once.
    for (const SourceString &string : strings)
        all += string.text;
    QString kept;
    const QString distinct = distinctCharacters(all);
    for (const QChar c : distinct) {
        const ushort u = c.unicode();
        // Drops the control characters U+0000-U+001F and U+007F-U+009F, tabs and line feeds among
        // them; the space and U+00A0 stay. Surrogates lie above both ranges, so testing unit by
        // unit never splits a pair.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            continue;
        kept += c;
    }
    return kept;
}
