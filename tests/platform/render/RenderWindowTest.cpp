#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// Runs the game in a window on a virtual display and checks the screenshot shows a lit scene:
// the right size, neither black nor washed out, with sky, shade and colour in it.
TEST(RenderWindow, screenshot_under_a_virtual_display_shows_a_lit_scene) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "narik-render-window-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    // The leak checker cannot follow a GL driver's threads (it crashes under llvmpipe) and the
    // desktop libraries keep D-Bus buffers for the life of the process; this run checks pixels.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' ") + NARIK_BINARY +
        " --scene RenderTest --seconds 2 --screenshot " + shot + " --data-dir " + (dir / "data").string() +
        " > " + (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt");
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    double sum = 0, sumSq = 0;
    std::set<int> colours;
    const int n = w * h;
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = pixels + i * 3;
        double lum = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += lum;
        sumSq += lum * lum;
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    stbi_image_free(pixels);
    const double mean = sum / n, deviation = std::sqrt(sumSq / n - mean * mean);
    EXPECT_GT(mean, 60.0);
    EXPECT_LT(mean, 215.0);
    EXPECT_GT(deviation, 20.0) << "light and shade, not a flat fill";
    EXPECT_GT(colours.size(), 200u);
}

}  // namespace
