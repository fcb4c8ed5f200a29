#include "core/history/csv.h"

#include <algorithm>

namespace vantrel::history {

std::string ToCsv(const std::vector<Segment>& segments) {
    std::vector<const Segment*> rows;
    for (const Segment& s : segments)
        if (!s.Running) rows.push_back(&s);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Segment* a, const Segment* b) { return a->Start.Before(b->Start); });
    std::string out = "mode,start,end,seconds,automatic\r\n";
    for (const Segment* s : rows) {
        const std::int64_t seconds = (s->Length() + 500ms) / 1s;
        out += s->Mode == timer::ModeBreak ? "break," : "focus,";
        out += s->Start.Rfc3339() + "," + s->End.Rfc3339() + "," + std::to_string(seconds) + ",";
        out += s->Automatic ? "true\r\n" : "false\r\n";
    }
    return out;
}

}  // namespace vantrel::history
