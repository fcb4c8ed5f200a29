// The About and Help windows as the user sees them, and the application icon chip they share
// with the settings window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "core/buildinfo/about_lines.h"
#include "core/i18n/locale.h"
#include "desktop_theme.h"
#include "ui/about/about_window.h"
#include "ui/appicon/app_icon.h"
#include "ui/help/help_window.h"

namespace vantrel {
namespace {

// Three vertical thirds, red | blue | green: a cover crop keeps only blue, a stretch shows all three.
QImage threeStripes() {
    QImage image(300, 100, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 100, 100, Qt::red);
    p.fillRect(100, 0, 100, 100, Qt::blue);
    p.fillRect(200, 0, 100, 100, Qt::green);
    return image;
}

TEST(AppIconChip, TheCompiledInIconIsA1024PixelSquare) {
    EXPECT_EQ(appicon::Image().size(), QSize(1024, 1024));
}

TEST(AppIconChip, CoversTheSquareAndRoundsEveryCorner) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap chip = appicon::RoundedCover(threeStripes(), 60, ratio);
        ASSERT_EQ(chip.size(), QSize(60, 60) * ratio) << ratio;
        EXPECT_EQ(chip.devicePixelRatio(), ratio);
        const QImage px = chip.toImage();
        auto at = [&](int x, int y) { return px.pixelColor(int(x * ratio), int(y * ratio)); };
        EXPECT_EQ(at(30, 30), QColor(Qt::blue)) << ratio;
        EXPECT_EQ(at(3, 30), QColor(Qt::blue)) << "the wide image is cropped, not squeezed; " << ratio;
        EXPECT_EQ(at(56, 30), QColor(Qt::blue)) << ratio;
        for (const QPoint corner : {QPoint(1, 1), QPoint(58, 1), QPoint(1, 58), QPoint(58, 58)}) {
            EXPECT_EQ(at(corner.x(), corner.y()).alpha(), 0) << "corner " << corner.x() << "," << corner.y();
        }
        // Just past the corner's curve (radius 0.2237 x 60 = 13.4) the edge is straight and opaque.
        EXPECT_EQ(at(1, 15).alpha(), 255) << ratio;
        EXPECT_EQ(at(15, 1).alpha(), 255) << ratio;
    }
}

TEST(AppIconChip, IsLeftOutWhenTheImageIsUnavailable) {
    EXPECT_EQ(appicon::ChipFor(QImage(), 72), nullptr);
    EXPECT_TRUE(appicon::RoundedCover(QImage(), 72, 1.0).isNull());

    const std::unique_ptr<QWidget> chip(appicon::Chip(72));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->size(), QSize(72, 72));
    const QImage shot = chip->grab().toImage();
    EXPECT_EQ(shot.pixelColor(36, 36).alpha(), 255);
}

// Sets the locale for one test and puts English back afterwards.
struct LocaleGuard {
    explicit LocaleGuard(i18n::Locale locale) { i18n::SetLocale(locale); }
    ~LocaleGuard() { i18n::SetLocale(i18n::Locale::EnUS); }
};

// One window with a quitting flag and a count of quit requests, shown as the tray menu would.
template <typename W>
struct Shown {
    Shown() {
        window.Show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    QString text(const char* name) const { return window.template findChild<QLabel*>(name)->text(); }
    QPushButton* ok() const { return window.template findChild<QPushButton*>("ok"); }

    bool quitting = false;
    int quits = 0;
    W window{nullptr, [this] { return quitting; }, [this] { ++quits; }};
};

void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &up);
    QCoreApplication::processEvents();
}

QStringList texts(const QWidget* root, const char* name) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>(name))
        out << label->text();
    return out;
}

