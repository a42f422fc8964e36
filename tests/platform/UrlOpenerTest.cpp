#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the place of the browser for one made-up scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(DesktopUrlOpener, HandsTheAddressToTheDesktop) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("orvanel-test"), &catcher, "open");
    DesktopUrlOpener opener;
    EXPECT_TRUE(opener.OpenUrl(QStringLiteral("orvanel-test://games.example/")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("orvanel-test"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("orvanel-test://games.example/")));
}

TEST(DesktopUrlOpener, RefusesWhatIsNoAddress) {
    DesktopUrlOpener opener;
    for (const char* text : {"", "no address at all", "http://exa mple.com/"}) {
        EXPECT_FALSE(opener.OpenUrl(QString::fromUtf8(text))) << text;
    }
}

} // namespace

#include "UrlOpenerTest.moc"
