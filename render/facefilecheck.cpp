#include "render/facefilecheck.h"

#include "render/freetypeface.h"

#include <QByteArray>
#include <QFile>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

// Which file Qt drew a face from is private to Qt: read through its private headers.
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>

namespace {

// The range OpenType allows, which FreeType reads without complaint.
constexpr FT_UShort kFewestUnitsPerEm = 16;
constexpr FT_UShort kMostUnitsPerEm = 16384;
// What Qt draws for a character that no face has.
constexpr FT_UInt kMissingGlyph = 0;

class Library {
public:
    Library() { m_error = FT_Init_FreeType(&m_library); }
    ~Library() {
        if (!m_error)
            FT_Done_FreeType(m_library);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
    FT_Library get() const { return m_error ? nullptr : m_library; }

private:
    FT_Library m_library = nullptr;
    FT_Error m_error = 0;
};

class OpenFace {
public:
    // shared: through the process's one mapping of the file (see newSharedFace).
    OpenFace(FT_Library library, const QByteArray &path, FT_Long index, bool shared = false) {
        m_error = !library ? FT_Err_Cannot_Open_Resource
                  : shared ? newSharedFace(library, path, index, &m_face)
                           : FT_New_Face(library, path.constData(), index, &m_face);
    }
    ~OpenFace() {
        if (!m_error)
            FT_Done_Face(m_face);
    }
    OpenFace(const OpenFace &) = delete;
    OpenFace &operator=(const OpenFace &) = delete;
    FT_Error error() const { return m_error; }
    FT_Face get() const { return m_error ? nullptr : m_face; }

private:
    FT_Face m_face = nullptr;
    FT_Error m_error = 0;
};

// FreeType's own words for its errors (FT_Error_String has them only in some builds).
struct ErrorText {
    FT_Error error;
    const char *text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST const ErrorText kErrorTexts[] = {
#define FT_ERROR_END_LIST                                                                          \
    }                                                                                              \
    ;
#include FT_ERRORS_H

QString freeTypeReason(FT_Error error) {
    for (const ErrorText &known : kErrorTexts) {
        if (known.error == error)
            return QStringLiteral("FreeType cannot read it (%1)").arg(QLatin1String(known.text));
    }
    return QStringLiteral("FreeType cannot read it (error %1)").arg(error);
}

QString tooFar(const QString &what, long units, FT_UShort unitsPerEm) {
    return QStringLiteral("its %1 reaches %2 em from the origin (%3 units of %4 an em), "
                          "farther than the %5 em a face may reach")
        .arg(what)
        .arg(double(std::labs(units)) / unitsPerEm, 0, 'f', 1)
        .arg(units)
        .arg(unitsPerEm)
        .arg(kFarthestFaceEms);
}

bool reachesTooFar(long units, FT_UShort unitsPerEm) {
    return std::labs(units) > long(kFarthestFaceEms) * unitsPerEm;
}

struct Claim {
    const char *what;
    long units;
};

// The face's own claims: its units per em, box, advances and vertical metrics.
QString metricsProblem(FT_Face face) {
    const FT_UShort unitsPerEm = face->units_per_EM;
    if (unitsPerEm < kFewestUnitsPerEm || unitsPerEm > kMostUnitsPerEm)
        return QStringLiteral("its units per em, %1, lie outside %2 to %3")
            .arg(unitsPerEm)
            .arg(kFewestUnitsPerEm)
            .arg(kMostUnitsPerEm);
    std::vector<Claim> claims{{"box", face->bbox.xMin},
                              {"box", face->bbox.yMin},
                              {"box", face->bbox.xMax},
                              {"box", face->bbox.yMax},
                              {"ascender", face->ascender},
                              {"descender", face->descender},
                              {"line height", face->height},
                              {"widest advance", face->max_advance_width},
                              {"tallest advance", face->max_advance_height}};
    if (const auto *hhea =
            static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
        claims.insert(claims.end(), {{"hhea ascender", hhea->Ascender},
                                     {"hhea descender", hhea->Descender},
                                     {"hhea line gap", hhea->Line_Gap}});
    const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF)
        claims.insert(claims.end(), {{"OS/2 typographic ascender", os2->sTypoAscender},
                                     {"OS/2 typographic descender", os2->sTypoDescender},
                                     {"OS/2 typographic line gap", os2->sTypoLineGap},
                                     {"OS/2 Windows ascent", os2->usWinAscent},
                                     {"OS/2 Windows descent", os2->usWinDescent}});
    for (const Claim &claim : claims) {
        if (reachesTooFar(claim.units, unitsPerEm))
            return tooFar(QString::fromLatin1(claim.what), claim.units, unitsPerEm);
    }
    return QString();
}

// Whether the glyph's outline or advances reach too far, as loaded without scaling or
// hinting. A glyph FreeType cannot load is drawn as nothing: it is no danger.
QString glyphProblem(FT_Face face, FT_UInt glyph) {
    const FT_UShort unitsPerEm = face->units_per_EM;
    constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, glyph, kUnscaled))
        return QString();
    const FT_GlyphSlot slot = face->glyph;
    FT_BBox box{0, 0, 0, 0};
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Get_CBox(&slot->outline, &box);
    for (const long units : {box.xMin, box.yMin, box.xMax, box.yMax, slot->metrics.horiAdvance,
                             slot->metrics.vertAdvance}) {
        if (reachesTooFar(units, unitsPerEm))
            return tooFar(QStringLiteral("glyph %1").arg(glyph), units, unitsPerEm);
    }
    return QString();
}

QString faceName(FT_Long faces, int index, int instance) {
    QString name;
    if (faces > 1)
        name = QStringLiteral("face %1").arg(index);
    if (instance > 0)
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) +
                QStringLiteral("named instance %1").arg(instance);
    return name;
}

