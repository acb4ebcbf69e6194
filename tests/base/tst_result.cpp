/*
 * Puts Result<T> and Result<void> through both outcomes, a value and a Failure that carries a
 * reason. Three small functions supply them: one succeeds or fails on its number, one converts
 * that outcome to another type, and one has no value to give. The tests share no state, so they
 * can run in any order.
 */
#include "base/result.h"

#include <QtTest>
#include <memory>

namespace {

Result<int> half(int number) {
    // Compared with 0 rather than 1, because -3 % 2 is -1 in C++.
    if (number % 2 != 0)
        return Failure(QStringLiteral("odd"));
    return number / 2;
}

// A failure handed on to a caller of another type keeps its reason.
Result<QString> halfInWords(int number) {
    const Result<int> halved = half(number);
    if (!halved)
        return halved.failure();
    return QString::number(halved.value());
}

Result<void> check(bool good) {
    if (!good)
        return Failure(QStringLiteral("bad"));
    return {};
}

} // namespace

class TestResult : public QObject {
    Q_OBJECT

private slots:
    void aValueIsNoFailure();
    void aFailureHasNoValue();
    void aFailurePassesOnWithItsReason();
    void aValueMayBeMoveOnly();
    void theVoidFormSaysOnlyWhetherAndWhy();
};

void TestResult::aValueIsNoFailure() {
    const Result<int> result = half(8);
    QVERIFY(result.ok());
    QVERIFY(bool(result));
    QCOMPARE(result.value(), 4);
    QCOMPARE(*result, 4);
    QCOMPARE(result.valueOr(-1), 4);
    QVERIFY(result.reason().isEmpty());
}

void TestResult::aFailureHasNoValue() {
    const Result<int> result = half(7);
    QVERIFY(!result.ok());
    QVERIFY(!result);
    // The fallback comes back only on failure: 7 is odd, so -1 is returned, where 8 gave 4 above.
    QCOMPARE(result.valueOr(-1), -1);
    QCOMPARE(result.reason(), QStringLiteral("odd"));
    QCOMPARE(result.failure().reason, QStringLiteral("odd"));
}

void TestResult::aFailurePassesOnWithItsReason() {
    QCOMPARE(halfInWords(10).value(), QStringLiteral("5"));
    const Result<QString> failed = halfInWords(3);
    QVERIFY(!failed);
    QCOMPARE(failed.reason(), QStringLiteral("odd"));
    // A value that is itself a string is never taken for a reason.
    const Result<QString> empty = QString();
    QVERIFY(empty.ok());
}

void TestResult::aValueMayBeMoveOnly() {
    Result<std::unique_ptr<int>> result = std::make_unique<int>(3);
    QVERIFY(result.ok());
    QCOMPARE(*result.value(), 3);
    // A unique_ptr cannot be copied, so value() has to be called on an rvalue to give the pointer
    // up. That is why result is not const here.
    const std::unique_ptr<int> taken = std::move(result).value();
    QCOMPARE(*taken, 3);
}

void TestResult::theVoidFormSaysOnlyWhetherAndWhy() {
    QVERIFY(check(true).ok());
    QVERIFY(check(true).reason().isEmpty());
    const Result<void> failed = check(false);
    QVERIFY(!failed);
    QCOMPARE(failed.reason(), QStringLiteral("bad"));
    // A failure without a reason is still a failure.
    QVERIFY(!Result<void>(Failure{}).ok());
    QVERIFY(!Result<int>(Failure{}).ok());
}

QTEST_APPLESS_MAIN(TestResult)
#include "tst_result.moc"
