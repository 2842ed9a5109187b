#pragma once

#include "bot/LaneRouter.h"
#include "platform/engine/Component.h"

namespace narik {

// The town's streets as a rider who knows them has them in mind, kept on the street scene's root:
// the autopilot plans its keep-left routes with it and the run report judges the side of the road
// ridden on by it.
class StreetMap : public Component {
  public:
    LaneRouter router;
};

}  // namespace narik
