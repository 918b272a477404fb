// Writes a generated roster in CSV for tallymere-calc's benchmark: a header naming every input
// column, then ROWS players. In the roster "mixed" every other row is a batter (at-bats, hits,
// plate appearances, times on base and total bases, asking for ba, oba and sp) and the others
// pitchers (wins, losses, innings, thirds and their counts, asking for wl, era, so, bb and h);
// in "full" every row gives every column and asks for all eight statistics. All numbers are
// usable, so that every cell is answered. The same arguments give the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const bool full = argc == 3 && std::strcmp(argv[2], "full") == 0;
    if (argc != 3 || (!full && std::strcmp(argv[2], "mixed") != 0)) {
        std::fprintf(stderr, "usage: make_roster ROWS mixed|full\n");
        return 2;
    }
    const long rows = std::strtol(argv[1], nullptr, 10);
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    const auto next = [&state](unsigned bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % bound);
    };
    std::string out =
        "name,wins,losses,at_bats,hits,plate_appearances,times_on_base,total_bases,innings,"
        "thirds,earned_runs,strikeouts,walks,hits_allowed\r\n";
    char line[256];
    for (long i = 0; i < rows; ++i) {
        const unsigned atBats = 1 + next(650), hits = next(atBats + 1);
        const unsigned appearances = atBats + next(80);
        const unsigned onBase = hits + next(appearances - hits + 1);
        const unsigned totalBases = hits + next(hits + 1);
        const unsigned wins = 1 + next(25), losses = next(25);
        const unsigned innings = 1 + next(250), thirds = next(3);
        const unsigned runs = next(120), strikeouts = next(300), walks = next(100),
                       hitsAllowed = next(260);
        if (full) {
            std::snprintf(line, sizeof line,
                          "Player %ld,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u\r\n", i, wins, losses,
                          atBats, hits, appearances, onBase, totalBases, innings, thirds, runs,
                          strikeouts, walks, hitsAllowed);
        } else if (i % 2 == 0) {
            std::snprintf(line, sizeof line, "Batter %ld,,,%u,%u,%u,%u,%u,,,,,,\r\n", i, atBats,
                          hits, appearances, onBase, totalBases);
        } else {
            std::snprintf(line, sizeof line, "Pitcher %ld,%u,%u,,,,,,%u,%u,%u,%u,%u,%u\r\n", i,
                          wins, losses, innings, thirds, runs, strikeouts, walks, hitsAllowed);
        }
        out += line;
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fclose(stdout) == 0 ? 0 : 1;
}
