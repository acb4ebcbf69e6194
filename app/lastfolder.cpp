/*
 * Keeps the last chosen file's folder as an absolute path, falling back to the working folder
 * until one is remembered.
 */
#include "app/lastfolder.h"

#include <QDir>
#include <QFileInfo>

QString LastFolder::folder() const {
    return m_folder.isEmpty() ? QDir::currentPath() : m_folder;
}

QString LastFolder::proposing(const QString &name) const {
    return QDir(folder()).filePath(name);
}

void LastFolder::remember(const QString &fileName) {
    if (!fileName.isEmpty())
        m_folder = QFileInfo(fileName).absolutePath();
}
