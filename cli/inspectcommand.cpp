#include "cli/inspectcommand.h"

#include "cli/exitstatus.h"
#include "cli/fontinput.h"
#include "cli/inspectreport.h"
#include "cli/positionalfile.h"

#include <QJsonDocument>

namespace {

const QString kJson = QStringLiteral("json");

} // namespace

QString InspectCommand::name() const {
    return QStringLiteral("inspect");
}

QString InspectCommand::summary() const {
    return QStringLiteral("Check a font file and describe its header and entries.");
}

QString InspectCommand::usage() const {
    return QStringLiteral("FILE [--json]");
}

QString InspectCommand::description() const {
    return QStringLiteral("Checks a font file: its header in words, the number of entries of "
                          "each kind, and one line on stderr for each problem (exit status 1). "
                          "With --json the same is one JSON object on stdout, the problems "
                          "included, and stderr is left for a file that cannot be read.");
}

QList<QCommandLineOption> InspectCommand::options() const {
    return {{kJson, QStringLiteral("Print one JSON object instead of lines.")}};
}

QList<QPair<QString, QString>> InspectCommand::arguments() const {
    return {{QStringLiteral("FILE"), QStringLiteral("The font file to check.")}};
}

QString InspectCommand::accept(const QCommandLineParser &parser, const QStringList &positional) {
    m_json = parser.isSet(kJson);
    return takeFontFileArgument(positional, m_path);
}

int InspectCommand::run(CommandStreams &streams) {
    const FontInput input = readFontInput(m_path);
    if (!input.font)
        return failWith(streams.err, input.error);
    const FontReader &font = *input.font;
    if (m_json) {
        streams.out << QJsonDocument(inspectJson(m_path, font)).toJson(QJsonDocument::Indented);
    } else {
        streams.out << inspectText(m_path, font);
        streams.out.flush();
        printProblems(streams.err, font);
    }
    return font.isValid() ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
