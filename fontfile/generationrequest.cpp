#include "fontfile/generationrequest.h"

FontHeader headerOf(const GenerationRequest &request) {
    FontHeader header;
    header.codeClass = request.codeClass;
    header.encodingId = request.encodingId;
    header.bitsPerPixel = request.render.bitsPerPixel;
    header.index = request.index;
    header.glyphWidth = request.render.glyphWidth;
    header.glyphHeight = request.render.glyphHeight;
    return header;
}
