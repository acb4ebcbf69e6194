#include "fontfile/generationsettings.h"

GenerationRequest requestFrom(const GenerationSettings &settings, const Repertoire &repertoire) {
    GenerationRequest request;
    request.render = settings;
    request.codeClass = settings.codeClass;
    request.encodingId = settings.encodingId;
    request.repertoire = repertoire;
    request.headerConst17 = settings.headerConst17;
    request.headerConst18 = settings.headerConst18;
    request.index = settings.index;
    request.headerConst22 = settings.headerConst22;
    return request;
}
