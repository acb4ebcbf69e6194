#include "cli/dumpcommand.h"

#include "cli/exitstatus.h"
#include "cli/fontinput.h"
#include "cli/fontwords.h"
#include "cli/positionalfile.h"

#include <QImage>
#include <QRegularExpression>

namespace {

const QString kCode = QStringLiteral("code");

// Decimal, or hexadecimal after 0x; nothing else (no sign, no octal, no spaces). The digits
// are bounded so that the value fits; any code above 0xFFFF is outside every table anyway.
bool parseCode(const QString &text, qint64 &code) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:0[xX]([0-9A-Fa-f]{1,8})|([0-9]{1,10}))$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const bool hex = match.capturedLength(1) > 0;
    code = (hex ? match.captured(1) : match.captured(2)).toLongLong(nullptr, hex ? 16 : 10);
    return true;
}

QString entryLine(int code, const IndexEntry &entry) {
    return QStringLiteral("code %1: advance %2, kind %3 (%4), offset %5\n")
        .arg(hexCode(code))
        .arg(entry.advance)
        .arg(entry.kind)
        .arg(entryKindName(entry.kind))
        .arg(hexCode(entry.offset, 7));
}

// One line a row, one hexadecimal digit a pixel.
QString cellLines(const QImage &levels) {
    QString text;
    for (int y = 0; y < levels.height(); ++y) {
        const uchar *row = levels.constScanLine(y);
        for (int x = 0; x < levels.width(); ++x)
            text += QString::number(row[x], 16).toUpper();
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString DumpCommand::name() const {
    return QStringLiteral("dump");
}

QString DumpCommand::summary() const {
    return QStringLiteral("Show one code's index entry and its glyph's levels.");
}

QString DumpCommand::usage() const {
    return QStringLiteral("FILE --code CODE");
}

QString DumpCommand::description() const {
    return QStringLiteral("Shows the index entry of one code (advance, kind and offset) and, "
                          "for a glyph, its cell as one line a row of one hexadecimal digit a "
                          "pixel, the stored level 0 to F. A damaged file is shown as far as "
                          "it can be read, with one line on stderr for each problem (exit "
                          "status 1).");
}

QList<QCommandLineOption> DumpCommand::options() const {
    return {{kCode, QStringLiteral("The code: decimal, or hexadecimal after 0x (such as 0xD6D0)."),
             QStringLiteral("CODE")}};
}

QList<QPair<QString, QString>> DumpCommand::arguments() const {
    return {{QStringLiteral("FILE"), QStringLiteral("The font file to read.")}};
}

QString DumpCommand::accept(const QCommandLineParser &parser, const QStringList &positional) {
    const QString error = takeFontFileArgument(positional, m_path);
    if (!error.isEmpty())
        return error;
    if (!parser.isSet(kCode))
        return QStringLiteral("no code given (use --code CODE)");
    const QString code = parser.value(kCode);
    if (!parseCode(code, m_code))
        return QStringLiteral("invalid code '%1': expected a decimal number or 0x and "
                              "hexadecimal digits")
            .arg(code);
    return QString();
}

int DumpCommand::run(CommandStreams &streams) {
    const FontInput input = readFontInput(m_path);
    if (!input.font)
        return failWith(streams.err, input.error);
    const FontReader &font = *input.font;
    if (m_code >= font.entryCount()) {
        printProblems(streams.err, font);
        if (font.entryCount() == 0)
            return ExitStatus::kFailure; // the problems say why there is no table
        return failWith(streams.err,
                        QStringLiteral("code %1 is not in the file's table (codes 0x0000 to %2)")
                            .arg(hexCode(m_code), hexCode(font.entryCount() - 1)));
    }
    const int code = int(m_code);
    streams.out << entryLine(code, font.entry(code));
    const QImage levels = font.glyphLevels(code);
    if (!levels.isNull())
        streams.out << cellLines(levels);
    streams.out.flush();
    printProblems(streams.err, font);
    return font.isValid() ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
