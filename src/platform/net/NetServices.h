#pragma once

#include <filesystem>

namespace narik {

class Engine;
struct BuildSettings;

// The services that reach outside the device: the build's settings, the network's reachability, the
// web address opener and the cloud database (its queue in the data directory).
void InstallNetServices(Engine& engine, const BuildSettings& settings, const std::filesystem::path& dataDir);

}  // namespace narik
