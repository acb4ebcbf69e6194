#include "fileio/outputfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace {

// What is written is handed to the file this much at a time: a font streamed a small glyph
// at a time then costs a system call per quarter megabyte, not per glyph.
constexpr int kPendingBytes = 256 * 1024;

// Output files open now, counted before their temporary file exists and until it is gone.
std::atomic<int> openOutputFiles{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
// Set once an output file of this process is in place: from then on the run has written it,
// whatever comes after.
std::atomic<bool> outputPutInPlace{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

const QString kNotOpen = QStringLiteral("The file is not open");

// A save file would replace a device or a FIFO by a regular file; refuse instead. Symbolic
// links are followed, as writing follows them.
Result<void> refuseNonRegularFile(const QString &fileName) {
    const QFileInfo info(fileName);
    if (!info.exists() || info.isFile())
        return {};
    if (info.isDir())
        return Failure(QStringLiteral("Is a directory"));
    return Failure(QStringLiteral("Not a regular file (a device, FIFO or socket)"));
}

// One spelling of the file a path names: its canonical path, or for a name that does not
// exist yet, the canonical path of its folder with the name.
QString fileIdentity(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

// The file a name stands for when a save file replaces it: symbolic links followed one by
// one, as the save file follows them, to a name that may not exist yet.
QString replacedPath(const QString &fileName) {
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// A name beside path that nothing has yet, not even a dangling link.
QString unusedNameBeside(const QString &path) {
    QString name;
    do {
        name = QStringLiteral("%1.orvik-new-%2")
                   .arg(path)
                   .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    } while (QFileInfo(name).exists() || QFileInfo(name).isSymLink());
    return name;
}

// A file system may report that it could not store the data only when asked to sync it;
// one that cannot sync at all says so, and that is no failure.
Result<void> syncToDisk(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == EROFS || errno == ENOTSUP)
            return {};
        return Failure(qt_error_string(errno));
    }
    return {};
}

// The old content of a file that is about to be replaced, kept under a second name until the
// replacement is settled: a hard link where the file system has them, a copy where not.
class KeptContent {
public:
    // Succeeds when kept, or when there is no file to keep.
    Result<void> keep(const QString &path) {
        m_path = path;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return {};
        const QByteArray target = QFile::encodeName(path);
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QString name = QStringLiteral("%1.orvik-old-%2")
                                     .arg(path)
                                     .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16,
                                          QLatin1Char('0'));
            if (::link(target.constData(), QFile::encodeName(name).constData()) == 0) {
                m_keptAs = name;
                return {};
            }
            if (errno == EEXIST)
                continue;
            QFile old(path);
            if (!old.copy(name))
                return Failure(old.errorString());
            m_keptAs = name;
            return {};
        }
        return Failure(qt_error_string(EEXIST));
    }

    // Puts the old content back at the name, or removes the new file if there was none.
    Result<void> restore() {
        const QByteArray path = QFile::encodeName(m_path);
        const int status = m_keptAs.isEmpty() ? ::unlink(path.constData())
                                              : ::rename(QFile::encodeName(m_keptAs).constData(),
                                                         path.constData());
        if (status != 0)
            return Failure(qt_error_string(errno));
        m_keptAs.clear();
        return {};
    }

    // Drops the second name: the replacement stays.
    void release() {
        if (!m_keptAs.isEmpty())
            ::unlink(QFile::encodeName(m_keptAs).constData());
        m_keptAs.clear();
    }

    QString keptAs() const { return m_keptAs; }

private:
    QString m_path;
    QString m_keptAs;
};

} // namespace

QString failureReason(const QIODevice &device) {
    const QString reason = device.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written in full");
    return reason;
}

Result<void> writeAll(QIODevice &device, const char *data, qint64 size) {
    for (qint64 written = 0; written < size;) {
        const qint64 count = device.write(data + written, size - written);
        if (count <= 0)
            return Failure(failureReason(device));
        written += count;
    }
    return {};
}

// The open output file as a seekable device that writes through the file's own steps.
class OutputFile::Device final : public QIODevice {
public:
    explicit Device(OutputFile &file) : m_file(file) {}

    bool isSequential() const override { return false; }

    bool seek(qint64 position) override {
        const Result<void> sought = m_file.seek(position);
        if (!sought) {
            setErrorString(sought.reason());
            return false;
        }
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override {
        const Result<void> written = m_file.writeBytes(data, size);
        if (!written) {
            setErrorString(written.reason());
            return -1;
        }
        return size;
    }

private:
    OutputFile &m_file;
};

bool isSameFile(const QString &first, const QString &second) {
    return fileIdentity(first) == fileIdentity(second);
}

bool anyOutputFileOpen() {
    return openOutputFiles.load() > 0;
}

bool anyOutputPutInPlace() {
    return outputPutInPlace.load();
}

OutputFile::OutputFile(const QString &fileName, Links links)
    : m_name(fileName), m_links(links), m_file(fileName) {}

OutputFile::~OutputFile() {
    discard();
}

QIODevice &OutputFile::device() {
    if (!m_device)
        m_device = std::make_unique<Device>(*this);
    return *m_device;
}

Result<void> OutputFile::open() {
    m_besideLink.clear();
    m_file.setFileName(m_name);
    if (m_links == Links::Replace && QFileInfo(m_name).isSymLink()) {
        m_besideLink = unusedNameBeside(m_name);
        m_file.setFileName(m_besideLink);
    } else if (Result<void> regular = refuseNonRegularFile(m_name); !regular) {
        return regular;
    }
    ++openOutputFiles;
    m_counted = true;
    // Unbuffered: a buffer inside the save file could fail to reach the disk at commit
    // unnoticed, and it loses the reason of a short write.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString reason = m_file.errorString();
        closed();
        return Failure(reason);
    }
    m_failure.clear();
    m_pending.reserve(kPendingBytes);
    device().open(QIODevice::WriteOnly);
    return {};
}

