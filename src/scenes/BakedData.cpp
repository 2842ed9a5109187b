#include "scenes/BakedData.h"

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "scenes/city/CityLayout.h"
#include "scenes/kota/KotaScene.h"

namespace narik {

bool BakeGameData(const std::filesystem::path& bakedDataDir) {
    const city::CityLayout layout = city::Generate(KotaSettings::kCitySeed);
    // The default settings, as the loading screen cuts the street's mesh with them.
    return NavMeshBuilder::Bake(KotaNavGeometry(layout), NavMeshBuildSettings{},
                                bakedDataDir / kNavigationFolder);
}

}  // namespace narik
