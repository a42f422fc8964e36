/*
 * Records the first Response any listened Request path delivers and signals it once; later answers
 * and the results map are ignored.
 */
#include "platform/desktops/DesktopPortalResponse.h"

using namespace Qt::StringLiterals;

void PortalResponse::Listen(QDBusConnection bus, const QString& path) {
    bus.connect(u"org.freedesktop.portal.Desktop"_s, path, u"org.freedesktop.portal.Request"_s,
                u"Response"_s, this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalResponse::OnResponse(uint code, const QVariantMap& results) {
    (void)results;
    if (answered_) {
        return;
    }
    answered_ = true;
    code_ = code;
    emit answered();
}
