#pragma once

#include <QByteArray>
#include <QHash>
#include <future>
#include <mutex>

// The SHA-256 of a file's bytes in lower-case hex; empty when it cannot be read.
QByteArray fileSha256(const QByteArray &path);

// Files' SHA-256s, each computed once, on a thread of its own from the moment it is first
// asked for: a generation's font files are read while it draws (tens of megabytes for CJK
// faces), not after, and a process that generates again (the window, a recipe of several
// files) reads them once. A file whose size or modification time changed is read again. Any
// thread may use it.
class FileDigests {
public:
    // The process's.
    static FileDigests &shared();

    void start(const QByteArray &path);
    // Waits for the file's digest; starts it first if need be.
    QByteArray sha256(const QByteArray &path);

private:
    std::shared_future<QByteArray> digestOf(const QByteArray &path);

    std::mutex m_lock;
    QHash<QByteArray, std::shared_future<QByteArray>> m_digests;
};
