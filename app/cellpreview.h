#pragma once

#include <QString>

class Ui_MainWindow;
struct RenderSettings;

// The "Celula" view: the preview character's cell as the file stores it, magnified, the face
// it is drawn with, and the note under it (the file lacks the character; the chosen face
// lacks it or the cell cuts it).
class CellPreview {
public:
    explicit CellPreview(Ui_MainWindow &ui) : m_ui(ui) {}

    // Draws text's first character with settings, as a glyph of the file is drawn.
    void show(const RenderSettings &settings, const QString &text);
    // Whether the file the settings make holds the character (the file views tell).
    void setHeldInFile(bool held);

private:
    void showNote();

    Ui_MainWindow &m_ui;
    QString m_drawingNote; // what drawing the character found
    bool m_outsideFile = false;
};
