/*
 * Looks up the graphic's RectTransform afresh on each call, caching nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace narik {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace narik
