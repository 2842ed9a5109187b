/*
 * Builds a JSON object from the two fields and returns it as text.
 */
#include "shell/DataFeedback.h"

#include "platform/app/JsonValue.h"

namespace narik {

std::string DataFeedback::ToJson() const {
    JsonValue record = JsonValue::Object();
    record.Set("name", name);
    record.Set("feedback", feedback);
    return record.Dump();
}

}  // namespace narik
