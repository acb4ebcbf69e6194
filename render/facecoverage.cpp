#include "render/facecoverage.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <algorithm>

QVector<InstalledFamily> installedFamilies() {
    const QFontDatabase database;
    QVector<InstalledFamily> families;
    for (const QString &family : database.families()) {
        QStringList styles = database.styles(family);
        styles.sort();
        families.append({family, styles});
    }
    return families;
}

QString resolvedFamily(const QString &family) {
    return QFontInfo(QFont(family)).family();
}

int familyCoverage(const QString &family, const QVector<ushort> &units) {
    // One lookup for all: surrogates are left out, so that no pair of them is read as one
    // character and every unit gets one glyph index.
    QVector<QChar> characters;
    characters.reserve(units.size());
    for (const ushort unit : units) {
        if (!QChar::isSurrogate(unit))
            characters.append(QChar(unit));
    }
    const QRawFont face = QRawFont::fromFont(QFont(family));
    QVector<quint32> glyphs(characters.size());
    int glyphCount = glyphs.size();
    if (!face.isValid() || characters.isEmpty() ||
        !face.glyphIndexesForChars(characters.constData(), characters.size(), glyphs.data(),
                                   &glyphCount))
        return 0;
    return int(std::count_if(glyphs.cbegin(), glyphs.cbegin() + glyphCount,
                             [](quint32 glyph) { return glyph != 0; }));
}
