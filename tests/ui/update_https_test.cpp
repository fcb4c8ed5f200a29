// A whole check against two feeds over real HTTPS on loopback (each with a certificate the
// test trusts), shown in the real check window: the official feed is up to date, the mirror
// offers a newer signed release.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "../net/https_test_server.h"
#include "../unit/update_signing.h"
#include "core/i18n/locale.h"
#include "platform/qt/http_update_feed.h"
#include "ui/updater/update_check.h"
#include "update_test_feed.h"

namespace vantrel::updater {
namespace {

TEST(UpdateCheckOverHttps, ShowsEachFeedsOutcome) {
    i18n::SetLocale(i18n::Locale::EnUS);
    const testing::TestCertificate identity = testing::MakeLoopbackCertificate();
    ASSERT_EQ(identity.error, "");
    testing::HttpsTestServer officialHost(identity);
    testing::HttpsTestServer mirrorHost(identity);
    const testing::ReleaseSigner signer;
    officialHost.Route(
        "/vantrel-releases/updates/update-linux-amd64.json",
        {200, QByteArray::fromStdString(signer.Manifest("linux-amd64", "0.6.5", "old").dump())});
    mirrorHost.Route("/updates/update-linux-amd64.json",
                     {200, QByteArray::fromStdString(signer.Manifest("linux-amd64", "0.7.0", "new").dump())});

    FacilitySettings s;
    s.releaseBuild = true;
    s.defaultFeedURL = officialHost.Url("/vantrel-releases/updates/update-linux-amd64.json");
    s.publicKey = signer.PublicKeyBase64();
    s.platform = "linux-amd64";
    s.runningVersion = "0.6.5";
    s.installWritable = true;
    const QList<QSslCertificate> trusted{identity.cert};
    Facility facility(
        s, [&](const std::string& url) { return std::make_shared<platform::HttpUpdateFeed>(url, trusted); });
    Options o;
    o.Updates = &facility;
    o.MirrorFeed = [&] {
        return std::make_shared<platform::HttpUpdateFeed>(mirrorHost.Url("/updates/update-linux-amd64.json"),
                                                          trusted);
    };
    o.After = [](std::chrono::milliseconds, std::function<void()>) {};
    UpdateCheck updater(std::move(o));
    updater.CheckNow();

    CheckWindow* win = updater.Window();
    ASSERT_NE(win, nullptr);
    auto status = [&](const char* name) { return win->findChild<QLabel*>(name)->text(); };
    testing::RunUntil(
        [&] { return status("official-status") != "Checking…" && status("domestic-status") != "Checking…"; });
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(status("official-status"), "Up to date");
    EXPECT_EQ(status("domestic-status"), "Version 0.7.0 available");
    EXPECT_EQ(win->findChild<QLabel*>("title")->text(), "Update Available");
    EXPECT_TRUE(win->findChild<QPushButton*>("domestic-install")->isEnabled());
    EXPECT_FALSE(win->findChild<QPushButton*>("official-install")->isEnabled());
    EXPECT_EQ(officialHost.Requests(), 1);
    EXPECT_EQ(mirrorHost.Requests(), 1);

    // What the user sees, kept for a look in the temporary directory.
    win->grab().save(QDir::temp().filePath("vantrel-update-check-window.png"));
}

}  // namespace
}  // namespace vantrel::updater
