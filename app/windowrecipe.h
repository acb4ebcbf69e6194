#pragma once

#include "app/commandrecipe.h"
#include "fontfile/generationrequest.h"

#include <QCoreApplication>
#include <QString>

class LastFolder;
class QTextEdit;
class QWidget;
struct GeneratedFont;
struct GenerationSettings;

// The window's settings for the command line: the command line that makes the same file,
// offered with "Gerado!", and "Salvar receita…", a recipe of one font that
// `orvik-font-cli build` makes into the window's file. A custom text that is not short goes
// in a text file beside them, as the command line's does.
class WindowRecipe {
    // Its texts are the window's.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    WindowRecipe(QWidget *window, const QTextEdit *customTextBox, LastFolder &lastFolder)
        : m_window(window), m_customTextBox(customTextBox), m_lastFolder(lastFolder) {}

    // "Gerado!" with the command line that makes the same file at the end of its details,
    // and a button that copies it (saving first the custom text it reads, when it reads one).
    // True when the command line was copied.
    bool offerCommandLine(const GeneratedFont &font, const GenerationSettings &settings,
                          const Repertoire &repertoire);
    // Asks where the recipe goes and writes it; true when it was saved.
    bool save(const GenerationSettings &settings, const Repertoire &repertoire);

private:
    // The details of "Gerado!" that offer the command line (or say why there is none).
    static QString offerDetails(const GeneratedFont &font, const RecipeSettings &recipe,
                                TextArgument text);
    // Asks where to save the custom text, proposing a name, and saves it as UTF-8; the path
    // saved, or an empty string when the user cancelled or it could not be written (said).
    QString saveTextForRecipe(const QString &fontFileName, const QString &proposed);

    QWidget *m_window;
    const QTextEdit *m_customTextBox;
    LastFolder &m_lastFolder;
};
