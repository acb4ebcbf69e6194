#pragma once

// Runs the command line in this process, as the executable would, and keeps what it said.

#include "cli/runcommandline.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList &arguments, bool errIsTerminal = false) {
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = runCommandLine(QStringList{QStringLiteral("orvik-font-cli")} + arguments, out, err,
                                errIsTerminal);
    out.flush();
    err.flush();
    return run;
}

inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
