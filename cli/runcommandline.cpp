#include "cli/runcommandline.h"

#include "cli/commandline.h"
#include "cli/guardedgeneration.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kUsageError = 2;

} // namespace

std::optional<int> answerWithoutGenerating(const ParsedCommandLine &parsed, QTextStream &out,
                                           QTextStream &err) {
    if (!parsed.ok()) {
        err << "orvik-font-cli: " << parsed.usageError << '\n';
        err.flush();
        return kUsageError;
    }
    switch (parsed.options.action) {
    case CliOptions::Action::Help:
        out << commandLineHelp();
        out.flush();
        return kSuccess;
    case CliOptions::Action::Version:
        out << "orvik-font-cli " << ORVIK_VERSION << '\n';
        out.flush();
        return kSuccess;
    case CliOptions::Action::Generate:
        break;
    }
    return std::nullopt;
}

int runGeneration(const CliOptions &options, QTextStream &err, bool errIsTerminal) {
    const int status = runGuardedGeneration(options, err, errIsTerminal && !options.quiet);
    err.flush();
    return status;
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (const std::optional<int> status = answerWithoutGenerating(parsed, out, err))
        return *status;
    return runGeneration(parsed.options, err, errIsTerminal);
}
