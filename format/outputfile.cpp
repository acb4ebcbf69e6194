#include "format/outputfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace {

// What is written is handed to the file this much at a time: a font streamed a small glyph
// at a time then costs a system call per quarter megabyte, not per glyph.
constexpr int kPendingBytes = 256 * 1024;

const QString kNotOpen = QStringLiteral("The file is not open");

// A save file would replace a device or a FIFO by a regular file; refuse instead. Symbolic
// links are followed, as writing follows them.
QString refuseNonRegularFile(const QString &fileName) {
    const QFileInfo info(fileName);
    if (!info.exists() || info.isFile())
        return QString();
    if (info.isDir())
        return QStringLiteral("Is a directory");
    return QStringLiteral("Not a regular file (a device, FIFO or socket)");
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

// A file system may report that it could not store the data only when asked to sync it;
// one that cannot sync at all says so, and that is no failure.
QString syncToDisk(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == EROFS || errno == ENOTSUP)
            return QString();
        return qt_error_string(errno);
    }
    return QString();
}

} // namespace

QString failureReason(const QIODevice &device) {
    const QString reason = device.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written in full");
    return reason;
}

QString writeAll(QIODevice &device, const char *data, qint64 size) {
    for (qint64 written = 0; written < size;) {
        const qint64 count = device.write(data + written, size - written);
        if (count <= 0)
            return failureReason(device);
        written += count;
    }
    return QString();
}

// The open output file as a seekable device that writes through the file's own steps.
class OutputFile::Device final : public QIODevice {
public:
    explicit Device(OutputFile &file) : m_file(file) {}

    bool isSequential() const override { return false; }

    bool seek(qint64 position) override {
        const QString reason = m_file.seek(position);
        if (!reason.isEmpty()) {
            setErrorString(reason);
            return false;
        }
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override {
        const QString reason = m_file.writeBytes(data, size);
        if (!reason.isEmpty()) {
            setErrorString(reason);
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

OutputFile::OutputFile(const QString &fileName) : m_file(fileName) {}

OutputFile::~OutputFile() {
    discard();
}

QIODevice &OutputFile::device() {
    if (!m_device)
        m_device = std::make_unique<Device>(*this);
    return *m_device;
}

QString OutputFile::open() {
    const QString refusal = refuseNonRegularFile(m_file.fileName());
    if (!refusal.isEmpty())
        return refusal;
    // Unbuffered: a buffer inside the save file could fail to reach the disk at commit
    // unnoticed, and it loses the reason of a short write.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString reason = m_file.errorString();
        closed();
        return reason;
    }
    m_failure.clear();
    m_pending.reserve(kPendingBytes);
    device().open(QIODevice::WriteOnly);
    return QString();
}

QString OutputFile::write(const QByteArray &bytes) {
    return writeBytes(bytes.constData(), bytes.size());
}

QString OutputFile::writeBytes(const char *data, qint64 size) {
    if (!m_failure.isEmpty())
        return m_failure;
    if (!m_file.isOpen())
        return kNotOpen;
    if (m_pending.size() + size > kPendingBytes) {
        const QString reason = writePending();
        if (!reason.isEmpty())
            return reason;
        if (size > kPendingBytes) {
            const QString direct = writeAll(m_file, data, size);
            return direct.isEmpty() ? QString() : fail(direct);
        }
    }
    m_pending.append(data, int(size));
    return QString();
}

QString OutputFile::writePending() {
    if (m_pending.isEmpty())
        return QString();
    const QString reason = writeAll(m_file, m_pending.constData(), m_pending.size());
    // The buffer's capacity stays reserved.
    m_pending.resize(0);
    return reason.isEmpty() ? QString() : fail(reason);
}

QString OutputFile::seek(qint64 position) {
    if (!m_failure.isEmpty())
        return m_failure;
    if (!m_file.isOpen())
        return kNotOpen;
    const QString reason = writePending();
    if (!reason.isEmpty())
        return reason;
    return m_file.seek(position) ? QString() : fail(failureReason(m_file));
}

QString OutputFile::prepare() {
    if (!m_failure.isEmpty())
        return m_failure;
    if (!m_file.isOpen())
        return kNotOpen;
    const QString reason = writePending();
    if (!reason.isEmpty())
        return reason;
    const QString syncFailure = syncToDisk(m_file.handle());
    return syncFailure.isEmpty() ? QString() : fail(syncFailure);
}

QString OutputFile::putInPlace() {
    // Nothing is buffered in the save file, and the file is synced: what can fail now is the
    // rename, after which the save file removes its temporary file itself.
    if (m_file.commit()) {
        closed();
        return QString();
    }
    m_failure = failureReason(m_file);
    closed();
    return m_failure;
}

QString OutputFile::commit() {
    const QString reason = prepare();
    return reason.isEmpty() ? putInPlace() : reason;
}

void OutputFile::discard() {
    if (!m_file.isOpen())
        return;
    // Committing a cancelled save file removes its temporary file and keeps the old one.
    m_file.cancelWriting();
    m_file.commit();
    closed();
}

QString OutputFile::fail(const QString &reason) {
    m_failure = reason;
    discard();
    return reason;
}

void OutputFile::closed() {
    m_pending.clear();
    if (m_device && m_device->isOpen())
        m_device->close();
}
