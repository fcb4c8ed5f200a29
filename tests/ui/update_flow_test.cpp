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
#include <filesystem>

#include "../unit/test_support.h"
#include "../unit/update_signing.h"
#include "app/updater/http_update_feed.h"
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

QDialog* windowNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible() && box->objectName() == name)
            return box;
    }
    return nullptr;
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
    app::HttpUpdateFeed http{"https://releases.example/vantrel-releases/updates/update-windows-amd64.json"};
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
        EXPECT_TRUE(replaced.empty());
    }
}

}  // namespace
}  // namespace vantrel::updater
