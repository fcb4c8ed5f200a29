#include "core/inactivity/debouncer.h"

#include "core/debug/debug.h"
#include "core/log/log.h"

namespace vantrel::inactivity {

namespace {
void debugLine(const char* line) {
    if (debug::Enabled()) log::Write(line);
}
}  // namespace

void Debouncer::Tick(bool nowAway, Instant now) {
    if (!OnBreak || !OnFocus) return;
    if (!awaySeen || nowAway != away) {
        awaySeen = true;
        away = nowAway;
        if (OnAway) OnAway(nowAway);
        debugLine(nowAway ? "会话进入锁屏/离台" : "会话回到开屏");
    }
    if (nowAway) {
        if (!autoBreak && !lockPending) {
            lockPending = true;
            lockSince = now;
        }
        if (lockPending && !autoBreak && now - lockSince >= kAwayBeforeBreak) {
            autoBreak = true;
            lockPending = false;
            debugLine("锁屏满 10s，自动休息");
            OnBreak(lockSince + kAwayBeforeBreak);
        }
        return;
    }
    if (autoBreak) {
        autoBreak = false;
        lockPending = false;
        debugLine("开屏，自动工作（新本段）");
        OnFocus();
    } else if (lockPending) {
        lockPending = false;
        debugLine("开屏，短锁屏结束，保持本段计时");
    }
}

}  // namespace vantrel::inactivity
