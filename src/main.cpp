/*
 * Turns the command line into one run of the game. Options that only print or bake end the process
 * before an App exists; otherwise the App is built, given its scenes and extras, and run. What is
 * registered or installed goes onto the app's engine before Run, whose result becomes the exit
 * code. The codes chosen here are 2 for a command line that does not parse and 1 for a failed bake
 * or an unwritten report.
 */
#include <iostream>
#include <string>
#include <vector>

#include "bot/DriverBot.h"
#include "bot/RideLedger.h"
#include "core/GameLayers.h"
#include "core/StoreKeys.h"
#include "platform/ads/AdMediation.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/app/RunReport.h"
#include "platform/app/WindowFrontEnd.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/BakedData.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneInspection.h"
#include "scenes/ads/HouseAdCards.h"
#include "scenes/dev/AdTestScene.h"
#include "scenes/dev/CustomerTestScenes.h"
#include "scenes/dev/KotaViewScenes.h"
#include "scenes/dev/OrderTestScene.h"
#include "scenes/dev/PlaceViewScenes.h"
#include "scenes/dev/RenderTestScene.h"
#include "scenes/dev/ShellTestScene.h"
#include "scenes/dev/WidgetTestScene.h"
#include "shell/SaveWarningBanner.h"
#include "world/ClockReport.h"

int main(int argc, char** argv) {
    // Leaves out argv[0], which by convention is the program's name.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = narik::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << parsed.error << "\n";
        return 2;
    }
    // A reference into parsed, which lives until main returns, so it stays valid for the whole
    // run.
    const narik::AppOptions& options = *parsed.options;
    if (options.showHelp) {
        std::cout << narik::CommandLineHelp();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "narik " << options.build.version << "\n";
        return 0;
    }
    if (!options.bakeInto.empty()) return narik::BakeGameData(options.bakeInto) ? 0 : 1;
    narik::App app(options, narik::WindowFrontEnd::Create);
    // Replaces the saved world time before the run starts; without a store the option has no
    // effect.
    if (!options.clock.empty())
        if (auto* store = app.engine().service<narik::KeyValueStore>())
            store->SetString(narik::keys::kSavedTime, options.clock);
    narik::AttachHouseAdCards(app.engine());
    narik::RegisterGameScenes(app.engine());
    app.SetInspectionExtras(narik::DescribeGameScene);
    app.SetLayerNames(narik::layers::kNames);
    narik::RegisterKotaViewScenes(app.engine());
    narik::RegisterRenderTestScene(app.engine());
    narik::RegisterWidgetTestScene(app.engine());
    narik::RegisterCustomerTestScenes(app.engine());
    narik::RegisterOrderTestScene(app.engine());
    narik::RegisterShellTestScenes(app.engine());
    narik::RegisterPlaceViewScenes(app.engine());
    narik::RegisterAdTestScene(app.engine());
    narik::SaveWarningBanner::Install(app.engine());
    // Stays null when no report file was asked for, and the additions to the report below depend
    // on it.
    narik::RunReport* report =
        options.reportFile.empty() ? nullptr : &narik::RunReport::Install(app.engine(), options.reportFile);
    if (report) narik::AddClockToReport(app.engine());
    if (report) narik::AdMediation::AddToReport(app.engine());
    if (options.autopilot) narik::DriverBot::Install(app.engine());
    if (!options.reportFile.empty()) narik::RideLedger::Install(app.engine());
    const int code = app.Run();
    // A run asked for its figures fails when they never reached the file.
    if (code == 0 && report && report->writeFailed()) return 1;
    // A failure code from Run is passed on unchanged; only a 0 can be turned into 1 by the check
    // above.
    return code;
}
