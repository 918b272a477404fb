// Measures Calculate for each statistic on varied inputs, and FormatGeneral beside
// snprintf("%.15g") on the same values, then prints how the two formatters compare.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/calculate.h"
#include "engine/number_text.h"

namespace {

using tallymere::StatKind;

constexpr std::size_t kInputCount = 1024;
constexpr tallymere::CalcOptions kOptions{'.'};

// A fixed pseudo-random sequence, so every run measures the same inputs.
class Sequence {
  public:
    std::uint64_t next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return state_ >> 17;
    }
    // A count with a varied number of digits, from 1 to about 2^bits.
    std::int64_t count(int maxBits) {
        return static_cast<std::int64_t>(next() >> (47 - next() % maxBits));
    }

  private:
    std::uint64_t state_ = 20261220;
};

struct InputGroup {
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
};

// Typical and extreme inputs mixed: small counts mostly, large ones sometimes, a few that fail.
std::vector<InputGroup> makeInputs(StatKind kind) {
    Sequence sequence;
    std::vector<InputGroup> inputs(kInputCount);
    for (auto& input : inputs) {
        if (tallymere::isPitcherStat(kind)) {
            const std::int64_t innings = sequence.count(28) % 715827882;
            input.texts = {std::to_string(innings), std::to_string(sequence.next() % 3),
                           std::to_string(sequence.count(27) % 238609294)};
        } else {
            const std::int64_t a = sequence.count(31) % 2147483647;
            const std::int64_t b = sequence.count(31) % 2147483647;
            input.texts = {std::to_string(std::max(a, b)), std::to_string(std::min(a, b))};
        }
        if (sequence.next() % 16 == 0)
            input.texts[0] = "   12" + std::string(sequence.next() % 3, 'x');
        input.views.assign(input.texts.begin(), input.texts.end());
    }
    return inputs;
}

void BM_Calculate(benchmark::State& state, StatKind kind) {
    const std::vector<InputGroup> inputs = makeInputs(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tallymere::Calculate(kind, inputs[i].views, kOptions));
        i = (i + 1) % kInputCount;
    }
}

BENCHMARK_CAPTURE(BM_Calculate, WL, StatKind::WL);
BENCHMARK_CAPTURE(BM_Calculate, BA, StatKind::BA);
BENCHMARK_CAPTURE(BM_Calculate, OBA, StatKind::OBA);
BENCHMARK_CAPTURE(BM_Calculate, SP, StatKind::SP);
BENCHMARK_CAPTURE(BM_Calculate, ERA, StatKind::ERA);
BENCHMARK_CAPTURE(BM_Calculate, SO, StatKind::SO);
BENCHMARK_CAPTURE(BM_Calculate, BB, StatKind::BB);
BENCHMARK_CAPTURE(BM_Calculate, H, StatKind::H);

// Values of the kinds the statistics produce: quotients of counts, whole values, tiny and large.
const std::vector<double>& formatValues() {
    static const std::vector<double> values = [] {
        Sequence sequence;
        std::vector<double> v(kInputCount);
        for (auto& value : v) {
            const double a = static_cast<double>(sequence.count(31) + 1);
            const double b = static_cast<double>(sequence.count(31) + 1);
            switch (sequence.next() % 4) {
                case 0:
                    value = a / b;
                    break;
                case 1:
                    value = a;
                    break;
                case 2:
                    value = 1 / a;
                    break;
                default:
                    value = -27 * a / (3 * b + 1);
                    break;
            }
        }
        return v;
    }();
    return values;
}

void BM_FormatGeneral(benchmark::State& state) {
    const auto& values = formatValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tallymere::FormatGeneral(values[i], kOptions));
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_Snprintf15g(benchmark::State& state) {
    const auto& values = formatValues();
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15g", values[i]));
        benchmark::ClobberMemory();
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_Snprintf15g);

// Prints as the console reporter does and keeps the time per iteration of every run by name.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark; otherwise its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median ||
                (run.run_type == Run::RT_Iteration && !medians_.contains(run.run_name.str()))) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
            if (median) medians_.insert(run.run_name.str());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double format = reporter.time("BM_FormatGeneral");
    const double snprintf15g = reporter.time("BM_Snprintf15g");
    if (format > 0 && snprintf15g > 0) {
        std::printf("FormatGeneral / snprintf(\"%%.15g\") time ratio: %.3f\n",
                    format / snprintf15g);
    }
    benchmark::Shutdown();
    return 0;
}