QString named(const QString &name, const QString &problem) {
    return name.isEmpty() ? problem : name + QStringLiteral(": ") + problem;
}

// The files given to checkGlyphsBeforeDrawing, known by device and inode: the file Qt opened
// is one of them whatever path it was opened by.
class CheckedFiles {
public:
    void add(const QString &path) {
        struct stat status;
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        m_files.push_back({path, status.st_dev, status.st_ino});
        m_any = true;
    }
    bool any() const { return m_any; }
    // The path given for the file, or a null string when its glyphs are not checked.
    QString pathOf(const QByteArray &file) const {
        struct stat status;
        if (file.isEmpty() || ::stat(file.constData(), &status) != 0)
            return QString();
        std::lock_guard<std::mutex> lock(m_lock);
        for (const File &known : m_files) {
            if (known.device == status.st_dev && known.inode == status.st_ino)
                return known.path;
        }
        return QString();
    }

private:
    struct File {
        QString path;
        dev_t device;
        ino_t inode;
    };
    mutable std::mutex m_lock;
    std::vector<File> m_files;
    std::atomic<bool> m_any{false};
};

CheckedFiles &checkedFiles() {
    static CheckedFiles files;
    return files;
}

} // namespace

QString faceFileProblem(const QString &path) {
    const QByteArray encoded = QFile::encodeName(path);
    Library library;
    const OpenFace file(library.get(), encoded, -1);
    if (file.error() == FT_Err_Unknown_File_Format)
        return QString::fromLatin1(kNotAFontFile);
    if (!file.get())
        return freeTypeReason(file.error());
    const FT_Long faces = file.get()->num_faces;
    for (int index = 0; index < faces; ++index) {
        const OpenFace face(library.get(), encoded, index);
        if (!face.get())
            return named(faceName(faces, index, 0), freeTypeReason(face.error()));
        const int instances = int(face.get()->style_flags >> 16);
        for (int instance = 0; instance <= instances; ++instance) {
            const QString name = faceName(faces, index, instance);
            const OpenFace drawn(library.get(), encoded, FT_Long(instance) << 16 | index);
            if (!drawn.get())
                return named(name, freeTypeReason(drawn.error()));
            if (!FT_IS_SCALABLE(drawn.get()))
                continue; // bitmaps of their own size: nothing is scaled up
            QString problem = metricsProblem(drawn.get());
            if (problem.isEmpty())
                problem = glyphProblem(drawn.get(), kMissingGlyph);
            if (!problem.isEmpty())
                return named(name, problem);
        }
    }
    return QString();
}

QString faceFileRefusal(const QString &path, const QString &problem) {
    return QStringLiteral("cannot load font file '%1': %2").arg(path, problem);
}

void checkGlyphsBeforeDrawing(const QString &path) {
    checkedFiles().add(path);
}

// A face Qt draws, and what is known of its glyphs: nothing to check for a face of a file
// whose glyphs are not checked, or whose outlines are not scaled.
struct FaceFileGlyphs::Face {
    QString path;       // as given; empty: not checked
    QString name;       // how a refusal names the face of a collection or named instance
    QString unreadable; // the refusal of every glyph when FreeType cannot open the face
    Library library;
    std::unique_ptr<OpenFace> freeType;
    std::vector<bool> checked; // by glyph
    QHash<quint32, QString> refusals;

    QString problemOf(quint32 glyph) {
        if (glyph >= checked.size())
            return QString(); // no such glyph: FreeType draws nothing
        if (!checked[glyph]) {
            checked[glyph] = true;
            const QString problem = glyphProblem(freeType->get(), glyph);
            if (!problem.isEmpty())
                refusals.insert(glyph, faceFileRefusal(path, named(name, problem)));
        }
        return refusals.value(glyph);
    }
};

FaceFileGlyphs::FaceFileGlyphs() = default;
FaceFileGlyphs::~FaceFileGlyphs() = default;

FaceFileGlyphs::Face &FaceFileGlyphs::faceOf(const QRawFont &font) {
    auto known = m_faces.find(font);
    if (known != m_faces.end())
        return *known.value();
    auto face = std::make_shared<Face>();
    const QFontEngine *engine = QRawFontPrivate::get(font)->fontEngine;
    const QFontEngine::FaceId id = engine ? engine->faceId() : QFontEngine::FaceId();
    const QString path = checkedFiles().pathOf(id.filename);
    if (!path.isEmpty()) {
        face->freeType =
            std::make_unique<OpenFace>(face->library.get(), id.filename, id.index, true);
        const FT_Face opened = face->freeType->get();
        if (!opened) {
            face->path = path;
            face->unreadable = faceFileRefusal(path, freeTypeReason(face->freeType->error()));
        } else if (FT_IS_SCALABLE(opened)) {
            face->path = path;
            face->name = faceName(opened->num_faces, id.index & 0xFFFF, id.index >> 16);
            face->checked.assign(size_t(qMax<FT_Long>(0, opened->num_glyphs)), false);
        }
    }
    return *m_faces.insert(font, face).value();
}

QString FaceFileGlyphs::problemOf(const QList<QGlyphRun> &runs) {
    if (!checkedFiles().any())
        return QString();
    for (const QGlyphRun &run : runs) {
        Face &face = faceOf(run.rawFont());
        if (face.path.isEmpty())
            continue;
        if (!face.unreadable.isEmpty())
            return face.unreadable;
        for (const quint32 glyph : run.glyphIndexes()) {
            const QString problem = face.problemOf(glyph);
            if (!problem.isEmpty())
                return problem;
        }
    }
    return QString();
}
