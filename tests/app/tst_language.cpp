#include "app/filestatus.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "fontfile/notices.h"
#include "picker/blockcatalogue.h"

#include <QGroupBox>
#include <QtTest>

Q_DECLARE_METATYPE(Language)

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void chosenFromTheLocale_data();
    void chosenFromTheLocale();
    void preferencesAsGettextReadsThem_data();
    void preferencesAsGettextReadsThem();
    void windowSpeaksTheLanguage_data();
    void windowSpeaksTheLanguage();
};

void TestLanguage::cleanup() {
    QCOMPARE(installLanguage(Language::Portuguese).reason(), QString());
}

void TestLanguage::chosenFromTheLocale_data() {
    QTest::addColumn<QStringList>("preferences");
    QTest::addColumn<Language>("language");
    QTest::newRow("nothing set") << QStringList{} << Language::Portuguese;
    QTest::newRow("C") << QStringList{"C.UTF-8"} << Language::Portuguese;
    QTest::newRow("Simplified Chinese") << QStringList{"zh_CN.UTF-8"} << Language::Chinese;
    QTest::newRow("Chinese without a territory") << QStringList{"zh"} << Language::Chinese;
    QTest::newRow("Singapore, a script tag")
        << QStringList{"zh_SG", "zh-Hans"} << Language::Chinese;
    // Traditional characters are not served by simplified ones: the next preference is.
    QTest::newRow("Taiwan, then English")
        << QStringList{"zh_TW.UTF-8", "en_GB"} << Language::English;
    QTest::newRow("Hong Kong only") << QStringList{"zh_HK"} << Language::Portuguese;
    QTest::newRow("an unknown language first") << QStringList{"fr_FR", "en"} << Language::English;
    QTest::newRow("European Portuguese") << QStringList{"pt_PT.UTF-8@euro"} << Language::Portuguese;
}

void TestLanguage::chosenFromTheLocale() {
    QFETCH(QStringList, preferences);
    QFETCH(Language, language);
    QCOMPARE(languageOf(preferences), language);
}

void TestLanguage::preferencesAsGettextReadsThem_data() {
    QTest::addColumn<QString>("language"); // LANGUAGE
    QTest::addColumn<QString>("all");      // LC_ALL
    QTest::addColumn<QString>("messages"); // LC_MESSAGES
    QTest::addColumn<QString>("lang");     // LANG
    QTest::addColumn<QStringList>("preferences");
    QTest::newRow("LANG alone") << ""
                                << ""
                                << ""
                                << "zh_CN.UTF-8" << QStringList{"zh_CN.UTF-8"};
    QTest::newRow("LC_MESSAGES over LANG") << ""
                                           << ""
                                           << "en_US"
                                           << "zh_CN" << QStringList{"en_US"};
    QTest::newRow("LC_ALL over both") << ""
                                      << "pt_BR"
                                      << "en_US"
                                      << "zh_CN" << QStringList{"pt_BR"};
    QTest::newRow("LANGUAGE's list first") << "zh_TW:en"
                                           << ""
                                           << ""
                                           << "pt_BR" << QStringList{"zh_TW", "en", "pt_BR"};
    // As gettext: a C locale turns LANGUAGE off.
    QTest::newRow("LANGUAGE ignored under C") << "en"
                                              << ""
                                              << ""
                                              << "C" << QStringList{"C"};
    QTest::newRow("LANGUAGE ignored without a locale") << "en"
                                                       << ""
                                                       << ""
                                                       << "" << QStringList{};
}

void TestLanguage::preferencesAsGettextReadsThem() {
    QFETCH(QString, language);
    QFETCH(QString, all);
    QFETCH(QString, messages);
    QFETCH(QString, lang);
    QFETCH(QStringList, preferences);
    const QList<QPair<const char *, QString>> variables{
        {"LANGUAGE", language}, {"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}};
    for (const auto &variable : variables) {
        if (variable.second.isEmpty())
            qunsetenv(variable.first);
        else
            qputenv(variable.first, variable.second.toUtf8());
    }
    QCOMPARE(languagePreferences(), preferences);
}

void TestLanguage::windowSpeaksTheLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("title"); // of the "Ver" group
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("block"); // the picker's first block
    QTest::addColumn<QString>("oneGlyph");
    QTest::addColumn<QString>("manyGlyphs");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("Portuguese") << Language::Portuguese << "Ver"
                                << "Gerado!" << QStringLiteral("基本拉丁文")
                                << "1 glifo · 2.048 bytes (2,00 KiB)"
                                << "8.272 glifos · 1.386.752 bytes (1,32 MiB)"
                                << "Ajustado: 9,25 pt, subir -1";
    QTest::newRow("English") << Language::English << "View"
                             << "Generated!"
                             << "Basic Latin"
                             << "1 glyph · 2,048 bytes (2.00 KiB)"
                             << "8,272 glyphs · 1,386,752 bytes (1.32 MiB)"
                             << "Fitted: 9.25 pt, raise -1";
    QTest::newRow("Chinese") << Language::Chinese << QStringLiteral("预览")
                             << QStringLiteral("已生成！") << QStringLiteral("基本拉丁文")
                             << QStringLiteral("1 个字形 · 2,048 字节 (2.00 KiB)")
                             << QStringLiteral("8,272 个字形 · 1,386,752 字节 (1.32 MiB)")
                             << QStringLiteral("已适配：9.25 pt，上移 -1");
}

// The window's texts, the core's notices, the picker's block names and the status bar's
// numbers, from the translation files the build made.
void TestLanguage::windowSpeaksTheLanguage() {
    QFETCH(Language, language);
    QFETCH(QString, title);
    QFETCH(QString, notice);
    QFETCH(QString, block);
    QFETCH(QString, oneGlyph);
    QFETCH(QString, manyGlyphs);
    QFETCH(QString, fitted);
    QCOMPARE(installLanguage(language).reason(), QString());
    QCOMPARE(currentLanguage(), language);
    const MainWindow window;
    QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(), title);
    QCOMPARE(noticeText(NoticeId::Generated), notice);
    QCOMPARE(translatedBlockNames().first(), block);
    // The locale of the language, whatever the system's is.
    const QLocale locale = numberLocale(language, QLocale::c());
    QCOMPARE(fileEstimateText({1, 2048, 0, 0}, locale), oneGlyph);
    QCOMPARE(fileEstimateText({8272, 1386752, 700, 0}, locale), manyGlyphs);
    QCOMPARE(fitStatusText(9.25, -1, locale), fitted);
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
