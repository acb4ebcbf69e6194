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

int familyCoverage(const QString &family, const QVector<uint> &characters) {
    // One lookup for all: the character map gives one glyph a character, a pair of
    // surrogates included.
    const QString text = QString::fromUcs4(characters.constData(), characters.size());
    const QRawFont face = QRawFont::fromFont(QFont(family));
    QVector<quint32> glyphs(text.size());
    int glyphCount = glyphs.size();
    if (!face.isValid() || text.isEmpty() ||
        !face.glyphIndexesForChars(text.constData(), text.size(), glyphs.data(), &glyphCount))
        return 0;
    return int(std::count_if(glyphs.cbegin(), glyphs.cbegin() + glyphCount,
                             [](quint32 glyph) { return glyph != 0; }));
}
