#pragma once

#include "app/commandrecipe.h"
#include "app/generationnotices.h"
#include "app/lastfolder.h"
#include "fontfile/generationsettings.h"

#include <QImage>
#include <QMainWindow>
#include <memory>

class LatestJob;
class PlanMemo;
class SpecialChar;
class Ui_MainWindow;
struct ComposedSample;
struct GenerationEstimate;
struct RecipeFont;
class QDir;
enum class GenerationRefusal;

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

    // A line in the status bar about what the last action did, until the settings change.
    void showStatusNote(const QString &note);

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
    void on_charSet_activated(int index);
    void insertChar(int index);
    void on_fontSize_valueChanged(double);
    void on_shiftUp_valueChanged(int);
    void on_fitFont_clicked();
    void on_PointType_currentIndexChanged(int);
    void on_sparseIndex_toggled(bool);
    void on_saveRecipe_triggered();
    void on_openRecipe_triggered();
    void settingsChanged();

private:
    // Builds the font file and writes it; returns the notice to show.
    Notice generateInto(const QString &fileName, const Repertoire &repertoire);
    // The settings of the file just written as the command line's: its folder is the one the
    // command line runs in.
    RecipeSettings recipeSettings(const QString &fileName, const Repertoire &repertoire) const;
    // "Gerado!" with the command line that makes the same file at the end of its details, and
    // a button that copies it (saving first the custom text it reads, when it reads one).
    void offerRecipe(const Notice &notice, const QString &fileName, const Repertoire &repertoire);
    // Asks where to save the custom text, proposing a name, and saves it as UTF-8; the path
    // saved, or an empty string when the user cancelled or it could not be written (said).
    QString saveTextForRecipe(const QString &fontFileName, const QString &proposed);
    // The controls set from a font of a recipe whose files are named from folder.
    void applyRecipeFont(const RecipeFont &font, const QDir &folder);

    // The repertoire and the request the controls stand for now, without capturing them.
    Repertoire currentRepertoire() const;
    GenerationRequest currentRequest() const;
    // The text of the line view: the sample typed, else the custom text's first line.
    QString sampleLine() const;

    // The line view and the status bar's size of the file, worked out off the GUI thread.
    void connectFileViews();
    void scheduleFileViews();
    void refreshFileViews();
    void showFileRefusal(GenerationRefusal refusal);
    void showEstimate(const GenerationEstimate &estimate);
    void showLine(const QString &line, const ComposedSample &sample);
    void showView(bool line);
    // The note under the cell: whether the file holds the preview character (worked out
    // with the file views), then what drawing it found.
    void showPreviewInFile(bool held);
    void showCellNote();

    Ui_MainWindow *ui;
    GenerationSettings settings;
    SpecialChar *specialCharDialog;
    std::unique_ptr<LatestJob> fileViews;
    std::shared_ptr<PlanMemo> planMemo;
    bool fileViewsScheduled = false;
    LastFolder lastFolder;
    QString cellDrawingNote;
    bool previewOutsideFile = false;
};
