#pragma once

#include "app/generationnotices.h"
#include "fontfile/generationsettings.h"

#include <QImage>
#include <QMainWindow>

class SpecialChar;
class Ui_MainWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Reads the controls into the settings: encoding, point size, cell size.
    void captureSettings();
    // False, after a warning, when a custom set is asked for in the ASCII encoding.
    bool checkCustomEncoding();
    // The preview cell of text, drawn as a glyph's first pass draws it.
    QImage renderPreview(const QString &text);
    void refreshPreview();

    const GenerationSettings &generationSettings() const { return settings; }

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
    // Builds the font file and writes it; returns the notice to show.
    Notice generateInto(const QString &fileName, const Repertoire &repertoire);

    Ui_MainWindow *ui;
    GenerationSettings settings;
    SpecialChar *specialCharDialog;
};
