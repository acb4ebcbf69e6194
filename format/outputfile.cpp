#include "format/outputfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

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

} // namespace

bool isSameFile(const QString &first, const QString &second) {
    return fileIdentity(first) == fileIdentity(second);
}

OutputFile::OutputFile(const QString &fileName) : m_file(fileName) {}

OutputFile::~OutputFile() {
    discard();
}

QString OutputFile::open() {
    const QString refusal = refuseNonRegularFile(m_file.fileName());
    if (!refusal.isEmpty())
        return refusal;
    if (!m_file.open(QIODevice::WriteOnly))
        return m_file.errorString();
    return QString();
}

QString OutputFile::write(const QByteArray &bytes) {
    if (!m_file.isOpen())
        return QStringLiteral("The file is not open");
    // A short write (the disk filled up, a file size limit) is not an error yet; the next
    // write says why.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = m_file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return failAndDiscard();
        written += count;
    }
    return QString();
}

QString OutputFile::commit() {
    if (!m_file.isOpen())
        return QStringLiteral("The file is not open");
    // A failed commit removes the temporary file itself.
    if (!m_file.commit())
        return m_file.errorString();
    return QString();
}

void OutputFile::discard() {
    if (!m_file.isOpen())
        return;
    // Committing a cancelled save file removes its temporary file and keeps the old one.
    m_file.cancelWriting();
    m_file.commit();
}

QString OutputFile::failAndDiscard() {
    const QString reason = m_file.error() == QFileDevice::NoError
                               ? QStringLiteral("The file could not be written in full")
                               : m_file.errorString();
    discard();
    return reason;
}
