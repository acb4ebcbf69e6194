#include "cli/runcommandline.h"

#include "cli/commandline.h"
#include "cli/generaterun.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kUsageError = 2;

} // namespace

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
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
    const int status = runGenerate(parsed.options, err, errIsTerminal && !parsed.options.quiet);
    err.flush();
    return status;
}
