#include "fontfile/generationrequest.h"

FontHeader headerOf(const GenerationRequest &request) {
    FontHeader header;
    header.codeClass = request.codeClass;
    header.encodingId = request.encodingId;
    header.headerConst17 = request.headerConst17;
    header.headerConst18 = request.headerConst18;
    header.bitsPerPixel = request.render.bitsPerPixel;
    header.index = request.index;
    header.glyphWidth = request.render.glyphWidth;
    header.glyphHeight = request.render.glyphHeight;
    header.headerConst22 = request.headerConst22;
    return header;
}
