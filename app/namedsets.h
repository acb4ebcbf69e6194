#pragma once

class Ui_MainWindow;

// "Conjunto": the named set of the box's item appended to the custom text, the characters
// the text lacks only, as one step the user can undo; the box goes back to "Conjunto" and
// "Texto Custom" is checked. The first item, "Conjunto" itself, appends nothing.
void appendNamedSet(Ui_MainWindow &ui, int item);
