#pragma once

namespace narik {

class Engine;
class GameObject;

// Merges the meshes of every active renderer under `root` (the root included) that share a
// material, a layer and a square cell of `cellSize` metres into one mesh in world space, drawn by a
// new object "Static Batch" under the root. The originals stay (with their bounds, tags and
// colliders) but are no longer drawn. For the city's buildings, streets and props that never move
// or hide. Returns the number of batches made.
int CombineStaticBatches(Engine& engine, GameObject& root, float cellSize = 160.f);

}  // namespace narik
