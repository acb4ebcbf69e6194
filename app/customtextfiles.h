#pragma once

class LastFolder;
class QTextEdit;
class QWidget;

// "Abrir Arq." and "Salvar Arquivo": the custom text box loaded from a text file and saved
// into one, through file dialogs over window.
class CustomTextFiles {
public:
    CustomTextFiles(QWidget *window, QTextEdit *box, LastFolder &lastFolder)
        : m_window(window), m_box(box), m_lastFolder(lastFolder) {}

    // Replaces the box's text with a file's, saying what it changed on the way; a file that
    // cannot be read replaces nothing.
    void open();
    // Writes the box's text in the host's 8-bit encoding.
    void save();

private:
    QWidget *m_window;
    QTextEdit *m_box;
    LastFolder &m_lastFolder;
};
