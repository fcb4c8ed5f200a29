#include "ui/reminder/screen_covers.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QShortcut>
#include <QWidget>

namespace vantrel::reminder {

// One screen's plain background: the prompt's face colour and nothing to click.
class CoverWindow final : public QWidget {
public:
    CoverWindow(const ScreenCovers::Hooks& hooks, const QString& title) : hooks(hooks) {
        setObjectName("promptCover");
        // As the content's window: off the taskbar, frameless, above everything.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The keyboard stays with the content, where the buttons are.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(title);
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            auto* shortcut = new QShortcut(keys, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this] {
                if (this->hooks.HideIfUnlocked) this->hooks.HideIfUnlocked();
            });
        }
    }

    void SetBackground(const QColor& color) {
        if (color == background) return;
        background = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), background); }
    void closeEvent(QCloseEvent* event) override {
        event->setAccepted(hooks.CloseRequested && hooks.CloseRequested());
    }

private:
    const ScreenCovers::Hooks& hooks;
    QColor background = Qt::white;
};

void CoverScreen(QWidget* window, QScreen* screen) {
    if (screen == nullptr) return;
    // With screens of different scales the window must first belong to its new screen, so
    // that the geometry below is read in that screen's pixels.
    if (window->screen() != screen) window->setScreen(screen);
    const QRect area = screen->geometry();
    window->setFixedSize(area.size());
    window->move(area.topLeft());
}

QScreen* PointerScreen() {
    if (QScreen* under = QGuiApplication::screenAt(QCursor::pos())) return under;
    return QGuiApplication::primaryScreen();
}

ScreenCovers::ScreenCovers(QWidget* c, Hooks h) : content(c), hooks(std::move(h)) {
    content->installEventFilter(this);
}

ScreenCovers::~ScreenCovers() {
    unfollow();
}

void ScreenCovers::Show(QScreen* screen) {
    contentScreen = screen;
    place();
    follow();
}

void ScreenCovers::SetBackground(const QColor& color) {
    background = color;
    for (const auto& cover : covers)
        cover->SetBackground(color);
}

std::vector<QWidget*> ScreenCovers::Shown() const {
    std::vector<QWidget*> shown;
    for (const auto& cover : covers)
        if (cover->isVisible()) shown.push_back(cover.get());
    return shown;
}

bool ScreenCovers::eventFilter(QObject* watched, QEvent* event) {
    // However the content hid (a button, a key, a close, the program), the covers go with it.
    if (watched == content && event->type() == QEvent::Hide) hideAll();
    return false;
}

void ScreenCovers::place() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A screen that went away no longer holds the content: it moves to where the user is.
    if (contentScreen == nullptr || !screens.contains(contentScreen.data())) {
        contentScreen = PointerScreen();
        CoverScreen(content, contentScreen);
    } else if (content->geometry() != contentScreen->geometry()) {
        CoverScreen(content, contentScreen);
    }
    std::vector<QScreen*> others;
    for (QScreen* s : screens)
        if (s != contentScreen) others.push_back(s);
    // Covers are made as screens need them and dropped with the screens they covered.
    covers.resize(std::min(covers.size(), others.size()));
    while (covers.size() < others.size()) {
        covers.push_back(std::make_unique<CoverWindow>(hooks, content->windowTitle()));
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        CoverWindow* cover = covers[i].get();
        cover->setWindowTitle(content->windowTitle());
        cover->SetBackground(background);
        CoverScreen(cover, others[i]);
        cover->show();
        cover->raise();
    }
}

void ScreenCovers::follow() {
    if (!followed.empty()) return;
    auto* app = qGuiApp;
    auto watchScreen = [this](QScreen* s) {
        followed.push_back(connect(s, &QScreen::geometryChanged, this, [this] { place(); }));
    };
    for (QScreen* s : QGuiApplication::screens())
        watchScreen(s);
    followed.push_back(connect(app, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* s) {
        watchScreen(s);
        place();
    }));
    // Qt has already taken the screen out of its list; covers and content are moved off it
    // here, before Qt would move what is left on it to the primary screen.
    followed.push_back(connect(app, &QGuiApplication::screenRemoved, this, [this] { place(); }));
}

void ScreenCovers::unfollow() {
    for (const QMetaObject::Connection& c : followed)
        disconnect(c);
    followed.clear();
}

void ScreenCovers::hideAll() {
    unfollow();
    for (const auto& cover : covers)
        cover->hide();
}

}  // namespace vantrel::reminder
