#pragma once

// Runs the command line in this process, as the executable would, and keeps what it said.

#include "cli/commandline.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// The arguments come without the program name, which is added here because the command line
// expects it first.
inline CliRun runCli(const QStringList &arguments, bool errIsTerminal = false) {
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = runCommandLine(QStringList{QStringLiteral("orvik-font-cli")} + arguments, out, err,
                                errIsTerminal);
    // QTextStream buffers, so without the flush the strings could lack the last output.
    out.flush();
    err.flush();
    return run;
}

// generate's summary line, with its line feed: the first line of what it prints; the faces
// that drew the glyphs follow it, a line each.
inline QString summaryLineOf(const QString &out) {
    return out.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n');
}

// A missing file and an empty one both give an empty array.
inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, and reports a short write as failure.
inline bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The built executable, run as a user runs it.
struct ProcessRun {
    int status = -1;
    QString out;
    QString err;
};

// The environment of a machine without a display.
inline QProcessEnvironment headlessEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

inline ProcessRun runProcess(const QString &program, const QStringList &arguments,
                             const QProcessEnvironment &environment,
                             const QString &workingDirectory = QString()) {
    ProcessRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    // A program that cannot start, crashes or runs past 60 seconds leaves the status at -1 and
    // both texts empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A command line run by a shell in folder, with the built programs first on the PATH.
inline ProcessRun runShell(const QString &commandLine, const QString &folder,
                           QProcessEnvironment environment = headlessEnvironment()) {
    environment.insert(QStringLiteral("PATH"), QStringLiteral(ORVIK_BUILD_DIR ":") +
                                                   environment.value(QStringLiteral("PATH")));
    return runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine}, environment,
                      folder);
}

inline ProcessRun runExecutable(const QStringList &arguments,
                                const QProcessEnvironment &environment = headlessEnvironment()) {
    return runProcess(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"), arguments, environment);
}

// One run in this process and one of the executable; mismatch says how they differ.
struct CheckedRun : CliRun {
    QString mismatch;
};

inline CheckedRun runBoth(const QStringList &arguments) {
    CheckedRun run;
    // Assigns just the inherited part, leaving mismatch empty, which means that both runs agree.
    static_cast<CliRun &>(run) = runCli(arguments);
    const ProcessRun process = runExecutable(arguments);
    if (process.status != run.status || process.out != run.out || process.err != run.err)
        run.mismatch = QStringLiteral("the executable said (%1) %2%3")
                           .arg(process.status)
                           .arg(process.out, process.err);
    return run;
}
