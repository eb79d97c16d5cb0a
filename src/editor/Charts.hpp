// SPDX-License-Identifier: MIT
// Charts: the editor's two plots, drawn with Dear ImGui's draw lists: a histogram of counts with
// numbered, titled axes, and a curve of measured points with their confidence band and a target
// line. Call between ImGui's frame start and its draw, inside a window.
#pragma once

#include <optional>
#include <vector>

namespace cl {

struct HistogramLook {
    const char* id = "histogram";
    const char* xTitle = "";
    const char* yTitle = "";
    int firstX = 1;            // the x value of counts[0]
    float height = 120.0f;     // of the plot area, in points; the width is what the window has
    std::optional<int> markX;  // an x value to mark with a line (the move limit)
};
void DrawHistogram(const HistogramLook& chart, const std::vector<int>& counts);

struct CurvePoint {
    double x = 0.0;
    double y = 0.0;  // 0..1
    double low = 0.0;
    double high = 0.0;
};
struct CurveLook {
    const char* id = "curve";
    const char* xTitle = "";
    const char* yTitle = "";
    float height = 140.0f;
    std::optional<double> targetY;  // a horizontal line, 0..1
    std::optional<double> chosenX;  // a vertical line at the chosen x
};
void DrawCurve(const CurveLook& chart, const std::vector<CurvePoint>& points);

// A step for axis labels across a span of values so that at most `wanted` of them show: 1, 2, 5,
// 10, 20, 50, ...
int LabelStep(int span, int wanted);

// The 95 % Wilson score interval of a rate of successes out of trials: [low, high] in 0..1.
struct RateInterval {
    double low = 0.0;
    double high = 1.0;
};
RateInterval WilsonInterval(int successes, int trials);

}  // namespace cl
