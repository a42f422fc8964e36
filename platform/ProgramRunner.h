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

// What became of starting a program that is left to run on its own.
struct DetachedStart {
    enum class Status {
        Started,       // running; see pid
        NotFound,      // no such program on PATH
        FailedToStart, // found but could not be started; see errorText
    };
    Status status = Status::NotFound;
    qint64 pid = 0;
    QString errorText;
};

// Runs outside programs with an argument list: never through a shell, so no
// argument is ever parsed as shell syntax.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // Runs program and waits for it to end.
    virtual ProgramResult Run(const QString& program, const QStringList& arguments,
                              std::chrono::milliseconds timeLimit) = 0;
    // Starts program and returns at once. It keeps running after we exit, in
    // a session of its own, in the root folder, with no input and its output
    // discarded: a short-lived caller (orvanel-cli run from a script) must
    // not have its pipes held open by it.
    virtual DetachedStart StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// The real runner: looks the program up on the PATH of the given environment
// and runs it in that environment, with no input.
class QProcessRunner final : public ProgramRunner {
public:
    explicit QProcessRunner(
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
    ProgramResult Run(const QString& program, const QStringList& arguments,
                      std::chrono::milliseconds timeLimit) override;
    DetachedStart StartDetached(const QString& program, const QStringList& arguments) override;

private:
    // The program's full path on our PATH, or "" when it is not there.
    QString FindOnPath(const QString& program) const;

    QProcessEnvironment environment_;
};
