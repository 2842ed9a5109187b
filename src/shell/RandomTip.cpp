/*
 * Puts a randomly picked tip in the text on each enable; an empty list leaves the text alone.
 */
#include "shell/RandomTip.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace narik {

void RandomTip::OnEnable() {
    if (!text || tips.empty()) return;
    text->text = tips[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(tips.size())))];
}

}  // namespace narik
