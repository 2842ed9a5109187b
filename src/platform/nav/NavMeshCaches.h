#pragma once

#include <filesystem>

namespace narik {

// Where built navigation meshes are kept between starts, each a directory holding one cache file.
// `baked` is read-only: meshes cut when the game was built and shipped beside it; the game never
// writes there. `writable` is the data directory's, where a mesh built at run time is stored for the
// next start. Either may be empty (none).
struct NavMeshCaches {
    std::filesystem::path baked;
    std::filesystem::path writable;
};

}  // namespace narik
