#include "world/ClockReport.h"

#include "core/StoreKeys.h"
#include "platform/app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace narik {

void AddClockToReport(Engine& engine) {
    RunReport* report = engine.service<RunReport>();
    if (!report) return;
    // Written as the game quits, after every clock has saved itself.
    report->AddSection([&engine](JsonValue& out) {
        const KeyValueStore* store = engine.service<KeyValueStore>();
        out.Set("clock", store ? store->GetString(keys::kSavedTime, keys::kDefaultSavedTime)
                               : std::string(keys::kDefaultSavedTime));
    });
}

}  // namespace narik
