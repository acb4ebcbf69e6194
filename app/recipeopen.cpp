/*
 * Brings one font of a recipe file into the window's controls. The path runs from the file dialog
 * through reading the recipe and picking a font to resolving its face and its characters. The
 * controls are touched only once all of these have succeeded, so a cancelled dialog or an unusable
 * recipe leaves them as they were. What the controls cannot take, such as the face itself and the
 * keys without a control, goes back to the caller.
 */
#include "app/recipeopen.h"

#include "app/lastfolder.h"
#include "app/ui_mainwindow.h"
#include "cli/options/generateoptions.h"
#include "cli/options/recipe.h"
#include "dialogs/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The options with their files named from the recipe's folder, as build reads them there.
GenerateOptions inFolder(GenerateOptions options, const QDir &folder) {
    // A relative name is joined to the folder, and an absolute one stays as it is: "a.ttf" in /r
    // gives /r/a.ttf.
    const auto path = [&folder](const QString &name) { return folder.absoluteFilePath(name); };
    if (options.fontFile)
        options.fontFile = path(*options.fontFile);
    if (options.textFile)
        options.textFile = path(*options.textFile);
    for (QString &file : options.fallbackFontFiles)
        file = path(file);
    for (QString &file : options.stringsFrom)
        file = path(file);
    return options;
}

// The keys of a recipe's font that no control of the window holds.
QStringList keysWithoutControls(const GenerateOptions &options) {
    QStringList keys;
    if (options.noHostFonts)
        keys << QStringLiteral("no-host-fonts");
    if (options.fitTo)
        keys << QStringLiteral("fit-to");
    // 96 is taken as the plain case; another value is reported, since the window cannot show it.
    if (options.dotsPerInch != 96)
        keys << QStringLiteral("dpi");
    if (options.strict)
        keys << QStringLiteral("strict");
    if (options.reportPath)
        keys << QStringLiteral("report");
    return keys;
}

// Which of the recipe's fonts the controls show: the one font, or the one the user picks; -1
// when the user picked none.
int chosenFont(QWidget *window, const QString &fileName, const QList<RecipeFont> &fonts) {
    if (fonts.size() <= 1)
        return 0;
    QStringList names;
    for (const RecipeFont &font : fonts)
        names << font.name;
    // The names were added in the order of fonts, so the number of the button picked is also the
    // font's position.
    return showNoticeWithActions(
        window, QCoreApplication::translate("MainWindow", "Qual fonte da receita?"),
        QCoreApplication::translate("MainWindow", "%1 tem %2 fontes; os controles mostram uma.")
            .arg(QFileInfo(fileName).fileName())
            .arg(fonts.size()),
        names);
}

// Each setter can signal a change, and the window's slots then redraw with some controls still at
// their old values. The face is not set here: the caller gets it in OpenedRecipeFont.
void setControls(Ui_MainWindow &ui, const GenerateOptions &options, const Repertoire &repertoire) {
    ui.codeType->setCurrentText(options.encodingName);
    ui.xWidth->setValue(options.cellWidth);
    ui.yWidth->setValue(options.cellHeight);
    ui.fontSize->setValue(options.pointSize);
    ui.shiftUpBox->setValue(options.shiftUp);
    // The item is found by its depth, not its position: 4 bits per pixel is the third item, index
    // 2.
    ui.PointType->setCurrentIndex(ui.PointType->findData(options.bitsPerPixel));
    ui.userDefinedBox->setChecked(repertoire.custom);
    ui.userDefinedText->setPlainText(repertoire.customText);
    ui.sparseIndexBox->setChecked(options.index == FontFormat::IndexForm::Sparse);
}

void noticeNotOpened(QWidget *window, const QString &reason) {
    showNotice(window, QCoreApplication::translate("MainWindow", "Receita nao aberta"), reason);
}

} // namespace

std::optional<OpenedRecipeFont> openRecipeFont(QWidget *window, Ui_MainWindow &ui,
                                               LastFolder &lastFolder) {
    const QString fileName = Dialogs::current().getOpenFileName(
        window, QString(), lastFolder.folder(), QStringLiteral("*.toml"));
    if (fileName.isEmpty())
        return std::nullopt;
    lastFolder.remember(fileName);
    const Result<Recipe> reading = readRecipe(fileName);
    if (!reading) {
        noticeNotOpened(window, reading.reason());
        return std::nullopt;
    }
    const int chosen = chosenFont(window, fileName, reading->fonts);
    if (chosen < 0)
        return std::nullopt;
    const RecipeFont &recipeFont = reading->fonts.at(chosen);
    const GenerateOptions options = inFolder(recipeFont.options, QDir(reading->folder));
    const Result<ChosenFont> font = chooseFont(options);
    // A failed font passes its reason on as the repertoire's failure, so the one check below
    // covers both steps.
    const Result<Repertoire> repertoire = font ? chooseRepertoire(options) : font.failure();
    if (!repertoire) {
        noticeNotOpened(window, repertoire.reason());
        return std::nullopt;
    }
    setControls(ui, options, repertoire.value());
    // The repertoire succeeded, which it can only do after the font did, so font holds a value
    // here.
    return OpenedRecipeFont{recipeFont.name, font->font, options.fit, keysWithoutControls(options)};
}

void noticeKeysWithoutControls(QWidget *window, const QStringList &keys) {
    if (keys.isEmpty())
        return;
    showNotice(window, QCoreApplication::translate("MainWindow", "Receita aberta em parte"),
               QCoreApplication::translate("MainWindow", "Nenhum controle da janela tem: %1.")
                   .arg(keys.join(QStringLiteral(", "))));
}
