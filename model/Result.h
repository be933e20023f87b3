// "Succeeded, or failed with a cause": the one way every layer reports an outcome, so that a
// dropped result is a compiler warning rather than a lost error.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace nuvask {

// A result used against its contract (a value read from a failure, a failure made from a
// success) is a programming error: it ends the program with what was misused, in every build.
[[noreturn]] void MisusedResult(const char *what);

class [[nodiscard]] Result
{
public:
    static Result success() { return Result(); }
    static Result failure(std::string cause) { return Result(std::move(cause), true); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // The cause in words a user can read; empty on success.
    const std::string &error() const { return m_cause; }

private:
    Result() = default;
    Result(std::string cause, bool failed) : m_cause(std::move(cause)), m_failed(failed) {}

    std::string m_cause;
    bool m_failed = false;
};

// A value, or the cause why there is none: made from a value or from a failed Result, nothing
// else. Reading the value of a failure ends the program, as reading past a table's end does.
template <typename T>
class [[nodiscard]] Expected
{
public:
    Expected(T value) : m_value(std::move(value)) {}
    Expected(Result failure) : m_cause(failure.error())
    {
        if (failure.ok())
            MisusedResult("an Expected made from a success holds no value");
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T &value() { return held(); }
    const T &value() const { return held(); }
    T &operator*() { return held(); }
    const T &operator*() const { return held(); }
    T *operator->() { return &held(); }
    const T *operator->() const { return &held(); }
    // The cause; empty when there is a value.
    const std::string &error() const { return m_cause; }

private:
    T &held()
    {
        if (!m_value)
            MisusedResult("the value of a failure was read");
        return *m_value;
    }
    const T &held() const
    {
        if (!m_value)
            MisusedResult("the value of a failure was read");
        return *m_value;
    }

    std::optional<T> m_value;
    std::string m_cause;
};

} // namespace nuvask
