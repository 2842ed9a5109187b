#include <gtest/gtest.h>

#include <memory>

#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "scenes/city/CityLayout.h"
#include "scenes/kota/KotaScene.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

// The loading screen cuts the street's navigation mesh from the layout before any object exists;
// the mesh is only right if that input is exactly what the built street marks.
TEST(KotaLoader, navigation_input_from_the_layout_is_the_built_streets) {
    test::TempDir dir("narik-kota-loader");
    Engine engine(3);
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.Path().string();
    InstallPlatformServices(engine, options);
    InstallNullRenderer(engine);
    auto layout = std::make_shared<const city::CityLayout>(city::Generate(KotaSettings::kCitySeed));
    BuildKota(engine, layout);

    NavGeometry fromLayout = KotaNavGeometry(*layout);
    NavGeometry fromScene = CollectKotaNavGeometry(engine);
    ASSERT_FALSE(fromLayout.empty());
    EXPECT_EQ(fromLayout.TriangleCount(), fromScene.TriangleCount());
    EXPECT_EQ(fromLayout.Hash(), fromScene.Hash());
}

}  // namespace
}  // namespace narik
