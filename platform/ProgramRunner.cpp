#include "platform/ProgramRunner.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QProcessRunner::QProcessRunner(QProcessEnvironment environment)
    : environment_(std::move(environment)) {}

QString QProcessRunner::FindOnPath(const QString& program) const {
    const QStringList path = environment_.value(u"PATH"_s).split(u':', Qt::SkipEmptyParts);
    return path.isEmpty() ? QString() : QStandardPaths::findExecutable(program, path);
}

ProgramResult QProcessRunner::Run(const QString& program, const QStringList& arguments,
                                  std::chrono::milliseconds timeLimit) {
    ProgramResult result;
    const QString executable = FindOnPath(program);
    if (executable.isEmpty()) {
        result.status = ProgramResult::Status::NotFound;
        return result;
    }

    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    if (!process.waitForStarted(static_cast<int>(timeLimit.count()))) {
        result.status = ProgramResult::Status::FailedToStart;
        result.errorText = process.errorString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    // waitForFinished also answers false for a program that crashed; only one
    // that is still running has overrun its time.
    const bool ended = process.waitForFinished(static_cast<int>(timeLimit.count())) ||
                       process.state() == QProcess::NotRunning;
    if (!ended) {
        process.kill();
        process.waitForFinished();
        result.status = ProgramResult::Status::TimedOut;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.status = ProgramResult::Status::Crashed;
    } else {
        result.status = ProgramResult::Status::Finished;
        result.exitCode = process.exitCode();
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

DetachedStart QProcessRunner::StartDetached(const QString& program, const QStringList& arguments) {
    DetachedStart result;
    const QString executable = FindOnPath(program);
    if (executable.isEmpty()) {
        result.status = DetachedStart::Status::NotFound;
        return result;
    }
    // On Unix QProcess::startDetached puts the program in a new session and
    // reports only once it has been executed (or has failed to be).
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment_);
    process.setWorkingDirectory(u"/"_s);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached(&result.pid)) {
        result.status = DetachedStart::Status::FailedToStart;
        result.errorText = process.errorString();
        return result;
    }
    result.status = DetachedStart::Status::Started;
    return result;
}
