#include "platform/ResumeNotifier.h"

#include <QDBusConnection>

using namespace Qt::StringLiterals;

LogindResumeNotifier::LogindResumeNotifier(QObject* parent) : ResumeNotifier(parent) {
    // org.freedesktop.login1.Manager announces PrepareForSleep(true) before
    // sleeping and PrepareForSleep(false) after waking.
    QDBusConnection::systemBus().connect(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                         u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s,
                                         this, SLOT(OnPrepareForSleep(bool)));
}

void LogindResumeNotifier::OnPrepareForSleep(bool goingToSleep) {
    if (!goingToSleep) {
        emit resumed();
    }
}
