#pragma once

// The host's font files, by name (the list is hostfaces.def, each with its Debian package).
// A test asks for the faces it draws with (REQUIRE_FACES) and is skipped, naming the packages
// to install, where one is missing: the tests hold on any host.

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <initializer_list>

struct HostFace {
    const char *file;
    const char *package;

    QString path() const { return QString::fromLatin1(file); }
    bool isInstalled() const { return QFileInfo::exists(path()); }
};

namespace HostFaces {

#define HOST_FACE(name, package, file) inline constexpr HostFace name{file, package};
#include "support/hostfaces.def"
#undef HOST_FACE

#define HOST_FACE(name, package, file) HostFace{file, package},
inline constexpr HostFace kAll[] = {
#include "support/hostfaces.def"
};
#undef HOST_FACE

// Why a test cannot run here: each missing face with the package that installs it; empty
// when every face is installed.
inline QString missing(std::initializer_list<HostFace> faces) {
    QStringList reasons;
    for (const HostFace &face : faces) {
        if (!face.isInstalled())
            reasons << QStringLiteral("%1 is not installed (Debian package %2)")
                           .arg(face.path(), QLatin1String(face.package));
    }
    return reasons.join(QLatin1String("; "));
}

// The same for a face given by its file (a table's row); a file not in the list is missing
// unless it exists.
inline QString missingFile(const QString &path) {
    for (const HostFace &face : kAll) {
        if (face.path() == path)
            return missing({face});
    }
    return QFileInfo::exists(path) ? QString() : QStringLiteral("%1 does not exist").arg(path);
}

} // namespace HostFaces

// In a test function (or a _data function, or initTestCase for the whole suite): skips it
// unless every face given is installed.
#define REQUIRE_FACES(...)                                                                         \
    do {                                                                                           \
        const QString missingFaces = HostFaces::missing({__VA_ARGS__});                            \
        if (!missingFaces.isEmpty())                                                               \
            QSKIP(qPrintable(missingFaces));                                                       \
    } while (false)

// The same for a face given by its file.
#define REQUIRE_FACE_FILE(path)                                                                    \
    do {                                                                                           \
        const QString missingFaces = HostFaces::missingFile(path);                                 \
        if (!missingFaces.isEmpty())                                                               \
            QSKIP(qPrintable(missingFaces));                                                       \
    } while (false)
