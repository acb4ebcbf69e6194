#include "roundtrip.h"

#include "format/fontreader.h"

#include <QtTest>

// What the generator writes, read back by the format's reader.
class TestReadBack : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsBackWhatTheWriterPutIn_data();
    void readsBackWhatTheWriterPutIn();
};

void TestReadBack::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
}

void TestReadBack::readsBackWhatTheWriterPutIn_data() {
    addRoundTripRows();
}

void TestReadBack::readsBackWhatTheWriterPutIn() {
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    QFETCH(int, glyphStride);
    const WrittenFont written = writeFontWithPlan(roundTripRecipe(encoding, customText));
    const FontReader reader(written.result.bytes);
    QVERIFY(reader.isValid());
    ReaderView view;
    view.codeClass = reader.header().codeClass;
    view.encodingId = reader.header().encodingId;
    view.width = reader.header().glyphWidth;
    view.height = reader.header().glyphHeight;
    view.glyphCount = reader.header().glyphCount;
    view.entryCount = reader.entryCount();
    view.entry = [&](int code) {
        const IndexEntry entry = reader.entry(code);
        return ReadBackEntry{entry.advance, entry.kind, entry.offset};
    };
    view.levels = [&](int code) { return reader.glyphLevels(code); };
    checkRoundTrip(written, view, glyphStride);
}

QTEST_MAIN(TestReadBack)
#include "tst_readback.moc"
