#include "app/mainwindow.h"

#include "app/ui_mainwindow.h"
#include "cli/build/recipe.h"
#include "cli/generate/generateoptions.h"
#include "dialogs/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The options with their files named from the recipe's folder, as build reads them there.
GenerateOptions inFolder(GenerateOptions options, const QDir &folder) {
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
    if (options.dotsPerInch != 96)
        keys << QStringLiteral("dpi");
    if (options.strict)
        keys << QStringLiteral("strict");
    if (options.reportPath)
        keys << QStringLiteral("report");
    return keys;
}

} // namespace

// "Abrir receita…": the controls set from one font of a recipe (which one is asked when it has
// several), as build would draw it; what no control holds is named in a notice.
void MainWindow::on_openRecipe_triggered() {
    const QString fileName = Dialogs::current().getOpenFileName(
        this, QString(), lastFolder.folder(), QStringLiteral("*.toml"));
    if (fileName.isEmpty())
        return;
    lastFolder.remember(fileName);
    const RecipeReading reading = readRecipe(fileName);
    if (!reading.error.isEmpty()) {
        showNotice(this, tr("Receita nao aberta"), reading.error);
        return;
    }
    const QList<RecipeFont> &fonts = reading.recipe.fonts;
    int chosen = 0;
    if (fonts.size() > 1) {
        QStringList names;
        for (const RecipeFont &font : fonts)
            names << font.name;
        chosen = showNoticeWithActions(this, tr("Qual fonte da receita?"),
                                       tr("%1 tem %2 fontes; os controles mostram uma.")
                                           .arg(QFileInfo(fileName).fileName())
                                           .arg(fonts.size()),
                                       names);
        if (chosen < 0)
            return;
    }
    applyRecipeFont(fonts.at(chosen), QDir(reading.recipe.folder));
}

void MainWindow::applyRecipeFont(const RecipeFont &recipeFont, const QDir &folder) {
    const GenerateOptions options = inFolder(recipeFont.options, folder);
    const FontChoice font = chooseFont(options);
    const RepertoireChoice repertoire =
        font.error.isEmpty() ? chooseRepertoire(options) : RepertoireChoice();
    const QString error = font.error.isEmpty() ? repertoire.error : font.error;
    if (!error.isEmpty()) {
        showNotice(this, tr("Receita nao aberta"), error);
        return;
    }
    ui->codeType->setCurrentText(options.encodingName);
    ui->xWidth->setValue(options.cellWidth);
    ui->yWidth->setValue(options.cellHeight);
    ui->fontSize->setValue(options.pointSize);
    ui->shiftUp->setValue(options.shiftUp);
    ui->PointType->setCurrentIndex(ui->PointType->findData(options.bitsPerPixel));
    ui->userDefinedBox->setChecked(repertoire.repertoire.custom);
    ui->userDefinedText->setPlainText(repertoire.repertoire.customText);
    ui->sparseIndex->setChecked(options.index == FontFormat::IndexForm::Sparse);
    settings.glyphFont = font.font;
    settingsChanged();
    refreshPreview();
    if (options.fit)
        on_fitFont_clicked();
    const QStringList ignored = keysWithoutControls(options);
    if (!ignored.isEmpty())
        showNotice(
            this, tr("Receita aberta em parte"),
            tr("Nenhum controle da janela tem: %1.").arg(ignored.join(QStringLiteral(", "))));
    showStatusNote(tr("Receita aberta: %1").arg(recipeFont.name));
}
