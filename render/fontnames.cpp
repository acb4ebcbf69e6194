#include "render/fontnames.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

namespace {

// The names of one face fontconfig knows, each with its language ("en", "zh-cn"; empty when
// the font does not say).
struct FaceNames {
    QStringList families;
    QStringList familyLanguages;
    QStringList styles;
    QStringList styleLanguages;
};

QStringList stringsOf(FcPattern *pattern, const char *object) {
    QStringList values;
    FcChar8 *value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values << QString::fromUtf8(reinterpret_cast<const char *>(value));
    return values;
}

// The faces fontconfig knows under any of their names equal to family.
QVector<FaceNames> facesNamed(const QString &family) {
    QVector<FaceNames> faces;
    const QByteArray name = family.section(QStringLiteral(" ["), 0, 0).toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects =
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        faces.append({stringsOf(font, FC_FAMILY), stringsOf(font, FC_FAMILYLANG),
                      stringsOf(font, FC_STYLE), stringsOf(font, FC_STYLELANG)});
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

bool isEnglish(const QString &language) {
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en-"));
}

QString listedSpelling(const QStringList &listed, const QString &name) {
    for (const QString &candidate : listed) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return QString();
}

} // namespace

QString listedFamilyName(const QString &family) {
    const QStringList listed = QFontDatabase().families();
    if (!listedSpelling(listed, family).isEmpty())
        return family;
    for (const FaceNames &face : facesNamed(family)) {
        for (const QString &name : face.families) {
            const QString spelling = listedSpelling(listed, name);
            if (!spelling.isEmpty())
                return spelling;
        }
    }
    return family;
}

namespace {

// The English one of a face's names, when the listed one (the first) is not: the face's
// further names in the listed one's language are other families or styles it belongs to
// ("DejaVu Sans Condensed", "Bold" of "Condensed Bold"), not other names of the listed one.
QString englishNameOf(const QString &listed, const QStringList &names,
                      const QStringList &languages) {
    if (names.value(0) != listed || isEnglish(languages.value(0)))
        return listed;
    for (int i = 1; i < names.size(); ++i) {
        if (isEnglish(languages.value(i)))
            return names.at(i);
    }
    return listed;
}

} // namespace

QString portableFamilyName(const QString &family) {
    const QString foundry = family.contains(QStringLiteral(" ["))
                                ? QStringLiteral(" [") + family.section(QStringLiteral(" ["), 1)
                                : QString();
    const QString name = family.section(QStringLiteral(" ["), 0, 0);
    for (const FaceNames &face : facesNamed(name)) {
        if (face.families.value(0) == name)
            return englishNameOf(name, face.families, face.familyLanguages) + foundry;
    }
    return family;
}

QVector<QStringList> styleNamesOfFamily(const QString &family) {
    QStringList listed = QFontDatabase().styles(family);
    listed.sort(Qt::CaseInsensitive);
    const QVector<FaceNames> faces = facesNamed(family);
    QVector<QStringList> styles;
    for (const QString &style : listed) {
        QStringList names{style};
        // A face's further names in its own language are other styles it belongs to ("Bold"
        // of "Condensed Bold"), not other names of this one.
        for (const FaceNames &face : faces) {
            if (face.styles.value(0) != style)
                continue;
            for (int i = 1; i < face.styles.size(); ++i) {
                if (face.styleLanguages.value(i) != face.styleLanguages.value(0) &&
                    !names.contains(face.styles.at(i)))
                    names << face.styles.at(i);
            }
        }
        styles.append(names);
    }
    return styles;
}

QString portableStyleName(const QString &family, const QString &style) {
    for (const FaceNames &face : facesNamed(family)) {
        if (face.styles.value(0) == style)
            return englishNameOf(style, face.styles, face.styleLanguages);
    }
    return style;
}
