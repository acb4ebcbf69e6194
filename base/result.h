#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// Why something failed: the system's words (the error text Qt or the C library gives, or ours
// where the system has none). A caller that shows more (the window's translated notice, a
// command line's "cannot write 'FILE': ...") words it itself around this reason.
struct Failure {
    Failure() = default;
    // Explicit, so a string returned where a value is due is never taken for a failure.
    explicit Failure(QString reason) : reason(std::move(reason)) {}

    QString reason;
};

// A value, or why there is none. Every function of the tool that can fail returns one (or
// Result<void>), so a caller cannot drop a failure unseen: [[nodiscard]] makes ignoring it a
// warning, and the build treats warnings as errors.
//
//     Result<QByteArray> file = loadFontFile(name);
//     if (!file)
//         return file.failure(); // or Failure(...) in the caller's own words
//     use(file.value());
template <typename T> class [[nodiscard]] Result {
public:
    Result(const T &value) : m_value(value) {}
    Result(T &&value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only of a result that is ok().
    const T &value() const & {
        Q_ASSERT(ok());
        return *m_value;
    }
    T &value() & {
        Q_ASSERT(ok());
        return *m_value;
    }
    T &&value() && {
        Q_ASSERT(ok());
        return std::move(*m_value);
    }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }

    // The value, or fallback when there is none.
    T valueOr(T fallback) const & { return ok() ? *m_value : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(*m_value) : std::move(fallback); }

    // Why there is no value; empty for a result that is ok().
    const Failure &failure() const { return m_failure; }
    const QString &reason() const { return m_failure.reason; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

// Success (`return {};`), or why not.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_failure(std::move(failure)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    const Failure &failure() const { return m_failure; }
    const QString &reason() const { return m_failure.reason; }

private:
    bool m_failed = false;
    Failure m_failure;
};
