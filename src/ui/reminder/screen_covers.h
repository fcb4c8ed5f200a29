// The rest of the desktop while the prompt shows: a plain window over every screen but the
// one that holds the prompt's content, so the desktop is covered everywhere yet nothing is
// asked twice. The screens are followed while the prompt shows: a screen that comes gets a
// cover, one that goes takes its cover with it, and content whose screen went moves to the
// pointer's screen. The covers hide with the content and obey its lock for keys and close.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vantrel::reminder {

class CoverWindow;

// Sizes and moves a top-level window over the whole of a screen (not its work area).
void CoverScreen(QWidget* window, QScreen* screen);

// Where the content goes: the screen under the pointer, else the primary one.
QScreen* PointerScreen();

class ScreenCovers final : public QObject {
public:
    struct Hooks {
        // Escape or Ctrl+W on a cover: what the same keys do on the content.
        std::function<void()> HideIfUnlocked;
        // A close request on a cover: true lets the cover close (the program is quitting);
        // otherwise the content decides whether the prompt hides.
        std::function<bool()> CloseRequested;
    };

    // content: the prompt's own window, which outlives this object.
    ScreenCovers(QWidget* content, Hooks hooks);
    ~ScreenCovers() override;

    // The content is on contentScreen: cover every other screen and follow the screens until
    // the content hides.
    void Show(QScreen* contentScreen);
    void SetBackground(const QColor& color);
    // The covers now shown.
    std::vector<QWidget*> Shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void follow();
    void unfollow();
    void hideAll();

    QWidget* content;
    Hooks hooks;
    QPointer<QScreen> contentScreen;
    std::vector<std::unique_ptr<CoverWindow>> covers;
    QColor background = Qt::white;
    std::vector<QMetaObject::Connection> followed;
};

}  // namespace vantrel::reminder
