// Commands that need the event system, the look controls, the keys, focus, advertising and
// analytics. Each has its entry already, so a scenario that uses one says plainly that it is
// not available yet. To plug one in, replace its entry here with a handler that finds its
// element with `call.runner.resolver().object(call.arg(0))` and delivers its event with
// `call.runner.run_input_frame(...)`.
#include "app/headless/CommandTable.h"

namespace veltrane {

void add_input_commands(CommandTable& t) {
    for (const char* name : {"click", "pointer", "slider", "drag", "aim", "fire", "key", "focus", "ads"})
        t.add_pending(name);
    for (const char* name : {"interactable", "analytics", "no-analytics", "ads"}) t.add_pending_expect(name);
}

} // namespace veltrane
