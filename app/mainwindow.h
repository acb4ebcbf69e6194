#pragma once

#include "app/lastfolder.h"
#include "fontfile/generationsettings.h"

#include <QImage>
#include <QMainWindow>
#include <memory>

class CellPreview;
class CustomTextFiles;
class FileViews;
class FontGeneration;
class SpecialChar;
class Ui_MainWindow;
class WindowRecipe;

// The main window: its controls, the record of the settings they stand for, and the parts
// that act on them, each with a job of its own: the cell view (CellPreview), the views of the
// file the settings make (FileViews), "Gerar Fonte" (FontGeneration), the command line and
// recipes (WindowRecipe, openRecipeFont), the custom text's files (CustomTextFiles), the
// named sets (appendNamedSet) and fitting the font to the cell (fitWithProgress). The window
// reads its controls, keeps the record and passes both to the parts.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Reads the controls into the settings: encoding, point size, shift, cell size.
    void captureSettings();
    // False, after a warning, when a custom set is asked for in the ASCII encoding.
    bool checkCustomEncoding();
    // The preview cell of text, drawn as a glyph's first pass draws it.
    QImage renderPreview(const QString &text);
    // Redraws the preview character's cell as the file stores it, then the views of the file.
    void refreshPreview();

    const GenerationSettings &generationSettings() const { return settings; }

    // Whether the line view or the file's size are still being worked out for the latest
    // settings.
    bool fileViewsPending() const;

private slots:
    void on_creatFont_clicked();
    void on_xWidth_valueChanged(int);
    void on_yWidth_valueChanged(int);
    void on_setFont_clicked();
    void on_previewChar_textChanged(const QString &);
    void on_openFile_clicked();
    void on_saveFile_clicked();
    void on_addChar_clicked();
    void insertChar(int index);
    void on_fontSize_valueChanged(double);

private:
    // The controls added since the layout's first ones, connected here rather than by name.
    void connectAddedControls();
    // The repertoire and the request the controls stand for now, without capturing them.
    Repertoire currentRepertoire() const;
    GenerationRequest currentRequest() const;
    // A value that changes the file: the status note goes, the preview follows.
    void cellSettingChanged();
    // What the status note said no longer holds once the file would be another.
    void settingsChanged();
    // A line in the status bar about what the last action did, until the settings change.
    void showStatusNote(const QString &note);

    void fitToCell();
    void openRecipe();
    void saveRecipe();

    Ui_MainWindow *ui;
    GenerationSettings settings;
    SpecialChar *specialCharDialog = nullptr;
    LastFolder lastFolder;
    std::unique_ptr<CellPreview> cellPreview;
    std::unique_ptr<FileViews> fileViews;
    std::unique_ptr<FontGeneration> fontGeneration;
    std::unique_ptr<WindowRecipe> recipe;
    std::unique_ptr<CustomTextFiles> customTextFiles;
};
