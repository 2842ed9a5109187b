/*
 * Polls the order manager on each Update and repaints the caption and background only when its
 * flag differs from shown_, whose initial -1 forces a first paint.
 */
#include "orders/StatusAplikasiLabel.h"

#include "orders/Kiv_OrderManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace narik {

void StatusAplikasiLabel::Update() {
    if (!orderManager) return;
    const int online = orderManager->statusAplikasi ? 1 : 0;
    if (online == shown_) return;
    shown_ = online;
    if (caption) caption->text = online ? "Online" : "Offline";
    if (background) background->color = online ? onlineColor : offlineColor;
}

}  // namespace narik
