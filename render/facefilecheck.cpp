#include "render/facefilecheck.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// The range OpenType allows, which FreeType reads without complaint.
constexpr FT_UShort kFewestUnitsPerEm = 16;
constexpr FT_UShort kMostUnitsPerEm = 16384;
// Glyphs a worker checks at a time: a large face is checked on several cores.
constexpr FT_Long kGlyphsPerChunk = 2048;
constexpr unsigned kMostCheckThreads = 8;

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

class Face {
public:
    Face(FT_Library library, const QByteArray &path, FT_Long index) {
        m_error = library ? FT_New_Face(library, path.constData(), index, &m_face)
                          : FT_Err_Cannot_Open_Resource;
    }
    ~Face() {
        if (!m_error)
            FT_Done_Face(m_face);
    }
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;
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

// The first glyph of [first, end) whose outline or advances reach too far, as loaded without
// scaling or hinting. A glyph FreeType cannot load is drawn as nothing: it is no danger.
QString glyphsProblem(FT_Face face, FT_Long first, FT_Long end) {
    const FT_UShort unitsPerEm = face->units_per_EM;
    constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    for (FT_Long glyph = first; glyph < end; ++glyph) {
        if (FT_Load_Glyph(face, FT_UInt(glyph), kUnscaled))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        FT_BBox box{0, 0, 0, 0};
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Get_CBox(&slot->outline, &box);
        for (const long units : {box.xMin, box.yMin, box.xMax, box.yMax, slot->metrics.horiAdvance,
                                 slot->metrics.vertAdvance}) {
            if (reachesTooFar(units, unitsPerEm))
                return tooFar(QStringLiteral("glyph %1").arg(glyph), units, unitsPerEm);
        }
    }
    return QString();
}

quint32 bigEndian(const QByteArray &bytes, int at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

QByteArray readAt(QFile &file, qint64 offset, qint64 length) {
    return file.seek(offset) ? file.read(length) : QByteArray();
}

// Where the tables a face's glyphs are read from lie in the file: faces of a collection that
// share them are checked once. Empty when the file's directory cannot be read so.
QByteArray glyphSourceOf(QFile &file, int faceIndex) {
    constexpr int kRecordSize = 16;
    const QByteArray header = readAt(file, 0, 12);
    if (header.size() < 12)
        return QByteArray();
    qint64 directory = 0;
    if (header.startsWith("ttcf")) {
        const QByteArray offset = readAt(file, 12 + 4 * qint64(faceIndex), 4);
        if (offset.size() < 4 || quint32(faceIndex) >= bigEndian(header, 8, 4))
            return QByteArray();
        directory = bigEndian(offset, 0, 4);
    }
    const QByteArray start = readAt(file, directory, 12);
    if (start.size() < 12)
        return QByteArray();
    const int tables = int(bigEndian(start, 4, 2));
    const QByteArray records = readAt(file, directory + 12, qint64(tables) * kRecordSize);
    if (records.size() < tables * kRecordSize)
        return QByteArray();
    static const QSet<QByteArray> glyphTables{"hmtx", "vmtx", "loca", "glyf", "CFF ",
                                              "CFF2", "gvar", "fvar", "avar"};
    QByteArray source;
    for (int i = 0; i < tables; ++i) {
        const QByteArray record = records.mid(i * kRecordSize, kRecordSize);
        if (glyphTables.contains(record.left(4)))
            source += record.left(4) + record.mid(8, 8);
    }
    return source;
}

// One face (or named instance) whose glyphs are to be checked.
struct GlyphJob {
    FT_Long index;
    FT_Long glyphs;
    QString name; // how a problem names it; empty for the only face
};

struct Chunk {
    size_t job;
    FT_Long first;
    FT_Long end;
};

// Checks the chunks on a few threads, each with a library and faces of its own (FreeType's
// objects are not shared between threads). The problem of the first chunk that has one, so
// that the reason is the same on every run.
QString chunksProblem(const QByteArray &path, const std::vector<GlyphJob> &jobs,
                      const std::vector<Chunk> &chunks) {
    std::vector<QString> problems(chunks.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> found{false};
    const auto work = [&] {
        Library library;
        std::map<size_t, std::unique_ptr<Face>> faces;
        for (size_t i = next++; i < chunks.size() && !found; i = next++) {
            const Chunk &chunk = chunks[i];
            auto &face = faces[chunk.job];
            if (!face)
                face = std::make_unique<Face>(library.get(), path, jobs[chunk.job].index);
            if (!face->get())
                continue;
            problems[i] = glyphsProblem(face->get(), chunk.first, chunk.end);
            if (!problems[i].isEmpty()) {
                const QString &name = jobs[chunk.job].name;
                if (!name.isEmpty())
                    problems[i] = name + QStringLiteral(": ") + problems[i];
                found = true;
            }
        }
    };
    const unsigned threads =
        std::min<unsigned>({std::max(1u, std::thread::hardware_concurrency()), kMostCheckThreads,
                            unsigned(std::max<size_t>(1, chunks.size()))});
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
    for (const QString &problem : problems) {
        if (!problem.isEmpty())
            return problem;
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

} // namespace

QString faceFileProblem(const QString &path) {
    const QByteArray encoded = QFile::encodeName(path);
    Library library;
    const Face file(library.get(), encoded, -1);
    if (file.error() == FT_Err_Unknown_File_Format)
        return QString::fromLatin1(kNotAFontFile);
    if (!file.get())
        return freeTypeReason(file.error());
    const FT_Long faces = file.get()->num_faces;
    QFile directory(path);
    directory.open(QIODevice::ReadOnly);
    std::vector<GlyphJob> jobs;
    QSet<QByteArray> sources;
    for (int index = 0; index < faces; ++index) {
        const Face face(library.get(), encoded, index);
        if (!face.get())
            return named(faceName(faces, index, 0), freeTypeReason(face.error()));
        const int instances = int(face.get()->style_flags >> 16);
        // The units per em set the bound the glyphs are checked against.
        QByteArray source = glyphSourceOf(directory, index);
        if (!source.isEmpty())
            source += QByteArray::number(face.get()->units_per_EM);
        const bool shared = !source.isEmpty() && sources.contains(source);
        sources.insert(source);
        for (int instance = 0; instance <= instances; ++instance) {
            const FT_Long id = FT_Long(instance) << 16 | index;
            const QString name = faceName(faces, index, instance);
            const Face drawn(library.get(), encoded, id);
            if (!drawn.get())
                return named(name, freeTypeReason(drawn.error()));
            if (!FT_IS_SCALABLE(drawn.get()))
                continue; // bitmaps of their own size: nothing is scaled up
            const QString problem = metricsProblem(drawn.get());
            if (!problem.isEmpty())
                return named(name, problem);
            if (!shared)
                jobs.push_back({id, drawn.get()->num_glyphs, name});
        }
    }
    std::vector<Chunk> chunks;
    for (size_t job = 0; job < jobs.size(); ++job) {
        for (FT_Long first = 0; first < jobs[job].glyphs; first += kGlyphsPerChunk)
            chunks.push_back({job, first, std::min(jobs[job].glyphs, first + kGlyphsPerChunk)});
    }
    return chunksProblem(encoded, jobs, chunks);
}
