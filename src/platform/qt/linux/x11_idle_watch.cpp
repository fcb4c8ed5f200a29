#include "platform/qt/linux/x11_idle_watch.h"

#include <xcb/screensaver.h>
#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/qt/polled_idle_watch.h"

namespace vantrel::platform {
namespace {

using Connection = std::shared_ptr<xcb_connection_t>;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return {reply, &std::free};
}

std::int64_t fromSync(xcb_sync_int64_t v) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.hi)) << 32) |
                                     v.lo);
}

xcb_sync_int64_t toSync(std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32)), static_cast<std::uint32_t>(u)};
}

Duration millis(std::int64_t ms) {
    return std::chrono::milliseconds(ms < 0 ? 0 : ms);
}

bool hasExtension(xcb_connection_t* c, xcb_extension_t* ext) {
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, ext);
    return data != nullptr && data->present;
}

// The IDLETIME system counter, or 0 where the server has none. The list is walked by hand:
// libxcb's iterator steps over each entry's padding wrongly and reads the names from the
// wrong place. Each entry is the counter (4 bytes), its resolution (8), the name's length
// (2) and the name, padded to a multiple of 4.
xcb_sync_counter_t idleTimeCounter(xcb_connection_t* c) {
    if (!hasExtension(c, &xcb_sync_id)) return 0;
    auto version = owned(xcb_sync_initialize_reply(
        c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr));
    if (!version) return 0;
    auto list = owned(xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr));
    if (!list) return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(list.get());
    const std::size_t end = sizeof(xcb_generic_reply_t) + 4 * static_cast<std::size_t>(list->length);
    std::size_t at = sizeof(xcb_sync_list_system_counters_reply_t);
    constexpr std::size_t kHead = 14;
    for (std::uint32_t i = 0; i < list->counters_len && at + kHead <= end; ++i) {
        xcb_sync_counter_t counter = 0;
        std::uint16_t nameLength = 0;
        std::memcpy(&counter, bytes + at, sizeof counter);
        std::memcpy(&nameLength, bytes + at + 12, sizeof nameLength);
        if (at + kHead + nameLength > end) break;
        const std::string_view name(reinterpret_cast<const char*>(bytes + at + kHead), nameLength);
        if (name == "IDLETIME") return counter;
        at += (kHead + nameLength + 3) & ~std::size_t{3};
    }
    return 0;
}

class SyncIdleWatch final : public IdleWatch {
public:
    SyncIdleWatch(Connection connection, xcb_sync_counter_t counter, IdleEvents events)
        : connection(std::move(connection)),
          counter(counter),
          events(std::move(events)),
          syncEvents(xcb_get_extension_data(this->connection.get(), &xcb_sync_id)->first_event),
          notifier(xcb_get_file_descriptor(this->connection.get()), QSocketNotifier::Read) {
        QObject::connect(&notifier, &QSocketNotifier::activated, [this] { readEvents(); });
    }

    ~SyncIdleWatch() override {
        *alive = false;
        if (!broken()) {
            dropAlarm();
            xcb_flush(connection.get());
        }
    }

    void Watch(Duration after) override {
        if (broken()) return;
        threshold = std::chrono::ceil<std::chrono::milliseconds>(NonNegative(after)).count();
        dropAlarm();
        if (threshold > 0) setAlarm(XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON, threshold);
        idle = false;
        xcb_flush(connection.get());
    }

private:
    bool broken() const { return dead; }

    // A comparison, not a transition: it fires at once where the counter is past the value
    // already (a new threshold reached long ago; input that came while the alarm was set).
    // With no delta it fires once and then rests.
    void setAlarm(xcb_sync_testtype_t test, std::int64_t value) {
        alarm = xcb_generate_id(connection.get());
        xcb_sync_create_alarm_value_list_t values{};
        values.counter = counter;
        values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
        values.value = toSync(value);
        values.testType = test;
        values.delta = toSync(0);
        values.events = 1;
        xcb_sync_create_alarm_aux(connection.get(), alarm,
                                  XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                      XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
                                  &values);
    }

    void dropAlarm() {
        if (alarm == 0) return;
        xcb_sync_destroy_alarm(connection.get(), alarm);
        alarm = 0;
    }

