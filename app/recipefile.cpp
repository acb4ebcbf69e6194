/*
 * Turns the words of a command line into one TOML table, and a file name into a name that table
 * can carry unquoted.
 */
#include "app/recipefile.h"

#include "cli/options/tomltext.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The options whose values are numbers in the recipe; every other value stays a string, so a
// text of digits keeps its leading zeros.
const QStringList kNumbers{QStringLiteral("size"), QStringLiteral("shift-up"),
                           QStringLiteral("bpp")};

} // namespace

QString recipeFontName(const QString &recipeFileName) {
    QString name = QFileInfo(recipeFileName).completeBaseName();
    // "My font.v2.toml" loses its last suffix, then its space and its dot: "My_font_v2".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("font") : name;
}

QByteArray recipeText(const QStringList &arguments, const QString &fontName) {
    QString text = QStringLiteral("# Made by the window's \"Salvar receita...\"; orvik-font-cli "
                                  "build makes the file.\n[font.%1]\n")
                       .arg(fontName);
    // Skips the program and "generate"; from here each option stands just before its value.
    const int start = arguments.indexOf(QStringLiteral("generate")) + 1;
    // The words are taken in pairs, so an option without a value would shift those after it.
    for (int i = start; i + 1 < arguments.size(); i += 2) {
        const QString option = arguments.at(i);
        const QString value = arguments.at(i + 1);
        // Drops the two dashes: "--shift-up" gives "shift-up", the form kNumbers lists.
        const QString key =
            option == QLatin1String("-o") ? QStringLiteral("output") : option.mid(2);
        text += QStringLiteral("%1 = %2\n")
                    .arg(key, kNumbers.contains(key) ? value : tomlString(value));
    }
    return text.toUtf8();
}
