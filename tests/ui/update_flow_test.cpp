// The update after the user picked a route: release notes, download, verification against
// the signed size and hash, replacement of the program and the restart prompt; and every
// refusal, which leaves the installed program as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "../unit/test_support.h"
#include "../unit/update_signing.h"
#include "core/i18n/locale.h"
#include "platform/installation.h"
#include "platform/qt/http_update_feed.h"
#include "platform/staged_download.h"
#include "ui/updater/relaunch.h"
#include "ui/updater/update_flow.h"
#include "update_test_feed.h"

namespace vantrel::updater {
namespace {

namespace fs = std::filesystem;
using testing::ReleaseSigner;
using testing::RunUntil;
using testing::TempDir;
using testing::TestFeed;

QDialog* windowNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible() && box->objectName() == name)
            return box;
    }
    return nullptr;
}

// The files in dir other than the program: what an update left behind.
std::vector<std::string> othersIn(const fs::path& dir, const fs::path& exe) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path() != exe) names.push_back(entry.path().filename().string());
    return names;
}

QMessageBox* messageNamed(const char* name) {
    return qobject_cast<QMessageBox*>(windowNamed(name));
}

// True when the label draws its text as rich text holding a link the user could click.
bool hasClickableLink(const QLabel* label) {
    const Qt::TextFormat f = label->textFormat();
    if (f == Qt::PlainText || (f == Qt::AutoText && !Qt::mightBeRichText(label->text()))) return false;
    QTextDocument doc;
    if (f == Qt::MarkdownText)
        doc.setMarkdown(label->text());
    else
        doc.setHtml(label->text());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) return true;
        }
    }
    return false;
}

// Every text the window shows, label by label and view by view.
QString shownText(const QWidget* window) {
    QString all;
    for (const QLabel* l : window->findChildren<QLabel*>())
        all += l->text() + "\n";
    for (const QPlainTextEdit* v : window->findChildren<QPlainTextEdit*>())
        all += v->toPlainText() + "\n";
    return all;
}

void expectNoClickableLink(const QWidget* window) {
    for (const QLabel* l : window->findChildren<QLabel*>())
        EXPECT_FALSE(hasClickableLink(l))
            << window->objectName().toStdString() << ": " << l->text().toStdString();
}

struct UpdateFlowTest : ::testing::Test {
    ReleaseSigner signer;
    std::shared_ptr<TestFeed> feed = std::make_shared<TestFeed>();
    std::unique_ptr<Facility> facility;
    std::unique_ptr<UpdateFlow> flow;
    TempDir dir;
    fs::path exe = dir.path() / "vantrel";
    int restarts = 0;

    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        testing::WriteText(exe, "the running program");
        FacilitySettings s;
        s.releaseBuild = true;
        s.defaultFeedURL = "https://releases.example/vantrel-releases/updates/update-windows-amd64.json";
        s.publicKey = signer.PublicKeyBase64();
        s.platform = "windows-amd64";
        s.runningVersion = "0.6.5";
        s.installWritable = true;
        facility = std::make_unique<Facility>(s, [](const std::string&) { return nullptr; });
        facility->SetSource(feed);
        // The program's own way on this system: the file replaced in place.
        makeFlow(platform::MakeInstallation(exe));
    }
    void makeFlow(InstallationPtr install) {
        flow.reset();
        FlowOptions o;
        o.Updates = facility.get();
        o.Install = std::move(install);
        o.Restart = [this] { ++restarts; };
        o.After = [](std::chrono::milliseconds, std::function<void()>) {};
        flow = std::make_unique<UpdateFlow>(std::move(o));
    }
    void TearDown() override {
        flow.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w)) w->close();
        }
        QCoreApplication::processEvents();
    }
    // Serves a manifest signed for payload, and the file bytes served.
    void serve(const std::string& payload, const std::string& served,
               const std::string& notes = "<b>Faster</b> start.\nFixes.",
               const std::string& url = "https://releases.example/V-0.7.0.exe") {
        feed->Serve({signer.Manifest("windows-amd64", "0.7.0", payload, url, notes).dump(), {}});
        feed->ServeFile(served);
    }
    void clickInstall() {
        ASSERT_TRUE(RunUntil([] { return windowNamed("update-notes") != nullptr; }));
        windowNamed("update-notes")->findChild<QPushButton*>("install")->click();
    }
};

