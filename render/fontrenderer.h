#pragma once

#include "render/directpainter.h"
#include "render/fallbackchoice.h"
#include "render/glyphlayout.h"
#include "render/preparedfont.h"
#include "render/qtpainter.h"
#include "render/unitrenderer.h"

#include <QHash>
#include <QRawFont>
#include <QSet>
#include <memory>
#include <vector>

struct LaidOutPlan;

// A prepared font's renderer for one thread: lays each unit out, then lets the direct
// painter draw a lone glyph of a face that passed its calibration, and Qt's painter draw the
// rest. In list order (renderInOrder) it first asks Qt which fallback face a character the
// chosen face lacks gets, and once that face is known to draw lone glyphs directly, hands out
// a plan for such a character instead of laying it out: any thread's renderer draws the plan.
// Its layout, painters and sized font are made once and reused; any number of renderers may
// share one PreparedFont.
class FontRenderer final : public UnitRenderer {
public:
    explicit FontRenderer(std::shared_ptr<const PreparedFont> font);
    ~FontRenderer() override;
    FontRenderer(const FontRenderer &) = delete;
    FontRenderer &operator=(const FontRenderer &) = delete;

    GlyphBitmap render(int unit) override;
    OrderedGlyph renderInOrder(int unit) override;
    bool renderPlanned(const PlannedDrawing &plan, GlyphBitmap *out) override;
    GlyphBitmap drawPlanInOrder(const PlannedDrawing &plan) override;

    // How many of the glyphs rendered so far the direct painter drew.
    int directlyDrawn() const { return m_directlyDrawn; }

    const GlyphLayout &layout() const { return m_layout; }

private:
    struct FaceOnBaseline {
        QRawFont face;
        qreal baseline;
        bool operator==(const FaceOnBaseline &other) const {
            return face == other.face && baseline == other.baseline;
        }
    };
    friend uint qHash(const FaceOnBaseline &key, uint seed) {
        return qHash(key.face, seed) ^ qHash(key.baseline, seed);
    }
    // A fallback face whose lone glyphs are planned: what layout showed of it, in list order.
    struct PlannedFace {
        QRawFont face;
        qreal baseline;
        ShapedGlyphs shaped;
        std::shared_ptr<const DirectFace> direct;
        QString family;
        QString style;
        QByteArray file;
    };

    GlyphBitmap draw(int unit, const LaidOutUnit &laidOut);
    GlyphPainter *directPainterFor(const LaidOutUnit &unit);
    DirectPainter *fallbackPainter(const QRawFont &face, qreal baseline);
    FaceVerdict fallbackVerdict(const QRawFont &face, qreal baseline, const FaceReport &report);
    struct MetFace {
        FaceReport report;
        bool noted = false; // in the prepared font's list of fallback faces met
    };
    MetFace &fallbackFace(const QRawFont &face);
    void nameFace(const LaidOutUnit &unit, GlyphDiagnostics &diagnostics);
    void learnFace(const FallbackChoice::Choice &choice, QChar character,
                   const LaidOutUnit &laidOut);
    void learnMissingGlyph(QChar character, const LaidOutUnit &laidOut);
    std::shared_ptr<const PlannedDrawing> plannedDrawing(int unit, quint32 glyph, int at) const;
    DirectPainter *planPainter(const std::shared_ptr<const DirectFace> &face);
    std::shared_ptr<const PlannedDrawing> layoutPlan(int unit, QChar character,
                                                     const LaidOutUnit &laidOut);
    GlyphBitmap drawLaidOut(const LaidOutPlan &plan);

    std::shared_ptr<const PreparedFont> m_font;
    GlyphLayout m_layout;
    FallbackChoice m_choice;
    QtPainter m_qt;
    std::unique_ptr<DirectPainter> m_direct; // the chosen face's
    // This thread's painters of the fallback faces met so far; null: Qt draws the face.
    QHash<FaceOnBaseline, std::shared_ptr<DirectPainter>> m_fallbackPainters;
    // This thread's fallback faces, each located once.
    QHash<QRawFont, MetFace> m_fallbackFaces;
    // In list order: the faces plans are made for, and those Qt draws.
    std::vector<PlannedFace> m_plannedFaces;
    QHash<const void *, int> m_plannedFaceAt;
    QSet<const void *> m_unplannedFaces;
    // The chosen face's missing-glyph box, for a character no face maps, once layout has drawn
    // one with the direct painter: in m_plannedFaces (-1: not yet, -2: never).
    int m_missingGlyphAt = -1;
    // This thread's painters of the plans' faces.
    QHash<const DirectFace *, std::shared_ptr<DirectPainter>> m_planPainters;
    // This thread's copies of the faces of laid-out plans, by script and place in Qt's list.
    QHash<quint64, QRawFont> m_facesBySlot;
    int m_directlyDrawn = 0;
};

// Makes a FontRenderer of one prepared font for each thread that asks.
class FontRendererFactory final : public UnitRendererFactory {
public:
    explicit FontRendererFactory(std::shared_ptr<const PreparedFont> font)
        : m_font(std::move(font)) {}

    std::unique_ptr<UnitRenderer> makeRenderer() const override;
    bool dependsOnHistory(int unit) const override;
    QString chosenFamily() const override { return m_font->chosenFamily; }
    QVector<FaceReport> faceReports() const override { return ::faceReports(*m_font); }

private:
    std::shared_ptr<const PreparedFont> m_font;
};
