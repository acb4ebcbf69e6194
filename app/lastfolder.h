#pragma once

#include <QString>

// Where the window's file dialogs start: the folder of the last file chosen in one of them
// during this run (typed as a full path or browsed to), else the working folder. Nothing is
// kept between runs.
class LastFolder {
public:
    QString folder() const;
    // The folder with a name to propose in it, which the user may type over.
    QString proposing(const QString &name) const;
    // Takes the folder of a file just chosen; a cancelled dialog (empty name) changes nothing.
    void remember(const QString &fileName);

private:
    QString m_folder;
};
