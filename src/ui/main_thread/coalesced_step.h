// A step that many changes ask for and that runs once, on the main thread, for all the asks
// made before it runs. Asking only sets a flag and posts, so it is safe from any thread and
// with any lock held: the tracker asks from its change callback, under its mutex.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace vantrel::ui {

class CoalescedStep {
public:
    // The step runs in `context`'s thread, and never once `context` is destroyed.
    CoalescedStep(QObject* context, std::function<void()> step)
        : context(context), state(std::make_shared<State>(std::move(step))) {}

    void Post() {
        if (state->posted.exchange(true)) return;  // one is already on its way
        QMetaObject::invokeMethod(
            context,
            [state = state] {
                // Cleared first: a change that the step itself makes asks for one more run.
                state->posted.store(false);
                if (state->step) state->step();
            },
            Qt::QueuedConnection);
    }

private:
    struct State {
        explicit State(std::function<void()> s) : step(std::move(s)) {}
        std::atomic<bool> posted{false};
        const std::function<void()> step;
    };
    QObject* context;
    std::shared_ptr<State> state;
};

}  // namespace vantrel::ui
