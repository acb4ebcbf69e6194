#include "cli/runcommandline.h"

#include "cli/guardedgeneration.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kUsageError = 2;

int print(QTextStream &stream, const QString &text, int status) {
    stream << text;
    stream.flush();
    return status;
}

} // namespace

std::optional<int> answerWithoutRunning(const Invocation &invocation, QTextStream &out,
                                        QTextStream &err) {
    if (!invocation.ok()) {
        return print(err, QStringLiteral("orvik-font-cli: %1\n").arg(invocation.usageError),
                     kUsageError);
    }
    switch (invocation.action) {
    case Invocation::Action::ProgramHelp:
        return print(out, programHelp(), kSuccess);
    case Invocation::Action::CommandHelp:
        return print(out, commandHelp(*invocation.command), kSuccess);
    case Invocation::Action::Version:
        return print(out, QStringLiteral("orvik-font-cli " ORVIK_VERSION "\n"), kSuccess);
    case Invocation::Action::Run:
        break;
    }
    return std::nullopt;
}

int runInvocation(const Invocation &invocation, CommandStreams &streams) {
    // Reading a font file back holds it whole, and render its image: memory that runs out is
    // one line and exit status 1, with any output discarded, as for generate.
    const int status =
        runCatchingOutOfMemory([&] { return invocation.command->run(streams); }, streams.err);
    streams.out.flush();
    streams.err.flush();
    return status;
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal) {
    const Invocation invocation = parseInvocation(arguments);
    if (const std::optional<int> status = answerWithoutRunning(invocation, out, err))
        return *status;
    CommandStreams streams{out, err, errIsTerminal};
    return runInvocation(invocation, streams);
}
