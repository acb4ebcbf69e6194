#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class LastFolder;
class QWidget;
class Ui_MainWindow;

// A font of a recipe, once the controls show it: what the window does with it besides.
struct OpenedRecipeFont {
    QString name;
    QFont font;                      // as build would draw it
    bool fit = false;                // the recipe asks for the size that fits the cell
    QStringList keysWithoutControls; // set in the recipe, held by no control of the window
};

// "Abrir receita…": asks for a recipe and, when it has several fonts, for one of them, and
// sets the controls of ui from it. None when a dialog was cancelled or the recipe cannot be
// used (said in a notice over window).
std::optional<OpenedRecipeFont> openRecipeFont(QWidget *window, Ui_MainWindow &ui,
                                               LastFolder &lastFolder);

// "Receita aberta em parte", naming keys; nothing when there are none.
void noticeKeysWithoutControls(QWidget *window, const QStringList &keys);
