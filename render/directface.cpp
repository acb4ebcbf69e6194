/*
 * Turns the 5-6-5 values learned per coverage into the lookup tables painters read, and lends
 * FreeType faces from a mutex-guarded pool. Deriving takes no lock, so it must finish before other
 * threads read the tables.
 */
#include "render/directface.h"

#include "render/cellpixels.h"
#include "render/freetypeface.h"

#include <algorithm>

// Destroying the pool needs the complete FreeTypeFace, which the header only forward-declares.
DirectFace::~DirectFace() = default;

void DirectFace::deriveTables() {
    const quint8 *rgb16Nibbles = rgb16NibbleTable();
    everyCoverageKnown =
        std::find(rgb16ForCoverage.begin(), rgb16ForCoverage.end(), -1) == rgb16ForCoverage.end();
    for (int coverage = 0; coverage < 256; ++coverage) {
        const int rgb16 = rgb16ForCoverage[size_t(coverage)];
        inkForCoverage[size_t(coverage)] = qint8(rgb16 < 0 ? -1 : rgb16 != kBlankRgb16);
        nibbleForCoverage[size_t(coverage)] = rgb16 < 0 ? 0 : rgb16Nibbles[rgb16];
    }
    // Blank at 0 to 2 and ink from 3 up gives 3; one blank value above 3 gives 0.
    const auto firstInk = std::find(inkForCoverage.begin(), inkForCoverage.end(), 1);
    inkThreshold =
        everyCoverageKnown && firstInk != inkForCoverage.end() &&
                std::all_of(firstInk, inkForCoverage.end(), [](qint8 ink) { return ink == 1; })
            ? int(firstInk - inkForCoverage.begin())
            : 0;
}

std::unique_ptr<FreeTypeFace> DirectFace::borrowFace() const {
    {
        std::lock_guard<std::mutex> lock(m_poolLock);
        if (!m_pool.empty()) {
            std::unique_ptr<FreeTypeFace> face = std::move(m_pool.back());
            m_pool.pop_back();
            return face;
        }
    }
    // Opened after the lock is released, so other threads need not wait.
    return openFreeTypeFace(identity.file, identity.index, identity.charSize);
}

void DirectFace::returnFace(std::unique_ptr<FreeTypeFace> face) const {
    // A failed borrow comes back as null and must not be lent again.
    if (!face)
        return;
    std::lock_guard<std::mutex> lock(m_poolLock);
    m_pool.push_back(std::move(face));
}
