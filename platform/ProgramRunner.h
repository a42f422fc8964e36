#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>

// What became of one run of an outside program.
struct ProgramResult {
    enum class Status {
        Finished,      // ran to its end; see exitCode
        NotFound,      // no such program on PATH
        FailedToStart, // found but could not be started; see errorText
        Crashed,       // ended by a signal
        TimedOut,      // still running at the time limit, then killed
    };
    Status status = Status::NotFound;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText;

    bool succeeded() const { return status == Status::Finished && exitCode == 0; }
};

// Runs an outside program with an argument list: never through a shell, so
// no argument is ever parsed as shell syntax. Waits for it to end.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    virtual ProgramResult Run(const QString& program, const QStringList& arguments,
                              std::chrono::milliseconds timeLimit) = 0;
};

// The real runner: looks the program up on the PATH of the given environment
// and runs it in that environment, with no input.
class QProcessRunner final : public ProgramRunner {
public:
    explicit QProcessRunner(
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
    ProgramResult Run(const QString& program, const QStringList& arguments,
                      std::chrono::milliseconds timeLimit) override;

private:
    QProcessEnvironment environment_;
};