    void readEvents() {
        const std::shared_ptr<bool> living = alive;
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection.get())) {
            auto event = owned(raw);
            handle(*event);
            if (!*living) return;  // an event's handler destroyed the watch
        }
        if (xcb_connection_has_error(connection.get()) != 0) {
            // A dead socket reads as ready for ever: stop listening instead of spinning.
            log::Write("the X connection of the idle watch broke (error " +
                       std::to_string(xcb_connection_has_error(connection.get())) +
                       "): no natural breaks until the program starts again");
            dead = true;
            notifier.setEnabled(false);
        }
    }

    void handle(const xcb_generic_event_t& event) {
        if (event.response_type == 0) {
            const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
            log::Write("the X server refused a request of the idle watch (error " +
                       std::to_string(error.error_code) + ", request " + std::to_string(error.major_code) +
                       "." + std::to_string(error.minor_code) + ")");
            return;
        }
        if ((event.response_type & 0x7f) != syncEvents + XCB_SYNC_ALARM_NOTIFY) return;
        const auto& notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t&>(event);
        // An alarm replaced or dropped since (its last event may still have been on its way).
        if (notify.alarm != alarm || alarm == 0 || notify.state == XCB_SYNC_ALARMSTATE_DESTROYED) return;
        const std::int64_t value = fromSync(notify.counter_value);
        dropAlarm();
        if (!idle) {
            idle = true;
            // Input puts the counter back near zero; anything below the value read now is input.
            setAlarm(XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON, value > 0 ? value - 1 : 0);
            xcb_flush(connection.get());
            if (events.Idle) events.Idle(millis(value));
        } else {
            idle = false;
            setAlarm(XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON, threshold);
            xcb_flush(connection.get());
            if (events.Active) events.Active(Duration::zero());
        }
    }

    Connection connection;
    xcb_sync_counter_t counter;
    IdleEvents events;
    std::uint8_t syncEvents;
    QSocketNotifier notifier;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    xcb_sync_alarm_t alarm = 0;
    std::int64_t threshold = 0;  // ms
    bool idle = false;
    bool dead = false;
};

// The MIT-SCREEN-SAVER extension's time since the last input, asked of the server.
Result<Duration> screenSaverIdle(xcb_connection_t* c, xcb_window_t root) {
    if (int error = xcb_connection_has_error(c); error != 0)
        return {{}, Error("the X connection is broken (error " + std::to_string(error) + ")")};
    xcb_generic_error_t* error = nullptr;
    auto info = owned(xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, root), &error));
    if (!info) {
        const std::string code = error != nullptr ? std::to_string(error->error_code) : "none";
        std::free(error);
        return {{}, Error("the X server did not answer the screen saver query (error " + code + ")")};
    }
    return {std::chrono::milliseconds(info->ms_since_user_input), {}};
}

}  // namespace

Result<std::unique_ptr<IdleWatch>> OpenX11IdleWatch(IdleEvents events, X11IdleSource source) {
    int screenNumber = 0;
    Connection connection(xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    if (int error = xcb_connection_has_error(connection.get()); error != 0)
        return {nullptr, Error("the X display cannot be opened for the idle time (error " +
                               std::to_string(error) + ")")};
    xcb_connection_t* c = connection.get();
    xcb_prefetch_extension_data(c, &xcb_sync_id);
    xcb_prefetch_extension_data(c, &xcb_screensaver_id);

    if (source == X11IdleSource::Best) {
        if (const xcb_sync_counter_t counter = idleTimeCounter(c); counter != 0) {
            if (debug::Enabled()) log::Write("idle watch: the X server's IDLETIME alarms");
            return {std::make_unique<SyncIdleWatch>(std::move(connection), counter, std::move(events)), {}};
        }
    }
    if (!hasExtension(c, &xcb_screensaver_id))
        return {nullptr,
                Error("the X server tells no idle time (neither the SYNC extension's IDLETIME counter "
                      "nor the MIT-SCREEN-SAVER extension)")};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return {nullptr, Error("the X display has no screen " + std::to_string(screenNumber))};
    const xcb_window_t root = screens.data->root;
    // Asked once now, so that a server that lists the extension but cannot answer is told
    // here, as unavailable, rather than by the first read.
    if (const Result<Duration> first = screenSaverIdle(c, root); !first.ok()) return {nullptr, first.error};
    if (debug::Enabled())
        log::Write("idle watch: MIT-SCREEN-SAVER, read when the threshold could be reached");
    auto read = [connection = std::move(connection), root] {
        return screenSaverIdle(connection.get(), root);
    };
    return {NewPolledIdleWatch(std::move(read), std::move(events)), {}};
}

}  // namespace vantrel::platform