Result<void> OutputFile::write(const QByteArray &bytes) {
    return writeBytes(bytes.constData(), bytes.size());
}

Result<void> OutputFile::usable() const {
    if (!m_failure.isEmpty())
        return Failure(m_failure);
    if (!m_file.isOpen())
        return Failure(kNotOpen);
    return {};
}

Result<void> OutputFile::writeBytes(const char *data, qint64 size) {
    if (Result<void> open = usable(); !open)
        return open;
    if (m_pending.size() + size > kPendingBytes) {
        if (Result<void> pending = writePending(); !pending)
            return pending;
        if (size > kPendingBytes) {
            const Result<void> direct = writeAll(m_file, data, size);
            return direct ? direct : fail(direct.reason());
        }
    }
    m_pending.append(data, int(size));
    return {};
}

Result<void> OutputFile::writePending() {
    if (m_pending.isEmpty())
        return {};
    const Result<void> written = writeAll(m_file, m_pending.constData(), m_pending.size());
    // The buffer's capacity stays reserved.
    m_pending.resize(0);
    return written ? written : fail(written.reason());
}

Result<void> OutputFile::flushPending() {
    const Result<void> open = usable();
    return open ? writePending() : open;
}

Result<void> OutputFile::seek(qint64 position) {
    if (Result<void> flushed = flushPending(); !flushed)
        return flushed;
    if (!m_file.seek(position))
        return fail(failureReason(m_file));
    return {};
}

Result<void> OutputFile::prepare() {
    if (Result<void> flushed = flushPending(); !flushed)
        return flushed;
    const Result<void> synced = syncToDisk(m_file.handle());
    return synced ? synced : fail(synced.reason());
}

Result<void> OutputFile::putInPlace() {
    // Nothing is buffered in the save file, and the file is synced: what can fail now is the
    // rename, after which the save file removes its temporary file itself.
    if (m_file.commit()) {
        const QByteArray beside = QFile::encodeName(m_besideLink);
        if (!m_besideLink.isEmpty() &&
            ::rename(beside.constData(), QFile::encodeName(m_name).constData()) != 0) {
            m_failure = qt_error_string(errno);
            ::unlink(beside.constData());
            closed();
            return Failure(m_failure);
        }
        // Before the file stops counting as open, so that a signal never finds neither.
        outputPutInPlace = true;
        closed();
        return {};
    }
    m_failure = failureReason(m_file);
    closed();
    return Failure(m_failure);
}

QString OutputFile::replacedName() const {
    return m_besideLink.isEmpty() ? replacedPath(m_name) : m_name;
}

Result<void> OutputFile::commit() {
    const Result<void> prepared = prepare();
    return prepared ? putInPlace() : prepared;
}

void OutputFile::discard() {
    if (!m_file.isOpen())
        return;
    // Committing a cancelled save file removes its temporary file and keeps the old one.
    m_file.cancelWriting();
    m_file.commit();
    closed();
}

Failure OutputFile::fail(const QString &reason) {
    m_failure = reason;
    discard();
    return Failure(reason);
}

void OutputFile::closed() {
    m_pending.clear();
    if (m_device && m_device->isOpen())
        m_device->close();
    if (m_counted)
        --openOutputFiles;
    m_counted = false;
}

CommitFailure commitTogether(const std::vector<OutputFile *> &files) {
    const auto discardAll = [&files] {
        for (OutputFile *file : files)
            file->discard();
    };
    for (OutputFile *file : files) {
        const Result<void> prepared = file->prepare();
        if (!prepared) {
            discardAll();
            return {file->fileName(), prepared.reason()};
        }
    }
    // Every file but the last keeps its old content until the last is in place.
    std::vector<KeptContent> kept(files.empty() ? 0 : files.size() - 1);
    for (size_t i = 0; i < kept.size(); ++i) {
        const Result<void> keeping = kept[i].keep(files[i]->replacedName());
        if (!keeping) {
            for (size_t j = 0; j < i; ++j)
                kept[j].release();
            discardAll();
            return {files[i]->fileName(),
                    QStringLiteral("cannot keep its old content while replacing it: %1")
                        .arg(keeping.reason())};
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const Result<void> placed = files[i]->putInPlace();
        if (placed)
            continue;
        QString reason = placed.reason();
        discardAll();
        for (size_t j = 0; j < kept.size(); ++j) {
            const QString keptAs = kept[j].keptAs();
            const Result<void> restored = j < i ? kept[j].restore() : Result<void>();
            if (!restored)
                reason += QStringLiteral("; '%1' could not be put back (%2), its old content is "
                                         "in '%3'")
                              .arg(files[j]->fileName(), restored.reason(), keptAs);
            else
                kept[j].release();
        }
        return {files[i]->fileName(), reason};
    }
    for (KeptContent &content : kept)
        content.release();
    return {};
}
