#pragma once

namespace narik {

class AdManager;
class Engine;

// The advert objects every scene places: the bootstrap with its two placements, the blocking
// overlay with its loading sign, and the empty advert interface. They live across scenes; the
// copies a later scene brings remove themselves.
void CreateAdObjects(Engine& engine);

}  // namespace narik
