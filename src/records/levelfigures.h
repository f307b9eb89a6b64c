#pragma once

// The computer levels' measured strength, as the help shows it. Made by
// scripts/measure-levels.py; run it again rather than editing this file.

inline constexpr const char* kLevelFiguresDate = "2026-12-13";
inline constexpr const char* kLevelFiguresHtml =
    R"(<table border="1" cellspacing="0" cellpadding="3"><tr><th>Measured</th><th>Hands</th><th>Points a hand</th><th>The other level</th><th>Difference [95 %]</th></tr><tr><td>Strong against three Classic</td><td>2000</td><td>2.62</td><td>6.43</td><td>-3.81 [-4.16, -3.47]</td></tr><tr><td>Strong against three Strong1</td><td>2000</td><td>6.65</td><td>6.50</td><td>+0.15 [-0.19, +0.50]</td></tr><tr><td>Expert against three Strong</td><td>300</td><td>6.06</td><td>6.09</td><td>-0.03 [-0.76, +0.70]</td></tr></table><p>Time a decision on one core: Strong 12.4 ms (slowest 76 ms), Strong1 0.2 ms (slowest 9 ms), Expert 137.9 ms (slowest 518 ms).</p>)";
