#include "fontfile/generationsettings.h"

GenerationRequest requestFrom(const GenerationSettings &settings, const Repertoire &repertoire) {
    GenerationRequest request;
    request.render = settings;
    request.codeClass = settings.codeClass;
    request.encodingId = settings.encodingId;
    request.repertoire = repertoire;
    request.index = settings.index;
    return request;
}
