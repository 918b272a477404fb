// Small helpers the long-text benchmarks share: a clock, CPU time and peak
// memory of the process, medians, and the digits they paste.
#pragma once

#include <sys/resource.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <vector>

namespace tallymere::bench {

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// User and system CPU time the process has used, in milliseconds.
inline double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The largest resident set the process has had, in kilobytes.
inline long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A text of `length` digits, as a long number pasted by mistake would be.
inline QString digits(qsizetype length) {
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) text[i] = QChar(u'0' + static_cast<char16_t>(i % 10));
    return text;
}

}  // namespace tallymere::bench
