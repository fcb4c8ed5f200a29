// The update after the user picked a route: release notes, download, verification against
// the signed size and hash, replacement of the program and the restart prompt; and every
// refusal, which leaves the installed program as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <filesystem>

#include "../unit/test_support.h"
#include "../unit/update_signing.h"
#include "core/i18n/locale.h"
#include "ui/updater/update_flow.h"
#include "update_test_feed.h"

namespace vantrel::updater {
namespace {

namespace fs = std::filesystem;
using testing::ReleaseSigner;
using testing::RunUntil;
using testing::TempDir;
using testing::TestFeed;

QMessageBox* messageNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->objectName() == name)
            return box;
    }
    return nullptr;
}

struct UpdateFlowTest : ::testing::Test {
    ReleaseSigner signer;
    std::shared_ptr<TestFeed> feed = std::make_shared<TestFeed>();
    std::unique_ptr<Facility> facility;
    std::unique_ptr<UpdateFlow> flow;
    TempDir dir;
    fs::path exe = dir.path() / "Vantrel.exe";
    fs::path staged = dir.path() / ".Vantrel.exe.update";
    std::vector<std::string> replaced;  // what the program was replaced with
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
        FlowOptions o;
        o.Updates = facility.get();
        o.Executable = exe;
        o.StagedPath = [this](const fs::path&) { return staged; };
        o.Replace = [this](const fs::path& program, const fs::path& file) -> Error {
            EXPECT_EQ(program, exe);
            replaced.push_back(testing::ReadText(file));
            fs::rename(file, program);
            return {};
        };
        o.Restart = [this] { ++restarts; };
        o.After = [](std::chrono::milliseconds, std::function<void()>) {};
        flow = std::make_unique<UpdateFlow>(std::move(o));
    }
    void TearDown() override {
        flow.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(w) || qobject_cast<QProgressDialog*>(w)) w->close();
        }
        QCoreApplication::processEvents();
    }
    // Serves a manifest signed for payload, and the file bytes served.
    void serve(const std::string& payload, const std::string& served) {
        nlohmann::json m =
            signer.Manifest("windows-amd64", "0.7.0", payload, "https://releases.example/V-0.7.0.exe");
        m["notes"] = "<b>Faster</b> start.\nFixes.";
        feed->Serve({m.dump(), {}});
        feed->ServeFile(served);
    }
    void clickInstall() {
        ASSERT_TRUE(RunUntil([] { return messageNamed("update-notes") != nullptr; }));
        messageNamed("update-notes")->findChild<QPushButton*>("install")->click();
    }
};

TEST_F(UpdateFlowTest, InstallsTheVerifiedReleaseAndOffersARestart) {
    serve("the new program", "the new program");
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update-notes") != nullptr; }));
    QMessageBox* notes = messageNamed("update-notes");
    EXPECT_EQ(notes->windowTitle(), "Update to 0.7.0");
    EXPECT_EQ(notes->text(), "Vantrel 0.7.0 is ready to install. You have 0.6.5.");
    EXPECT_EQ(notes->informativeText(), "<b>Faster</b> start.\nFixes.");
    EXPECT_EQ(notes->textFormat(), Qt::PlainText) << "a feed cannot put markup or links on screen";
    clickInstall();

    ASSERT_TRUE(RunUntil([] { return messageNamed("update-restart") != nullptr; }));
    EXPECT_EQ(feed->Opened(), "https://releases.example/V-0.7.0.exe");
    ASSERT_EQ(replaced, std::vector<std::string>{"the new program"});
    EXPECT_EQ(testing::ReadText(exe), "the new program");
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
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(testing::ReadText(exe), "the running program");
    EXPECT_FALSE(fs::exists(staged));
    EXPECT_EQ(restarts, 0);
}

TEST_F(UpdateFlowTest, AManifestThatDoesNotVerifyNeverGetsToItsNotes) {
    nlohmann::json m = signer.Manifest("windows-amd64", "0.7.0", "x");
    m["size"] = 2;  // the signature no longer covers it
    feed->Serve({m.dump(), {}});
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update.error.title") != nullptr; }));
    EXPECT_EQ(messageNamed("update-notes"), nullptr);
    EXPECT_EQ(feed->Opened(), "") << "nothing was downloaded";
    EXPECT_EQ(facility->Source(), nullptr) << "the next check reads the official feed again";
}

TEST_F(UpdateFlowTest, LaterEndsTheUpdateWithoutDownloading) {
    serve("the new program", "the new program");
    flow->Start();
    ASSERT_TRUE(RunUntil([] { return messageNamed("update-notes") != nullptr; }));
    messageNamed("update-notes")->findChild<QPushButton*>("later")->click();
    EXPECT_FALSE(flow->Running());
    EXPECT_EQ(feed->Opened(), "");
    EXPECT_EQ(testing::ReadText(exe), "the running program");
}

}  // namespace
}  // namespace vantrel::updater
