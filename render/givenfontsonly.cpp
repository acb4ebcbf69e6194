#include "render/givenfontsonly.h"

#include <fontconfig/fontconfig.h>

namespace {

// What every face is drawn with when only the given font files draw: fontconfig's
// properties, as a configuration file states them, assigned to every pattern and every face.
// Antialiasing on, hinting on with the slight hint style, no autohinter, no embedded bitmaps,
// no subpixel order, the default LCD filter.
QString fixedDrawingRules() {
    // "font" rules run after a face is matched, so nothing the face or the request carries
    // is left to decide; "pattern" rules make the request say the same.
    const QString edits =
        QStringLiteral("<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
                       "<edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>"
                       "<edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>"
                       "<edit name=\"autohint\" mode=\"assign\"><bool>false</bool></edit>"
                       "<edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>"
                       "<edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>"
                       "<edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>");
    return QStringLiteral("<match target=\"pattern\">%1</match><match target=\"font\">%1</match>")
        .arg(edits);
}

} // namespace

QString useGivenFontsOnly() {
    const QByteArray configuration = QStringLiteral("<?xml version=\"1.0\"?><fontconfig>%1"
                                                    "</fontconfig>")
                                         .arg(fixedDrawingRules())
                                         .toUtf8();
    // A configuration of its own, not FcInitLoadConfig's: that one reads the system's files.
    FcConfig *config = FcConfigCreate();
    if (!config)
        return QStringLiteral("out of memory");
    const auto *text = reinterpret_cast<const FcChar8 *>(configuration.constData());
    if (!FcConfigParseAndLoadFromMemory(config, text, FcTrue) || !FcConfigBuildFonts(config) ||
        !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return QStringLiteral("fontconfig refused the fixed drawing settings");
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(config);
    return QString();
}
