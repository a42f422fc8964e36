#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
    QDesktopServices::setUrlHandler(u"orvanel-test"_s, &catcher, "open");
    DesktopUrlOpener opener;
    EXPECT_TRUE(opener.OpenUrl(u"orvanel-test://games.example/"_s));
    QDesktopServices::unsetUrlHandler(u"orvanel-test"_s);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(u"orvanel-test://games.example/"_s));
}

TEST(DesktopUrlOpener, RefusesWhatIsNoAddress) {
    DesktopUrlOpener opener;
    for (const char* text : {"", "no address at all", "http://exa mple.com/"}) {
        EXPECT_FALSE(opener.OpenUrl(QString::fromUtf8(text))) << text;
    }
}

} // namespace

#include "UrlOpenerTest.moc"
