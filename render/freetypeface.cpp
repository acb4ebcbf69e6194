#include "render/freetypeface.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <mutex>
#include <sys/stat.h>

#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// One mapping of each font file for the process, which every thread's faces of it read: a
// face opened by name maps its file anew, and each mapping's pages count again in the
// process's memory (a CJK face's tens of megabytes once per render thread). A file replaced
// on disk (another file, size or time) is mapped anew, as Qt opens it anew.
class FileMappings {
public:
    // The file's bytes, or null when it cannot be mapped.
    const uchar *map(const QByteArray &path, qint64 *size) {
        struct stat status;
        if (::stat(path.constData(), &status) != 0)
            return nullptr;
        const Key key{path, qint64(status.st_size),
                      qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                      quint64(status.st_dev), quint64(status.st_ino)};
        std::lock_guard<std::mutex> lock(m_lock);
        auto known = m_files.find(key);
        if (known == m_files.end()) {
            auto file = std::make_shared<QFile>(QFile::decodeName(path));
            const qint64 length = file->open(QIODevice::ReadOnly) ? file->size() : 0;
            const uchar *bytes = length > 0 ? file->map(0, length) : nullptr;
            known = m_files.insert(key, {file, bytes, length});
        }
        *size = known->size;
        return known->bytes;
    }

private:
    struct Key {
        QByteArray path;
        qint64 size;
        qint64 modified; // nanoseconds
        quint64 device;
        quint64 inode;
        bool operator==(const Key &other) const {
            return path == other.path && size == other.size && modified == other.modified &&
                   device == other.device && inode == other.inode;
        }
    };
    friend uint qHash(const Key &key, uint seed) {
        return ::qHash(key.path, seed) ^ ::qHash(key.modified, seed) ^ ::qHash(key.inode, seed);
    }
    struct Mapping {
        std::shared_ptr<QFile> file; // kept open for the process: the faces read its mapping
        const uchar *bytes;
        qint64 size;
    };

    std::mutex m_lock;
    QHash<Key, Mapping> m_files;
};

// The file's bytes, mapped once for the process and read by every face of it opened through
// newSharedFace (a mapping of each face's own counted the file's pages again in the process's
// memory, once per thread); null when it cannot be mapped.
const uchar *sharedFileBytes(const QByteArray &file, qint64 *size) {
    static FileMappings mappings;
    return mappings.map(file, size);
}

} // namespace

FT_Error newSharedFace(FT_Library library, const QByteArray &file, FT_Long index, FT_Face *face) {
    qint64 size = 0;
    if (const uchar *bytes = sharedFileBytes(file, &size))
        return FT_New_Memory_Face(library, bytes, FT_Long(size), index, face);
    return FT_New_Face(library, file.constData(), index, face);
}

std::unique_ptr<FreeTypeFace> openFreeTypeFace(const QByteArray &file, int index, long charSize) {
    auto freeType = std::make_unique<FreeTypeFace>();
    if (FT_Init_FreeType(&freeType->library))
        return nullptr;
    // Qt turns CFF stem darkening on for its library (FreeType leaves it off).
    FT_Bool noStemDarkening = false;
    FT_Property_Set(freeType->library, "cff", "no-stem-darkening", &noStemDarkening);
    if (newSharedFace(freeType->library, file, index, &freeType->face) ||
        FT_Set_Char_Size(freeType->face, charSize, charSize, 0, 0))
        return nullptr;
    FT_Set_Transform(freeType->face, nullptr, nullptr);
    return freeType;
}

bool isPlainOutlineFace(const FreeTypeFace &freeType, const QFont &requested) {
    const FT_Face face = freeType.face;
    if (!FT_IS_SCALABLE(face) || FT_HAS_COLOR(face))
        return false;
    const bool bold = face->style_flags & FT_STYLE_FLAG_BOLD;
    const bool italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
    const int stretch = requested.stretch();
    // A DemiBold request passes with a regular face; from Bold up the face itself must be flagged
    // bold.
    return (requested.weight() < QFont::Bold || bold) &&
           (requested.style() == QFont::StyleNormal || italic) &&
           (stretch == QFont::AnyStretch || stretch == QFont::Unstretched);
}

bool hasTable(const FreeTypeFace &freeType, const char *tag, const QByteArray &expected) {
    const FT_ULong name = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    // With a null buffer and length 0 the call only reports the table's size, so a size mismatch
    // returns before anything is allocated.
    if (FT_Load_Sfnt_Table(freeType.face, name, 0, nullptr, &length) ||
        length != FT_ULong(expected.size()))
        return false;
    QByteArray bytes(int(length), '\0');
    return !FT_Load_Sfnt_Table(freeType.face, name, 0, reinterpret_cast<FT_Byte *>(bytes.data()),
                               &length) &&
           bytes == expected;
}
