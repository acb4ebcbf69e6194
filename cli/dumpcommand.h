#pragma once

#include "cli/clicommand.h"

// `dump`: one code's index entry and, for a glyph, its cell as the stored levels.
class DumpCommand final : public CliCommand {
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
    qint64 m_code = 0;
};
