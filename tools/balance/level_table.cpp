#include "level_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace balance {

namespace {

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double spread(const std::vector<double>& v) {
    if (v.size() < 2) return 0;
    const double m = mean(v);
    double sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

LevelRow Summarize(int level, const std::vector<RunResult>& runs, int failed) {
    LevelRow row;
    row.level = level;
    row.failed = failed;
    std::vector<double> margins, winMargins, seconds, tp, hp, to, ho;
    for (const RunResult& r : runs) {
        if (r.result == Result::Skipped) {
            ++row.skipped;
            continue;
        }
        ++row.played;
        const bool won = r.result == Result::Win;
        row.wins += won ? 1 : 0;
        margins.push_back(won ? r.left : -r.left);
        if (won) winMargins.push_back(r.left);
        seconds.push_back(r.seconds);
        tp.push_back(r.throwsPlayer);
        hp.push_back(r.hitsPlayer);
        to.push_back(r.throwsOpponent);
        ho.push_back(r.hitsOpponent);
    }
    row.winRate = row.played > 0 ? static_cast<double>(row.wins) / row.played : 0;
    row.marginMean = mean(margins);
    row.marginSpread = spread(margins);
    row.winMarginMedian = median(winMargins);
    row.seconds = mean(seconds);
    row.throwsPlayer = mean(tp);
    row.hitsPlayer = mean(hp);
    row.throwsOpponent = mean(to);
    row.hitsOpponent = mean(ho);
    return row;
}

void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out) {
    char line[256];
    out << "level  played  win%  margin    sd  win-median  time_s  throws/hits player  throws/hits "
           "opponent\n";
    for (const LevelRow& r : rows) {
        if (r.played == 0)  // Nothing to measure: dashes rather than zeros that read as results.
            std::snprintf(line, sizeof line, "%5d  %6d  %4s  %6s  %4s  %10s  %6s  %8s / %-8s  %10s / %s",
                          r.level, 0, "-", "-", "-", "-", "-", "-", "-", "-", "-");
        else
            std::snprintf(line, sizeof line,
                          "%5d  %6d  %4.0f  %+6.1f  %4.1f  %10.1f  %6.1f  %8.1f / %-8.1f  %10.1f / %.1f",
                          r.level, r.played, r.winRate * 100, r.marginMean, r.marginSpread, r.winMarginMedian,
                          r.seconds, r.throwsPlayer, r.hitsPlayer, r.throwsOpponent, r.hitsOpponent);
        out << line;
        if (r.skipped > 0) out << "  (skipped " << r.skipped << ")";
        if (r.failed > 0) out << "  (failed " << r.failed << ")";
        out << "\n";
    }
}

void WriteCsv(const std::vector<LevelRow>& rows, std::ostream& out) {
    out << "level,played,wins,skipped,failed,win_rate,margin_mean,margin_sd,win_margin_median,time_s,"
           "throws_player,hits_player,throws_opponent,hits_opponent\n";
    char line[512];
    for (const LevelRow& r : rows) {
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%.4f,%.3f,%.3f,%.1f,%.3f,%.3f,%.3f,%.3f,%.3f\n",
                      r.level, r.played, r.wins, r.skipped, r.failed, r.winRate, r.marginMean, r.marginSpread,
                      r.winMarginMedian, r.seconds, r.throwsPlayer, r.hitsPlayer, r.throwsOpponent,
                      r.hitsOpponent);
        out << line;
    }
}

}  // namespace balance