TEST_F(UpdateFlowTest, InstallsTheVerifiedReleaseAndOffersARestart) {
    serve("the new program", "the new program");
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return windowNamed("update-notes") != nullptr; }));
    QDialog* notes = windowNamed("update-notes");
    EXPECT_EQ(notes->windowTitle(), "Update to 0.7.0");
    EXPECT_EQ(notes->findChild<QLabel*>("heading")->text(),
              "Vantrel 0.7.0 is ready to install. You have 0.6.5.");
    EXPECT_EQ(notes->findChild<QPlainTextEdit*>("notes")->toPlainText(), "<b>Faster</b> start.\nFixes.");
    clickInstall();

    ASSERT_TRUE(RunUntil([] { return messageNamed("update-restart") != nullptr; }));
    EXPECT_EQ(feed->Opened(), "https://releases.example/V-0.7.0.exe");
    EXPECT_EQ(testing::ReadText(exe), "the new program");
    EXPECT_EQ(othersIn(dir.path(), exe), std::vector<std::string>{}) << "the staged file became the program";
    EXPECT_EQ(messageNamed("update-restart")->text(), "Vantrel 0.7.0 is installed. Restart now to use it?");
    EXPECT_EQ(restarts, 0);
    messageNamed("update-restart")->findChild<QPushButton*>("restart")->click();
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(flow->Running());
}

TEST_F(UpdateFlowTest, ATamperedDownloadIsRefusedAndTheProgramKept) {
    serve("the new program", "the new pr0gram");
    flow->Start();
    clickInstall();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update.error.title") != nullptr; }));
    EXPECT_EQ(messageNamed("update.error.title")->text(),
              "The update was not installed: update download: SHA-256 does not match the signed release");
    EXPECT_EQ(testing::ReadText(exe), "the running program");
    EXPECT_EQ(othersIn(dir.path(), exe), std::vector<std::string>{}) << "the refused file is gone";
    EXPECT_EQ(restarts, 0);
}

TEST_F(UpdateFlowTest, AManifestThatDoesNotVerifyNeverGetsToItsNotes) {
    nlohmann::json m = signer.Manifest("windows-amd64", "0.7.0", "x");
    m["size"] = 2;  // the signature no longer covers it
    feed->Serve({m.dump(), {}});
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update.error.title") != nullptr; }));
    EXPECT_EQ(windowNamed("update-notes"), nullptr);
    EXPECT_EQ(feed->Opened(), "") << "nothing was downloaded";
    EXPECT_EQ(facility->Source(), nullptr) << "the next check reads the official feed again";
}

TEST_F(UpdateFlowTest, LaterEndsTheUpdateWithoutDownloading) {
    serve("the new program", "the new program");
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return windowNamed("update-notes") != nullptr; }));
    windowNamed("update-notes")->findChild<QPushButton*>("later")->click();
    EXPECT_FALSE(flow->Running());
    EXPECT_EQ(feed->Opened(), "");
    EXPECT_EQ(testing::ReadText(exe), "the running program");
}

// A feed that serves its manifest from memory and its downloads as the application's feed
// does, which refuses anything but an https:// URL before it touches the network.
class HttpDownloads final : public Feed {
public:
    explicit HttpDownloads(std::string manifest) : manifest(std::move(manifest)) {}
    Result<std::string> Manifest(const CheckContext&) override { return {manifest, {}}; }
    Error Open(const CheckContext& ctx, const std::string& url, const DownloadSink& sink,
               const DownloadProgress& progress) override {
        return http.Open(ctx, url, sink, progress);
    }

private:
    std::string manifest;
    platform::HttpUpdateFeed http{
        "https://releases.example/vantrel-releases/updates/update-windows-amd64.json"};
};

