#pragma once

#include "cli/clicommand.h"
#include "cli/generateoptions.h"

// `generate`: writes a font file, byte for byte as the window's "Gerar Fonte" writes it.
class GenerateCommand final : public CliCommand {
public:
    QString name() const override;
    QString summary() const override;
    QString usage() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QString accept(const QCommandLineParser &parser, const QStringList &positional) override;
    int run(CommandStreams &streams) override;

    // The values accept() took.
    const CliOptions &values() const { return m_options; }

private:
    CliOptions m_options;
};
