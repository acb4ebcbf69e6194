#pragma once

#include "cli/clicommand.h"

#include <optional>

// `render`: draws a text from a font file exactly as a display would, into a PNG.
class RenderCommand final : public CliCommand {
public:
    // --scale takes a whole number in this range.
    static constexpr int kSmallestScale = 1;
    static constexpr int kLargestScale = 64;

    QString name() const override;
    QString summary() const override;
    QString usage() const override;
    QString description() const override;
    QList<QCommandLineOption> options() const override;
    QList<QPair<QString, QString>> arguments() const override;
    QString accept(const QCommandLineParser &parser, const QStringList &positional) override;
    int run(CommandStreams &streams) override;

private:
    QString sameFileRefusal() const;
    // The text to draw, or nothing after printing why it cannot be read.
    std::optional<QString> readText(QTextStream &err) const;

    QString m_path;
    QString m_outputPath;
    std::optional<QString> m_text;
    std::optional<QString> m_textFile;
    int m_scale = kSmallestScale;
};
