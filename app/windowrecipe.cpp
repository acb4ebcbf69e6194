#include "app/windowrecipe.h"

#include "app/fontgeneration.h"
#include "app/lastfolder.h"
#include "app/recipefile.h"
#include "dialogs/dialogs.h"
#include "fileio/filewriter.h"
#include "fontfile/generationsettings.h"
#include "format/encodings.h"
#include "render/defaultfont.h"
#include "render/fontnames.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextEdit>

namespace {

// A path as the command line, run in the font file's folder, names it.
QString pathFrom(const QString &folder, const QString &path) {
    const QString relative = QDir(folder).relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? QFileInfo(path).absoluteFilePath() : relative;
}

// The settings of a file as the command line's: its folder is the one the command line runs
// in.
RecipeSettings recipeSettingsOf(const GenerationSettings &settings, const QString &fileName,
                                const Repertoire &repertoire) {
    const QFileInfo file(fileName);
    RecipeSettings recipe;
    recipe.program =
        commandLineProgram(QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    const EncodingInfo *encoding = encodingById(settings.encodingId);
    recipe.encodingName = encoding ? encoding->name : QString();
    recipe.cellWidth = settings.glyphWidth;
    recipe.cellHeight = settings.glyphHeight;
    recipe.pointSize = settings.fontPointSize;
    recipe.shiftUp = settings.shiftUp;
    recipe.bitsPerPixel = settings.bitsPerPixel;
    recipe.sparseIndex = settings.index == FontFormat::IndexForm::Sparse && repertoire.custom;
    // Names the command line finds in any locale: a Chinese window lists 文泉驿正黑 for the
    // family another locale knows as WenQuanYi Zen Hei.
    const QString family = settings.glyphFont.family();
    if (family != defaultFontFamily())
        recipe.fontFamily = portableFamilyName(family);
    recipe.styleName = portableStyleName(family, settings.glyphFont.styleName());
    recipe.custom = repertoire.custom;
    recipe.customText = repertoire.customText;
    recipe.textFileName = file.completeBaseName() + QStringLiteral(".txt");
    recipe.outputName = file.fileName();
    return recipe;
}

} // namespace

bool WindowRecipe::offerCommandLine(const GeneratedFont &font, const GenerationSettings &settings,
                                    const Repertoire &repertoire) {
    RecipeSettings recipe = recipeSettingsOf(settings, font.fileName, repertoire);
    const TextArgument text =
        recipe.custom ? textArgumentFor(recipe.customText) : TextArgument::OnCommandLine;
    QStringList actions;
    if (text != TextArgument::Impossible)
        actions << (text == TextArgument::InTextFile ? tr("Salvar texto e copiar")
                                                     : tr("Copiar comando"));
    if (showNoticeWithActions(m_window, font.notice.text, offerDetails(font, recipe, text),
                              actions) != 0)
        return false;
    if (text == TextArgument::InTextFile) {
        const QString folder = QFileInfo(font.fileName).absolutePath();
        const QString textFile =
            saveTextForRecipe(font.fileName, QDir(folder).filePath(recipe.textFileName));
        if (textFile.isEmpty())
            return false;
        recipe.textFileName = pathFrom(folder, textFile);
    }
    QGuiApplication::clipboard()->setText(shellCommandLine(recipeArguments(recipe)));
    return true;
}

QString WindowRecipe::offerDetails(const GeneratedFont &font, const RecipeSettings &recipe,
                                   TextArgument text) {
    // What the box shows without scrolling (about five lines): the file, its main counts and
    // the command line; the whole summary follows.
    QStringList lines{QDir::toNativeSeparators(QFileInfo(font.fileName).absoluteFilePath()),
                      font.notice.counts};
    if (text == TextArgument::Impossible) {
        lines << tr("Sem linha de comando: o texto custom tem um caractere que ela nao leva "
                    "(U+0000 ou metade de um par de surrogates).");
    } else {
        lines << tr("Linha de comando que faz o mesmo arquivo, na pasta dele:")
              << shellCommandLine(recipeArguments(recipe));
        if (text == TextArgument::InTextFile)
            lines << tr("O texto custom vai em %1: \"Salvar texto e copiar\" o grava (UTF-8).")
                         .arg(recipe.textFileName);
    }
    lines << QString() << font.notice.details;
    return lines.join(QLatin1Char('\n'));
}

QString WindowRecipe::saveTextForRecipe(const QString &fontFileName, const QString &proposed) {
    const QString textFile =
        Dialogs::current().getSaveFileName(m_window, QString(), proposed, QStringLiteral("*.txt"));
    if (textFile.isEmpty())
        return QString();
    m_lastFolder.remember(textFile);
    // What the command line reads first, whatever the host's 8-bit encoding; never the font.
    const bool isTheFont =
        QFileInfo(textFile).absoluteFilePath() == QFileInfo(fontFileName).absoluteFilePath();
    const Result<void> written =
        isTheFont ? Result<void>(Failure())
                  : writeFileBytes(textFile, m_customTextBox->toPlainText().toUtf8());
    if (!written) {
        showNotice(m_window, noticeText(NoticeId::WriteFailed), written.reason());
        return QString();
    }
    return textFile;
}

bool WindowRecipe::save(const GenerationSettings &settings, const Repertoire &repertoire) {
    const QString fileName = Dialogs::current().getSaveFileName(
        m_window, QString(), m_lastFolder.proposing(QStringLiteral("orvik-font.toml")),
        QStringLiteral("*.toml"));
    if (fileName.isEmpty())
        return false;
    m_lastFolder.remember(fileName);
    const QFileInfo file(fileName);
    const QString name = recipeFontName(fileName);
    RecipeSettings recipe =
        recipeSettingsOf(settings, file.dir().filePath(name + QStringLiteral(".bin")), repertoire);
    const TextArgument text =
        recipe.custom ? textArgumentFor(recipe.customText) : TextArgument::OnCommandLine;
    if (text == TextArgument::Impossible) {
        showNotice(m_window, tr("Receita nao salva"),
                   tr("O texto custom tem um caractere que a linha de comando nao leva (U+0000 "
                      "ou metade de um par de surrogates)."));
        return false;
    }
    Result<void> written;
    if (text == TextArgument::InTextFile) {
        const QString textFile = file.dir().filePath(recipe.textFileName);
        written = writeFileBytes(textFile, m_customTextBox->toPlainText().toUtf8());
    }
    if (written)
        written = writeFileBytes(fileName, recipeText(recipeArguments(recipe), name));
    if (!written) {
        showNotice(m_window, noticeText(NoticeId::WriteFailed), written.reason());
        return false;
    }
    return true;
}
