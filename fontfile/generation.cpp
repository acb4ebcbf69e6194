#include "fontfile/generation.h"

#include "fontfile/fontwriter.h"

#include <QBuffer>
#include <climits>

GenerationResult writeFontBytes(const GenerationPlan &plan, const RenderSettings &render,
                                const GenerationControl &control) {
    return generationUnlessOutOfMemory([&] {
        QByteArray bytes;
        bytes.reserve(int(qMin<qint64>(plan.fileLength(), INT_MAX)));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        GenerationResult result = writeFont(plan, render, buffer, control);
        buffer.close();
        if (result.ok())
            result.bytes = std::move(bytes);
        return result;
    });
}

GenerationResult generateFont(const GenerationRequest &request, QIODevice &out,
                              const GenerationControl &control) {
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return refusedGeneration(refusal);
    return generationUnlessOutOfMemory(
        [&] { return writeFont(planGeneration(request), request.render, out, control); });
}

GenerationResult generateFontBytes(const GenerationRequest &request,
                                   const GenerationControl &control) {
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return refusedGeneration(refusal);
    return generationUnlessOutOfMemory(
        [&] { return writeFontBytes(planGeneration(request), request.render, control); });
}
