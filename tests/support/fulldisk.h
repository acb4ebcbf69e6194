#pragma once

#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <sys/mount.h>

// A folder whose file system is full once fill() is called: any later write fails as it fails
// on a full disk, for this process and the processes it starts. As root it is a small tmpfs of
// its own, mounted for the test (writes fail with "No space left on device"); where the test
// may not mount one, the process's file size limit makes writes fail alike ("File too large").
class FullDisk {
public:
    FullDisk() {
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs",
                            MS_NOSUID | MS_NODEV, "size=64k,mode=0700") == 0;
    }
    ~FullDisk() {
        m_limit.reset();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    QString path() const { return m_folder.path(); }
    // Whether it is a file system of its own; else fill() limits every file this process writes.
    bool isFileSystem() const { return m_mounted; }

    // Takes what is left: on the tmpfs a file of every free page, elsewhere the limit.
    void fill() {
        if (!m_mounted) {
            m_limit = std::make_unique<FileSizeLimit>(0);
            return;
        }
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            qFatal("cannot fill the test's file system");
        const QByteArray page(4096, 'f');
        while (filler.write(page) > 0) {
        }
    }

    // What a write says once the disk is full.
    QString reason() const {
        return m_mounted ? QStringLiteral("No space left on device")
                         : QStringLiteral("File too large");
    }

    // The folder's entries but the filler, hidden ones included.
    QStringList entries() const {
        QStringList names =
            QDir(m_folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    std::unique_ptr<FileSizeLimit> m_limit;
};
