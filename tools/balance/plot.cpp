/*
 * Draws the level rows as a PNG with two panels, win rate above and margin below. PLplot keeps its
 * state between calls, so the order matters: device, file and page settings, then `plinit`, then
 * each panel followed by its own lines and points, and `plend` last. Conditions that PLplot would
 * meet with a prompt or by ending the program are tested first and come back as a `problem` text.
 * A build without PLplot gets a function of the same signature that only reports this.
 */
#include "plot.h"

#if LANECLASH_PLPLOT
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#endif

namespace balance {

#if LANECLASH_PLPLOT

namespace {

// Used both for the driver check and for `plsdev`, so the device that was looked for is the one
// that is opened.
constexpr const char* kDevice = "pngcairo";

bool hasDevice() {
    // PLplot fills arrays the caller provides; `count` goes in as their size.
    std::vector<const char*> menuList(256), nameList(256);
    const char** menus = menuList.data();
    const char** names = nameList.data();
    int count = static_cast<int>(nameList.size());
    plgDevs(&menus, &names, &count);
    // `count` now holds the number of devices PLplot reported, so the loop stays within the filled
    // part of the list.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(names[i], kDevice) == 0) return true;
    return false;
}

}  // namespace

bool PlotLevels(const std::vector<LevelRow>& rows, const std::string& file, std::string& problem) {
    if (rows.empty()) {
        problem = "no levels to plot";
        return false;
    }
    // Without its driver PLplot would ask on the terminal for another device.
    if (!hasDevice()) {
        problem = "PLplot has no PNG driver (install plplot-driver-cairo)";
        return false;
    }
    // The temporary stream creates or empties the file and closes it at the end of the condition,
    // before PLplot opens it by name.
    if (!std::ofstream(file, std::ios::binary)) {  // PLplot would end the program on it
        problem = "cannot write " + file;
        return false;
    }
    std::vector<PLFLT> level, winRate, margin, low, high;
    // Starting both at 0 keeps the zero line inside the margin panel even when every margin has
    // the same sign.
    PLFLT marginMin = 0, marginMax = 0;
    for (const LevelRow& r : rows) {
        level.push_back(r.level);
        winRate.push_back(r.winRate * 100);
        margin.push_back(r.marginMean);
        low.push_back(r.marginMean - r.marginSpread);
        high.push_back(r.marginMean + r.marginSpread);
        marginMin = std::min(marginMin, low.back());
        marginMax = std::max(marginMax, high.back());
    }
    // Half a level of room on each side keeps the end points off the frame: levels 1 to 10 span
    // 0.5 to 10.5. Taking the ends from the first and last row requires rows in ascending level
    // order.
    const PLFLT first = rows.front().level - 0.5, last = rows.back().level + 0.5;
    const PLINT n = static_cast<PLINT>(rows.size());

    plsdev(kDevice);
    plsfnam(file.c_str());
    plspage(0, 0, 1000, 800, 0, 0);
    plscolbg(255, 255, 255);
    plssub(1, 2);
    plinit();
    plscol0(15, 0, 0, 0);  // axes and labels black on the white background

    // One tick a level; the win-rate panel with a line at 50 %, the margin panel with one at 0.
    const auto panel = [&](PLFLT low, PLFLT high, const char* xOptions, const char* yLabel,
                           const char* title) {
        // `pladv(0)` moves on to the next panel, and `plwind` sets its coordinates. What is drawn
        // afterwards lands in that panel, so a panel's data must be drawn before the next `panel`
        // call.
        pladv(0);
        plvsta();
        plwind(first, last, low, high);
        plcol0(15);
        plbox(xOptions, 1.0, 0, "bcnstv", 0.0, 0);
        pllab("level", yLabel, title);
    };
    panel(0, 100, "bcnst", "win rate (%)", "Player's win rate by level");
    plcol0(7);
    const PLFLT ends[] = {first, last}, half[] = {50, 50};
    plline(2, ends, half);
    plcol0(9);
    plline(n, level.data(), winRate.data());
    plpoin(n, level.data(), winRate.data(), 17);

    // The range is widened by at least one member and rounded outwards: bars from -3.4 to 7.2 give
    // an axis from -5 to 9. The "a" in the options draws the line at 0.
    panel(std::floor(marginMin - 1), std::ceil(marginMax + 1), "abcnst", "margin (members)",
          "Margin from the player's view: mean and one standard deviation");
    plcol0(1);
    plerry(n, level.data(), low.data(), high.data());
    plcol0(9);
    plpoin(n, level.data(), margin.data(), 17);
    // Ends the PLplot session, which completes and closes the file.
    plend();
    return true;
}

#else

bool PlotLevels(const std::vector<LevelRow>&, const std::string&, std::string& problem) {
    problem = "this build has no PLplot (install libplplot-dev and plplot-driver-cairo, then build again)";
    return false;
}

#endif

}  // namespace balance
