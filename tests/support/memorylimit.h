#pragma once

#include <QFile>
#include <QRegularExpression>
#include <sys/resource.h>

// While alive, this process can map at most `headroom` bytes more than it maps now: a larger
// allocation fails as when memory runs out (new throws std::bad_alloc), even with overcommit.
class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t headroom) {
        getrlimit(RLIMIT_AS, &saved);
        rlimit limit = saved;
        limit.rlim_cur = mappedBytes() + headroom;
        setrlimit(RLIMIT_AS, &limit);
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &saved); }
    MemoryLimit(const MemoryLimit &) = delete;
    MemoryLimit &operator=(const MemoryLimit &) = delete;

private:
    // VmSize of /proc/self/status, in bytes.
    static rlim_t mappedBytes() {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        const QRegularExpression pattern(QStringLiteral("VmSize:\\s*(\\d+) kB"));
        const QString text = QString::fromLatin1(status.readAll());
        return rlim_t(pattern.match(text).captured(1).toULongLong()) * 1024;
    }

    rlimit saved{};
};
