#pragma once

#include "render/faceidentity.h"

#include <QString>

// A face a generation drew glyphs with, and whether the direct path drew its lone glyphs.
struct FaceReport {
    QString family;
    QString style;
    FaceIdentity identity; // no file when it could not be located
    bool chosen = false;   // the chosen face, not a fallback face
    bool direct = false;
    QString reason;    // why Qt draws it, when not direct
    QString unlocated; // why it has no file, when it has none
    QByteArray sha256; // of the file, in hex; filled in once the generation is complete
};
