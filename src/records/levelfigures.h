#pragma once

// The computer levels' measured strength, as the help shows it. Made by
// scripts/measure-levels.py; run it again rather than editing this file.

inline constexpr const char* kLevelFiguresDate = "2026-12-14";
inline constexpr const char* kLevelFiguresHtml =
    R"(<table border="1" cellspacing="0" cellpadding="3"><tr><th>Measured</th><th>Hands</th><th>Points a hand</th><th>The other level</th><th>Difference [95 %]</th></tr><tr><td>Strong against three Classic</td><td>10000</td><td>2.42</td><td>6.65</td><td>-4.23 [-4.38, -4.08]</td></tr><tr><td>Strong against three Strong1</td><td>10000</td><td>5.89</td><td>6.70</td><td>-0.80 [-0.97, -0.64]</td></tr><tr><td>Expert against three Strong</td><td>1500</td><td>6.54</td><td>6.74</td><td>-0.20 [-0.56, +0.16]</td></tr></table><p>Time a decision on one core: Strong 17.3 ms (slowest 157 ms), Strong1 0.3 ms (slowest 102 ms), Expert 145.7 ms (slowest 710 ms). Time a searched pass: Strong 145 ms (slowest 302 ms), Expert 139 ms (slowest 231 ms).</p>)";
