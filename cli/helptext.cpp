#include "cli/helptext.h"

#include <QStringList>

namespace {

constexpr int kLineWidth = 79;
constexpr int kIndent = 2;
constexpr int kGap = 2;

QString optionColumn(const QCommandLineOption &option) {
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString column = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        column += QStringLiteral(" <%1>").arg(option.valueName());
    return column;
}

// Greedy word wrap; continuation lines are indented to the description column.
QString wrapped(const QString &text, int column) {
    const int width = qMax(20, kLineWidth - column);
    QString result;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            result += line + QLatin1Char('\n') + QString(column, QLatin1Char(' '));
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return result + line + QLatin1Char('\n');
}

QString section(const QString &title, const QList<QPair<QString, QString>> &rows, int nameWidth) {
    QString text = title + QStringLiteral(":\n");
    for (const auto &row : rows) {
        text += QString(kIndent, QLatin1Char(' ')) + row.first.leftJustified(nameWidth + kGap) +
                wrapped(row.second, kIndent + nameWidth + kGap);
    }
    return text;
}

} // namespace

QString formatHelp(const HelpText &help) {
    QList<QPair<QString, QString>> options;
    for (const QCommandLineOption &option : help.options)
        options.append({optionColumn(option), option.description()});
    int nameWidth = 0;
    for (const auto &row : options)
        nameWidth = qMax(nameWidth, row.first.size());
    for (const auto &extra : help.sections) {
        for (const auto &row : extra.second)
            nameWidth = qMax(nameWidth, row.first.size());
    }
    QString text =
        help.usage + QLatin1Char('\n') + wrapped(help.description, 0) + QLatin1Char('\n');
    text += section(QStringLiteral("Options"), options, nameWidth);
    for (const auto &extra : help.sections)
        text += QLatin1Char('\n') + section(extra.first, extra.second, nameWidth);
    return text;
}