TEST(AboutWindow, ShowsNameVersionTaglineBuildAndWebSiteInTheCurrentLanguage) {
    Shown<about::Window> about;
    EXPECT_TRUE(about.window.isVisible());
    EXPECT_EQ(about.window.size(), QSize(340, 320));
    EXPECT_EQ(about.window.windowTitle(), "About Vantrel");
    EXPECT_EQ(about.text("name"), "Vantrel");
    EXPECT_TRUE(about.text("versionLine").startsWith("0.6.5"));
    EXPECT_EQ(about.text("versionLine").toStdString(), buildinfo::AboutVersionLine());
    EXPECT_EQ(about.text("tagline"), "Focus and breaks, in rhythm.");
    EXPECT_EQ(about.text("buildLine").toStdString(), buildinfo::AboutBuildLine());
    EXPECT_TRUE(about.text("webSite").contains(">https://vantrel.net</a>"));
    EXPECT_EQ(about.ok()->text(), "OK");

    LocaleGuard zh(i18n::Locale::ZhCN);
    about.window.RefreshLocale();
    EXPECT_EQ(about.window.windowTitle(), "关于 Vantrel");
    EXPECT_EQ(about.text("tagline"), "专注与休息，张弛有度。");
    EXPECT_EQ(about.text("buildLine").toStdString(), buildinfo::AboutBuildLine());
    EXPECT_EQ(about.ok()->text(), "确定");
}

TEST(AboutWindow, KeepsEveryPartInsideTheWindowWithoutOverlap) {
    for (const i18n::Locale locale : {i18n::Locale::EnUS, i18n::Locale::ZhCN}) {
        LocaleGuard guard(locale);
        Shown<about::Window> about;
        QList<QWidget*> parts{
            about.window.findChild<QWidget*>("name"),    about.window.findChild<QWidget*>("versionLine"),
            about.window.findChild<QWidget*>("tagline"), about.window.findChild<QWidget*>("buildLine"),
            about.window.findChild<QWidget*>("webSite"), about.ok()};
        for (int i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(about.window.rect().contains(parts[i]->geometry()))
                << parts[i]->objectName().toStdString();
            const int needed = parts[i]->hasHeightForWidth() ? parts[i]->heightForWidth(parts[i]->width())
                                                             : parts[i]->sizeHint().height();
            EXPECT_GE(parts[i]->height(), needed) << "cut off: " << parts[i]->objectName().toStdString();
            if (i > 0) {
                EXPECT_LE(parts[i - 1]->geometry().bottom(), parts[i]->geometry().top());
            }
        }
        EXPECT_GE(about.ok()->width(), 88);
    }
}

// Stands in for the browser: QDesktopServices hands it the https links it would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("https"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(AboutWindow, ClickingTheLinkOpensTheWebSite) {
    UrlCatcher browser;
    Shown<about::Window> about;
    auto* link = about.window.findChild<QLabel*>("webSite");
    const QPoint centre = link->rect().center();
    QMouseEvent down(QEvent::MouseButtonPress, centre, link->mapToGlobal(centre), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, centre, link->mapToGlobal(centre), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(link, &down);
    QCoreApplication::sendEvent(link, &up);
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://vantrel.net")});
}