TEST_F(UpdateFlowTest, FeedTextIsShownAsTextAndNeverAsALink) {
    const std::string link = "<a href=\"https://attacker.example/\">Get the fixed build here</a>";

    // Notes that are a link: shown as the words they are, in the notes window.
    serve("the new program", "the new program", link + "\nFixes.");
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return windowNamed("update-notes") != nullptr; }));
    QDialog* notes = windowNamed("update-notes");
    EXPECT_TRUE(shownText(notes).contains(QString::fromStdString(link))) << shownText(notes).toStdString();
    expectNoClickableLink(notes);
    notes->findChild<QPushButton*>("later")->click();
    ASSERT_FALSE(flow->Running());

    // A download URL that is a link (signed, but refused by the feed) and a version that is
    // one (refused before its signature is even checked): each named in the error message
    // as text, escaped and cut short.
    struct Case {
        const char* why;
        nlohmann::json manifest;
    };
    nlohmann::json badVersion = signer.Manifest("windows-amd64", "0.7.0", "x");
    badVersion["version"] = link + "\n\nPlease reinstall from the link above." + std::string(300, ' ');
    const Case cases[] = {
        {"a link as the URL", signer.Manifest("windows-amd64", "0.7.0", "the new program", link)},
        {"a link as the version", badVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        facility->SetSource(std::make_shared<HttpDownloads>(c.manifest.dump()));
        flow->Start();
        RunUntil([] { return windowNamed("update-notes") != nullptr || messageNamed("update.error.title"); });
        if (QDialog* n = windowNamed("update-notes")) n->findChild<QPushButton*>("install")->click();
        ASSERT_TRUE(RunUntil([] { return messageNamed("update.error.title") != nullptr; }));
        QMessageBox* error = messageNamed("update.error.title");
        const std::string shown = error->text().toStdString();
        EXPECT_NE(shown.find("<a href=\\\"https://attacker.example/\\\">"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('\n'), std::string::npos) << "one line: " << shown;
        EXPECT_LT(shown.size(), 200u) << shown;
        expectNoClickableLink(error);
        error->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(testing::ReadText(exe), "the running program");
    }
}

}  // namespace
}  // namespace vantrel::updater

namespace vantrel::updater {
namespace {

#ifndef _WIN32
TEST_F(UpdateFlowTest, ALinkPlantedWhereTheDownloadUsedToGoIsNotFollowed) {
    TempDir elsewhere;
    const fs::path victim = elsewhere.path() / "victim";
    testing::WriteText(victim, "someone else's file");
    // The name the download once always had, and a variation of it.
    fs::create_symlink(victim, dir.path() / ".vantrel.update");
    fs::create_symlink(victim, dir.path() / ".vantrel.update-");
    serve("the new program", "the new program");
    flow->Start();
    clickInstall();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update-restart") != nullptr; }));
    EXPECT_EQ(testing::ReadText(victim), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(exe));
    EXPECT_EQ(testing::ReadText(exe), "the new program");
}

TEST_F(UpdateFlowTest, AFolderOtherAccountsCanWriteIsNotUpdated) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    serve("the new program", "the new program");
    flow->Start();
    clickInstall();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update.error.title") != nullptr; }));
    EXPECT_NE(
        messageNamed("update.error.title")->text().toStdString().find("can be written by other accounts"),
        std::string::npos)
        << messageNamed("update.error.title")->text().toStdString();
    EXPECT_EQ(testing::ReadText(exe), "the running program");
    EXPECT_EQ(othersIn(dir.path(), exe), std::vector<std::string>{});
    ::chmod(dir.path().c_str(), 0755);
}
#endif

// The Windows way, in a scratch folder: the download is staged for real; the hand-over to
// the supervisor is recorded.
class InstallAfterQuitStandIn final : public Installation {
public:
    explicit InstallAfterQuitStandIn(fs::path dir) : dir(std::move(dir)) {}
    Result<std::unique_ptr<StagingFile>> Stage() override {
        return platform::CreateStagedDownload(dir, "setup-", ".exe");
    }
    Error Prepare(std::unique_ptr<StagingFile> staged, const Manifest& m) override {
        if (Error e = staged->Close(false)) return e;
        installer = staged->Path();
        version = m.version;
        return {};
    }
    bool InstallsAfterQuit() const override { return true; }
    Error HandOver() override {
        ++handovers;
        return handOverError;
    }
    void Discard() override {
        ++discards;
        fs::remove(installer);
    }
    std::optional<FailedUpdate> TakeFailedUpdate() override { return std::exchange(failed, std::nullopt); }
    Error RemoveLeftovers(std::stop_token) override {
        ++leftoverRemovals;
        return {};
    }
    void ConfirmStarted() override {}

