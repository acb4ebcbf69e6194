// A cache in front of fontconfig's best match for a family name alone.
//
// For a character its chosen face lacks, Qt asks fontconfig, for each fallback family in turn
// that it has not loaded yet, for the best match of the family's name alone (no other
// property, the current configuration) and looks the character up in that match's character
// set. It keeps the match per font, script and thread, so a UNICODE file asks for the same
// family's match once for every script and thread: thousands of matches of a few hundred
// families, a sixth of a generation's CPU. The answer depends on the family and the
// configuration's fonts alone, so one match per family and configuration gives Qt the same
// character sets. Other matches go to fontconfig as they are.
//
// This definition takes the place of fontconfig's own for the whole process (the library is
// loaded before fontconfig), the platform plugin's calls included.
#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QHash>
#include <dlfcn.h>
#include <mutex>

namespace {

using MatchFunction = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);

MatchFunction fontconfigMatch() {
    static const auto match = reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return match;
}

// The family, when the pattern holds one family name and nothing else.
bool familyAlone(FcPattern *pattern, QByteArray *family) {
    if (!pattern || FcPatternObjectCount(pattern) != 1)
        return false;
    FcChar8 *name = nullptr;
    FcValue second;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &name) != FcResultMatch ||
        FcPatternGet(pattern, FC_FAMILY, 1, &second) == FcResultMatch)
        return false;
    *family = QByteArray(reinterpret_cast<const char *>(name));
    return true;
}

// The configuration and its fonts as they are now: a font added by the application, or a new
// configuration, asks fontconfig again.
struct Key {
    QByteArray family;
    FcConfig *config;
    FcFontSet *system;
    int systemFonts;
    FcFontSet *application;
    int applicationFonts;

    bool operator==(const Key &other) const {
        return family == other.family && config == other.config && system == other.system &&
               systemFonts == other.systemFonts && application == other.application &&
               applicationFonts == other.applicationFonts;
    }
};

uint qHash(const Key &key, uint seed = 0) {
    return ::qHash(key.family, seed) ^ ::qHash(quintptr(key.config), seed) ^
           ::qHash(key.systemFonts + 31 * key.applicationFonts, seed);
}

struct Match {
    FcPattern *pattern;
    FcResult result;
};

std::mutex cacheLock;
QHash<Key, Match> &cache() {
    static QHash<Key, Match> matches; // each holds a reference of its own, for the process
    return matches;
}

} // namespace

extern "C" FcPattern *FcFontMatch(FcConfig *config, FcPattern *pattern, FcResult *result) {
    const MatchFunction match = fontconfigMatch();
    QByteArray family;
    if (config || !match || !familyAlone(pattern, &family))
        return match ? match(config, pattern, result) : nullptr;
    FcConfig *current = FcConfigGetCurrent();
    FcFontSet *system = FcConfigGetFonts(current, FcSetSystem);
    FcFontSet *application = FcConfigGetFonts(current, FcSetApplication);
    const Key key{family,      current,
                  system,      system ? system->nfont : 0,
                  application, application ? application->nfont : 0};
    {
        std::lock_guard<std::mutex> lock(cacheLock);
        const auto known = cache().constFind(key);
        if (known != cache().constEnd()) {
            FcPatternReference(known->pattern);
            if (result)
                *result = known->result;
            return known->pattern;
        }
    }
    FcResult found = FcResultNoMatch;
    FcPattern *matched = match(nullptr, pattern, &found);
    if (result)
        *result = found;
    if (!matched)
        return nullptr;
    std::lock_guard<std::mutex> lock(cacheLock);
    if (!cache().contains(key)) {
        FcPatternReference(matched);
        cache().insert(key, {matched, found});
    }
    return matched;
}
