#pragma once

#include <QByteArray>
#include <QHash>
#include <future>
#include <mutex>

// The SHA-256 of a file's bytes in lower-case hex; empty when it cannot be read.
QByteArray fileSha256(const QByteArray &path);

// Files' SHA-256s, each computed once, on a thread of its own from the moment it is first
// asked for: a generation's font files are read while it draws (tens of megabytes for CJK
// faces), not after. Any thread may use it.
class FileDigests {
public:
    void start(const QByteArray &path);
    // Waits for the file's digest; starts it first if need be.
    QByteArray sha256(const QByteArray &path);

private:
    std::shared_future<QByteArray> digestOf(const QByteArray &path);

    std::mutex m_lock;
    QHash<QByteArray, std::shared_future<QByteArray>> m_digests;
};
