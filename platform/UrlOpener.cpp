#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopUrlOpener::OpenUrl(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(parsed);
}
