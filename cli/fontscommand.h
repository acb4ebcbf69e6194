#pragma once

#include "cli/clicommand.h"
#include "cli/generateoptions.h"

// `fonts`: the installed families with their style names and what the default family is
// drawn with; given a repertoire, how many of its characters each family's own face covers,
// best first, so that a face can be chosen before generating.
class FontsCommand final : public CliCommand {
public:
    QString name() const override;
    QString summary() const override;
    QString usage() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QString accept(const QCommandLineParser &parser, const QStringList &positional) override;
    int run(CommandStreams &streams) override;

private:
    // Only the repertoire's fields are used: encodingName, text, textFile.
    CliOptions m_options;
    bool m_encodingGiven = false;
};
