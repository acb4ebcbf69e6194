#pragma once

#include "app/generationnotices.h"
#include "fontfile/generationrequest.h"

#include <QString>
#include <optional>

class LastFolder;
class QWidget;
struct GenerationSettings;

// A font file just written, with the notice that reports it.
struct GeneratedFont {
    QString fileName;
    Notice notice;
};

// "Gerar Fonte": refuses what cannot be generated before asking for a name, asks where the
// file goes, generates it under a progress dialog and writes it whole.
class FontGeneration {
public:
    FontGeneration(QWidget *window, LastFolder &lastFolder)
        : m_window(window), m_lastFolder(lastFolder) {}

    // With settings just captured from the controls: the file written, its counts and
    // checksum copied into settings; none when it was refused, failed (both said in a
    // notice) or the file dialog was cancelled.
    std::optional<GeneratedFont> run(GenerationSettings &settings, const Repertoire &repertoire);

private:
    Notice generateInto(const QString &fileName, GenerationSettings &settings,
                        const Repertoire &repertoire);

    QWidget *m_window;
    LastFolder &m_lastFolder;
};