TEST(HelpWindow, ShowsFourSectionsOfBulletsInTheCurrentLanguage) {
    struct Case {
        i18n::Locale locale;
        const char* title;
        QStringList sectionTitles;
        const char* notifyOnWindows;  // a bullet of the notification section
        const char* ok;
    };
    const Case cases[] = {
        {i18n::Locale::EnUS,
         "Help",
         {"Focus & break segments", "Notifications", "Away from your desk", "Hotkey & hot corner"},
         "Run Vantrel.exe from its install or zip folder",
         "OK"},
        {i18n::Locale::ZhCN,
         "帮助",
         {"专注与休息时段", "通知", "离开电脑时", "快捷键与触发角"},
         "请从安装目录或解压后的文件夹运行 Vantrel.exe",
         "确定"},
    };
    Shown<help::Window> help;
    for (const Case& c : cases) {
        i18n::SetLocale(c.locale);
        help.window.RefreshLocale();
        EXPECT_EQ(help.window.windowTitle(), c.title);
        EXPECT_EQ(help.text("title"), c.title);
        EXPECT_EQ(texts(&help.window, "sectionTitle"), c.sectionTitles);
        const QStringList bullets = texts(&help.window, "bullet");
        EXPECT_EQ(bullets.size(), 5 + 4 + 5 + 4);
        EXPECT_TRUE(bullets[5 + 2].startsWith(c.notifyOnWindows)) << bullets[5 + 2].toStdString();
        EXPECT_EQ(help.ok()->text(), c.ok);
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

TEST(HelpWindow, WrapsLongBulletsInsideTheColumnAndScrolls) {
    for (const i18n::Locale locale : {i18n::Locale::EnUS, i18n::Locale::ZhCN}) {
        LocaleGuard guard(locale);
        Shown<help::Window> help;
        auto* scroll = help.window.findChild<QScrollArea*>();
        const int viewport = scroll->viewport()->width();
        for (QLabel* bullet : help.window.findChildren<QLabel*>("bullet")) {
            const QRect r(bullet->mapTo(scroll->widget(), QPoint(0, 0)), bullet->size());
            EXPECT_LE(r.right(), viewport) << bullet->text().toStdString();
            EXPECT_GE(bullet->height(), bullet->heightForWidth(bullet->width()))
                << bullet->text().toStdString();
        }
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the sections are taller than the window";
        EXPECT_TRUE(help.window.rect().contains(help.ok()->geometry()));
    }
}

// Both windows answer the keyboard, OK, loss of focus and a close request the same way.
template <typename W>
void hidesAndQuitsAsTheUserAsks() {
    struct Case {
        const char* name;
        std::function<void(Shown<W>&)> act;
        bool visibleAfter;
        int quits;
    };
    const Case cases[] = {
        {"Escape", [](Shown<W>& s) { press(&s.window, Qt::Key_Escape); }, false, 0},
        {"Ctrl+W", [](Shown<W>& s) { press(&s.window, Qt::Key_W, Qt::ControlModifier); }, false, 0},
        {"Ctrl+Q", [](Shown<W>& s) { press(&s.window, Qt::Key_Q, Qt::ControlModifier); }, true, 1},
        {"OK", [](Shown<W>& s) { s.ok()->click(); }, false, 0},
        {"click outside",
         [](Shown<W>&) {
             QWidget elsewhere;
             elsewhere.show();
             QApplication::setActiveWindow(&elsewhere);
             QCoreApplication::processEvents();
         },
         false, 0},
        {"close while running: hidden, kept", [](Shown<W>& s) { EXPECT_FALSE(s.window.close()); }, false, 0},
        {"close while quitting: closed",
         [](Shown<W>& s) {
             s.quitting = true;
             EXPECT_TRUE(s.window.close());
         },
         false, 0},
    };
    for (const Case& c : cases) {
        Shown<W> s;
        ASSERT_TRUE(s.window.isVisible()) << c.name;
        c.act(s);
        EXPECT_EQ(s.window.isVisible(), c.visibleAfter) << c.name;
        EXPECT_EQ(s.quits, c.quits) << c.name;
    }
}

// A panel opened on a dark desktop, which then turns light and dark again.
template <typename W>
void followsTheDesktop() {
    testing::DesktopPalette desktop;
    desktop.Dark();
    Shown<W> panel;
    SCOPED_TRACE(panel.window.windowTitle().toStdString());
    ASSERT_TRUE(panel.window.isVisible());
    testing::ExpectFaceAndReadableTexts(&panel.window, "#18181b");
    desktop.Light();
    testing::ExpectFaceAndReadableTexts(&panel.window, "#ffffff");
    desktop.Dark();
    testing::ExpectFaceAndReadableTexts(&panel.window, "#18181b");
}

TEST(AboutAndHelpWindows, FollowTheDesktopFromTheStartAndWhenItTurns) {
    followsTheDesktop<about::Window>();
    followsTheDesktop<help::Window>();
}

TEST(AboutWindow, HidesOnEscapeCtrlWOkAndFocusLossQuitsOnCtrlQ) {
    hidesAndQuitsAsTheUserAsks<about::Window>();
}

TEST(HelpWindow, HidesOnEscapeCtrlWOkAndFocusLossQuitsOnCtrlQ) {
    hidesAndQuitsAsTheUserAsks<help::Window>();
}

TEST(AboutWindow, OpensNoMoreOnceTheApplicationQuits) {
    Shown<about::Window> about;
    about.window.Hide();
    about.quitting = true;
    about.window.Show();
    EXPECT_FALSE(about.window.isVisible());
}

}  // namespace
}  // namespace vantrel

#include "about_help_test.moc"
