// "Succeeded, or failed with a cause": the one way every layer reports an outcome, so that a
// dropped result is a compiler warning rather than a lost error.
#pragma once

#include <string>
#include <utility>

namespace nuvask {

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

// A value, or the cause why there is none.
template <typename T>
class [[nodiscard]] Expected
{
public:
    Expected(T value) : m_value(std::move(value)), m_ok(true) {}
    Expected(Result failure) : m_cause(failure.error()), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    T &value() { return m_value; }
    const T &value() const { return m_value; }
    T &operator*() { return m_value; }
    const T &operator*() const { return m_value; }
    T *operator->() { return &m_value; }
    const T *operator->() const { return &m_value; }
    const std::string &error() const { return m_cause; }

private:
    T m_value{};
    std::string m_cause;
    bool m_ok = false;
};

} // namespace nuvask
