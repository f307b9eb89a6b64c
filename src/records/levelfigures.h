#pragma once

// The computer levels' measured strength, as the help shows it. Made by
// scripts/measure-levels.py; run it again rather than editing this file.

inline constexpr const char* kLevelFiguresDate = "2026-12-13";
inline constexpr const char* kLevelFiguresHtml =
    R"(<table border="1" cellspacing="0" cellpadding="3"><tr><th>Measured</th><th>Hands</th><th>Points a hand</th><th>The other level</th><th>Difference [95 %]</th></tr><tr><td>Strong against three Classic</td><td>5000</td><td>2.51</td><td>6.54</td><td>-4.03 [-4.24, -3.81]</td></tr><tr><td>Strong against three Strong1</td><td>5000</td><td>6.11</td><td>6.62</td><td>-0.50 [-0.72, -0.28]</td></tr><tr><td>Expert against three Strong</td><td>1000</td><td>6.24</td><td>6.08</td><td>+0.16 [-0.23, +0.55]</td></tr></table><p>Time a decision on one core: Strong 17.2 ms (slowest 150 ms), Strong1 0.2 ms (slowest 101 ms), Expert 159.7 ms (slowest 678 ms).</p>)";