    fs::path dir;
    fs::path installer;
    std::string version;
    Error handOverError;
    std::optional<FailedUpdate> failed;
    std::atomic<int> handovers = 0, discards = 0, leftoverRemovals = 0;
};

struct InstallAfterQuitFlowTest : UpdateFlowTest {
    std::shared_ptr<InstallAfterQuitStandIn> install = std::make_shared<InstallAfterQuitStandIn>(dir.path());
    void SetUp() override {
        UpdateFlowTest::SetUp();
        makeFlow(install);
    }
    QMessageBox* downloadToReady() {
        facility->SetSource(feed);  // as the check window sets it for the route chosen
        serve("the installer", "the installer");
        flow->Start();
        clickInstall();
        if (!RunUntil([] { return messageNamed("update-ready") != nullptr; })) return nullptr;
        return messageNamed("update-ready");
    }
};

TEST_F(InstallAfterQuitFlowTest, HandsTheVerifiedInstallerOverAndQuits) {
    QMessageBox* ready = downloadToReady();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->windowTitle(), "Ready to Install");
    EXPECT_EQ(
        ready->text(),
        "Vantrel 0.7.0 is downloaded and verified. Install it now? Vantrel closes while it is installed and "
        "then starts again.");
    EXPECT_EQ(testing::ReadText(install->installer), "the installer");
    EXPECT_EQ(install->version, "0.7.0");
    EXPECT_EQ(messageNamed("update-restart"), nullptr) << "nothing is installed yet";
    EXPECT_EQ(restarts, 0);
    ready->findChild<QPushButton*>("install-now")->click();
    EXPECT_EQ(install->handovers, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(flow->Running());
    flow.reset();
    EXPECT_EQ(install->discards, 0) << "what was handed over stays for the supervisor";
}

TEST_F(InstallAfterQuitFlowTest, AHandOverThatFailsIsShownAndTheProgramStays) {
    install->handOverError = Error("start the update: file not found");
    QMessageBox* ready = downloadToReady();
    ASSERT_NE(ready, nullptr);
    ready->findChild<QPushButton*>("install-now")->click();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update.error.title") != nullptr; }));
    EXPECT_EQ(messageNamed("update.error.title")->text(),
              "The update was not installed: start the update: file not found");
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(RunUntil([&] { return install->discards == 1; }));
}

TEST_F(InstallAfterQuitFlowTest, LaterOrAQuitDiscardsTheDownloadedRelease) {
    QMessageBox* ready = downloadToReady();
    ASSERT_NE(ready, nullptr);
    ready->findChild<QPushButton*>("later")->click();
    EXPECT_TRUE(RunUntil([&] { return install->discards == 1; }));
    EXPECT_EQ(install->handovers, 0);
    EXPECT_EQ(restarts, 0);

    ASSERT_NE(downloadToReady(), nullptr);
    flow.reset();  // the application quits with the question open
    EXPECT_EQ(install->discards, 2);
    EXPECT_EQ(install->handovers, 0);
}

TEST_F(InstallAfterQuitFlowTest, TellsOfTheUpdateTheLastRunCouldNotInstall) {
    install->failed = FailedUpdate{"0.7.0", "the new program ended before it had started"};
    flow->FinishLastUpdate();
    QMessageBox* box = messageNamed("update-not-installed");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Update Not Installed");
    EXPECT_EQ(box->text(),
              "Vantrel 0.7.0 was not installed: the new program ended before it had started. You still have "
              "0.6.5.");
    EXPECT_TRUE(RunUntil([&] { return install->leftoverRemovals == 1; }));
}

}  // namespace
}  // namespace vantrel::updater

namespace vantrel::updater {
namespace {

TEST(RelaunchAfterUpdate, AProgramThatCannotBeStartedIsShownNotOnlyLogged) {
    i18n::SetLocale(i18n::Locale::EnUS);
    testing::TempDir dir;
    const std::filesystem::path missing = dir.path() / "vantrel";
    QString title, text;
    // The box waits for the user: it is read and closed as a user would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible() || box->objectName() != "update-start-failed") continue;
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);
    Error e = RelaunchAfterUpdate(missing);
    closer.stop();
    EXPECT_TRUE(e);
    EXPECT_EQ(title, "Update Installed");
    EXPECT_TRUE(
        text.startsWith("Vantrel could not be started: " + QString::fromStdString(missing.string()) + ": "))
        << text.toStdString();
}

}  // namespace
}  // namespace vantrel::updater
