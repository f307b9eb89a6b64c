#pragma once

// The computer levels' measured strength, as the help shows it. Made by
// scripts/measure-levels.py; run it again rather than editing this file.

inline constexpr const char* kLevelFiguresDate = "2026-12-13";
inline constexpr const char* kLevelFiguresHtml =
    R"(<table border="1" cellspacing="0" cellpadding="3"><tr><th>Measured</th><th>Hands</th><th>Points a hand</th><th>The other level</th><th>Difference [95 %]</th></tr><tr><td>Strong against three Classic</td><td>10000</td><td>2.72</td><td>6.65</td><td>-3.93 [-4.08, -3.77]</td></tr><tr><td>Strong against three Strong1</td><td>10000</td><td>6.34</td><td>6.70</td><td>-0.36 [-0.51, -0.20]</td></tr><tr><td>Expert against three Strong</td><td>1000</td><td>6.30</td><td>6.59</td><td>-0.28 [-0.69, +0.12]</td></tr></table><p>Time a decision on one core: Strong 13.0 ms (slowest 84 ms), Strong1 0.2 ms (slowest 6 ms), Expert 119.6 ms (slowest 566 ms).</p>)";
