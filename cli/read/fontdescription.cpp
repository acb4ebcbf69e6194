#include "cli/read/fontdescription.h"

#include "format/encodings.h"
#include "format/hexcode.h"

#include <QJsonArray>
#include <QList>
#include <QPair>

using namespace FontFormat;

namespace {

QString unknown() {
    return QStringLiteral("unknown");
}

// "single-byte", "Unicode", "double-byte".
QString codeClassName(int codeClass) {
    switch (codeClass) {
    case SingleByteClass:
        return QStringLiteral("single-byte");
    case UnicodeClass:
        return QStringLiteral("Unicode");
    case DoubleByteClass:
        return QStringLiteral("double-byte");
    default:
        return unknown();
    }
}

using Rows = QList<QPair<QString, QString>>;

bool hasHeader(const FontReader &font) {
    return font.bytes().size() >= kHeaderSize;
}

QString named(const QString &name, int value) {
    return QStringLiteral("%1 (%2)").arg(name).arg(value);
}

Rows headerRows(const FontReader &font) {
    const StoredHeader &header = font.header();
    Rows rows{
        {QStringLiteral("encoding"), named(encodingNameOf(header.encodingId), header.encodingId)},
        {QStringLiteral("code class"), named(codeClassName(header.codeClass), header.codeClass)},
        {QStringLiteral("cell"),
         QStringLiteral("%1 x %2 pixels").arg(header.glyphWidth).arg(header.glyphHeight)},
        {QStringLiteral("bits per pixel"), QString::number(header.bitsPerPixel)},
        {QStringLiteral("glyph count"), QString::number(header.glyphCount)},
        {QStringLiteral("checksum"),
         QStringLiteral("stored %1, computed %2")
             .arg(hexCode(header.checksum), hexCode(font.computedChecksum()))},
    };
    // Only a sparse file says its index: a dense one's lines stay as they were.
    if (font.isSparse())
        rows.insert(4, {QStringLiteral("index"),
                        QStringLiteral("sparse, %1 entries stored").arg(header.sparseEntries)});
    return rows;
}

Rows entryRows(const FontReader &font) {
    Rows rows{{QStringLiteral("entries"), QString::number(font.entryCount())}};
    const QMap<int, int> &counts = font.kindCounts();
    for (auto kind = counts.cbegin(); kind != counts.cend(); ++kind)
        rows.append(
            {QStringLiteral("  kind %1 (%2)").arg(kind.key()).arg(entryKindName(kind.key())),
             QString::number(kind.value())});
    return rows;
}

QString aligned(const Rows &rows) {
    int width = 0;
    for (const auto &row : rows)
        width = qMax(width, row.first.size() + 1);
    QString text;
    for (const auto &row : rows)
        text += (row.first + QLatin1Char(':')).leftJustified(width + 1) + row.second +
                QLatin1Char('\n');
    return text;
}

void addHeader(QJsonObject &object, const FontReader &font) {
    const StoredHeader &header = font.header();
    object.insert(QStringLiteral("lengthField"), qint64(header.dataLength));
    object.insert(QStringLiteral("encoding"), encodingNameOf(header.encodingId));
    object.insert(QStringLiteral("encodingId"), header.encodingId);
    object.insert(QStringLiteral("codeClass"), codeClassName(header.codeClass));
    object.insert(QStringLiteral("codeClassId"), header.codeClass);
    object.insert(QStringLiteral("cellWidth"), header.glyphWidth);
    object.insert(QStringLiteral("cellHeight"), header.glyphHeight);
    object.insert(QStringLiteral("bitsPerPixel"), header.bitsPerPixel);
    object.insert(QStringLiteral("index"),
                  font.isSparse() ? QStringLiteral("sparse") : QStringLiteral("dense"));
    if (font.isSparse())
        object.insert(QStringLiteral("sparseEntries"), header.sparseEntries);
    object.insert(QStringLiteral("glyphCount"), header.glyphCount);
    object.insert(QStringLiteral("storedChecksum"), int(header.checksum));
    object.insert(QStringLiteral("computedChecksum"), int(font.computedChecksum()));
    object.insert(QStringLiteral("entryCount"), font.entryCount());
    QJsonArray entries;
    const QMap<int, int> &counts = font.kindCounts();
    for (auto kind = counts.cbegin(); kind != counts.cend(); ++kind)
        entries.append(QJsonObject{{QStringLiteral("kind"), kind.key()},
                                   {QStringLiteral("name"), entryKindName(kind.key())},
                                   {QStringLiteral("count"), kind.value()}});
    object.insert(QStringLiteral("entries"), entries);
}

} // namespace

QString entryKindName(int kind) {
    switch (kind) {
    case NoEntry:
        return QStringLiteral("none");
    case CarriageReturnEntry:
        return QStringLiteral("carriage return");
    case LineFeedEntry:
        return QStringLiteral("line feed");
    case SpaceEntry:
        return QStringLiteral("space");
    case GlyphEntry:
        return QStringLiteral("glyph");
    default:
        return unknown();
    }
}

QString encodingNameOf(int encodingId) {
    const EncodingInfo *encoding = encodingById(encodingId);
    return encoding ? encoding->name : unknown();
}

QString inspectText(const QString &path, const FontReader &font) {
    Rows rows{{QStringLiteral("file"), path}};
    QString length = QStringLiteral("%1 bytes").arg(font.bytes().size());
    if (hasHeader(font))
        length += QStringLiteral(" (length field %1)").arg(font.header().dataLength);
    rows.append({QStringLiteral("length"), length});
    if (hasHeader(font))
        rows += headerRows(font);
    if (font.entryCount() > 0)
        rows += entryRows(font);
    return aligned(rows);
}

QJsonObject inspectJson(const QString &path, const FontReader &font) {
    QJsonObject object{{QStringLiteral("file"), path},
                       {QStringLiteral("valid"), font.isValid()},
                       {QStringLiteral("length"), font.bytes().size()}};
    if (hasHeader(font))
        addHeader(object, font);
    QJsonArray problems;
    for (const FontProblem &problem : font.problems())
        problems.append(describeProblem(problem));
    object.insert(QStringLiteral("problems"), problems);
    return object;
}
