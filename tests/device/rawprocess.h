#pragma once

// Runs a program with arguments given as raw bytes: a text in GBK or Shift-JIS reaches it
// unchanged, as it would from a device's memory (QProcess passes QStrings through the
// locale's encoding).

#include <QByteArray>
#include <QList>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

struct RawRun {
    int status = -1;
};

// stderrPath receives what the program writes to stderr.
inline RawRun runRaw(const QByteArray &program, const QList<QByteArray> &arguments,
                     const QByteArray &stderrPath) {
    std::vector<QByteArray> owned{program};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (QByteArray &argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    RawRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}
