#pragma once

#include "cli/clicommand.h"

// `inspect`: checks a font file and describes it: the header in words, the entries of each
// kind, and one line per problem.
class InspectCommand final : public CliCommand {
public:
    QString name() const override;
    QString summary() const override;
    QString usage() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QList<QPair<QString, QString>> arguments() const override;
    QString accept(const QCommandLineParser &parser, const QStringList &positional) override;
    int run(CommandStreams &streams) override;

private:
    QString m_path;
    bool m_json = false;
};
