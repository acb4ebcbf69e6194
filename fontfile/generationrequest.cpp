#include "fontfile/generationrequest.h"

#include "fontfile/generationsettings.h"

FontHeader headerOf(const GenerationRequest &request) {
    FontHeader header;
    header.codeClass = request.codeClass;
    header.encodingId = request.encodingId;
    header.headerConst17 = request.headerConst17;
    header.headerConst18 = request.headerConst18;
    header.bitsPerPixel = request.bitsPerPixel;
    header.glyphWidth = request.render.glyphWidth;
    header.glyphHeight = request.render.glyphHeight;
    header.headerConst22 = request.headerConst22;
    return header;
}

GenerationRequest requestFrom(const GenerationSettings &settings, const Repertoire &repertoire) {
    GenerationRequest request;
    request.render = settings;
    request.codeClass = settings.codeClass;
    request.encodingId = settings.encodingId;
    request.repertoire = repertoire;
    request.headerConst17 = settings.headerConst17;
    request.headerConst18 = settings.headerConst18;
    request.bitsPerPixel = settings.bitsPerPixel;
    request.headerConst22 = settings.headerConst22;
    return request;
}
