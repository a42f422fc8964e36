#pragma once

#include <QString>
#include <optional>
#include <utility>

// What an operation that can fail gives back: its value, or a message that
// tells the user (in Chinese) what went wrong. Every operation of the Qt side
// that can fail with a message answers with one of these.
template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(QString message) {
        using namespace Qt::StringLiterals;
        return Result(message.isEmpty() ? u"未知错误"_s : std::move(message));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The message of a failure; empty on success.
    const QString& error() const { return error_; }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

private:
    explicit Result(QString message) : error_(std::move(message)) {}
    std::optional<T> value_;
    QString error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    static Result Success() { return Result(); }
    static Result Failure(QString message) {
        Result result;
        using namespace Qt::StringLiterals;
        result.error_ = message.isEmpty() ? u"未知错误"_s : std::move(message);
        return result;
    }

    // Success for an empty message, else the failure it describes: the form
    // of the many routines that answer "" or the reason.
    static Result FromError(QString message) {
        Result result;
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return error_.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return error_; }

private:
    Result() = default;
    QString error_;
};
