#include "cli/qtmessages.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Collected {
    QMutex lock;
    QtMessageHandler previous = nullptr;
    int count = 0;
    QString first;
};

Collected collected;

// Said on machines without a runtime directory (CI containers); nothing to do with the file.
bool isNoise(const QString &message) {
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg) {
        if (collected.previous)
            collected.previous(type, context, message);
        return;
    }
    if ((type != QtWarningMsg && type != QtCriticalMsg) || isNoise(message))
        return;
    const QMutexLocker locker(&collected.lock);
    if (collected.count++ == 0)
        collected.first = message.simplified();
}

} // namespace

QtMessageCollector::QtMessageCollector() {
    const QMutexLocker locker(&collected.lock);
    collected.count = 0;
    collected.first.clear();
    collected.previous = qInstallMessageHandler(collect);
}

QtMessageCollector::~QtMessageCollector() {
    qInstallMessageHandler(collected.previous);
}

QString QtMessageCollector::summary() const {
    const QMutexLocker locker(&collected.lock);
    if (collected.count == 0)
        return QString();
    return QStringLiteral("the font library reported %1 problem(s) while drawing; some glyphs "
                          "may be blank or damaged (first: %2)")
        .arg(collected.count)
        .arg(collected.first);
}
