// SPDX-License-Identifier: MIT
#include "editor/Charts.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace cl {
namespace {

// Both charts follow one path: Reserve claims the space and yields a Frame, the grid and value
// labels go down first, then the data, and Titles comes last. ImGui draw lists paint in call
// order, so later shapes cover earlier ones.
const ImU32 kAxis = IM_COL32(150, 156, 170, 255);
const ImU32 kGrid = IM_COL32(70, 76, 90, 255);
const ImU32 kBar = IM_COL32(230, 179, 20, 255);
const ImU32 kBarHover = IM_COL32(255, 215, 90, 255);
const ImU32 kMark = IM_COL32(255, 110, 110, 255);
const ImU32 kLine = IM_COL32(110, 190, 255, 255);
// The curve's own colour at low opacity, so the grid lines stay visible through the band.
const ImU32 kBand = IM_COL32(110, 190, 255, 60);
const ImU32 kTarget = IM_COL32(120, 220, 120, 255);
const ImU32 kText = IM_COL32(200, 204, 214, 255);

// The plot's frame: the area left for data once the axes' labels and titles have their room.
struct Frame {
    ImVec2 origin;  // the upper-left corner of everything the chart draws
    // Corners of the data area in screen coordinates. Screen y grows downwards, so the value zero
    // lies at max.y and heights are subtracted from it.
    ImVec2 min;
    ImVec2 max;
};

// Claims the chart's space as an invisible button, which moves ImGui's layout on and makes the
// chart its last item; callers must therefore ask IsItemHovered before submitting another item. Of
// the three text lines added to the height, one holds the y title above the plot and two the x
// labels and x title below. The floor of 120 keeps the data area's width positive in a very narrow
// window.
Frame Reserve(const char* id, float height) {
    const float labelWidth = ImGui::CalcTextSize("100%").x + 6.0f;
    const float line = ImGui::GetTextLineHeight();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 120.0f);
    ImGui::InvisibleButton(id, ImVec2(width, height + 3.0f * line + 10.0f));
    return Frame{origin, ImVec2(origin.x + labelWidth, origin.y + line + 6.0f),
                 ImVec2(origin.x + width - 4.0f, origin.y + line + 6.0f + height)};
}

void Titles(const Frame& f, const char* xTitle, const char* yTitle) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float line = ImGui::GetTextLineHeight();
    const ImVec2 x = ImGui::CalcTextSize(xTitle);
    draw->AddText(ImVec2((f.min.x + f.max.x - x.x) * 0.5f, f.max.y + line + 4.0f), kText, xTitle);
    // The y title stands over its axis: the font has no vertical text.
    draw->AddText(f.origin, kText, yTitle);
    draw->AddLine(ImVec2(f.min.x, f.min.y), ImVec2(f.min.x, f.max.y), kAxis);
    draw->AddLine(ImVec2(f.min.x, f.max.y), ImVec2(f.max.x, f.max.y), kAxis);
}

// Right-aligns the text against the axis and draws a grid line across the whole plot, so it has to
// run before the data is drawn or the grid would cut through it.
void YLabel(const Frame& f, float y, const char* text) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 size = ImGui::CalcTextSize(text);
    draw->AddText(ImVec2(f.min.x - size.x - 4.0f, y - size.y * 0.5f), kText, text);
    draw->AddLine(ImVec2(f.min.x, y), ImVec2(f.max.x, y), kGrid);
}

void XLabel(const Frame& f, float x, const char* text) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 size = ImGui::CalcTextSize(text);
    draw->AddText(ImVec2(x - size.x * 0.5f, f.max.y + 2.0f), kText, text);
    draw->AddLine(ImVec2(x, f.max.y), ImVec2(x, f.max.y + 3.0f), kAxis);
}

// How many labels as wide as the widest of values up to `highest` fit across `width`, a gap each.
int LabelsThatFit(float width, int highest) {
    const float label = ImGui::CalcTextSize(std::to_string(highest).c_str()).x + 10.0f;
    return std::max(1, static_cast<int>(width / label));
}

}  // namespace

// Divides the span by the wanted count, rounding up, then takes the first of 1, 2, 5, 10, 20, 50
// and so on that is no smaller. A span of 23 with 4 wanted needs at least 6; 2 and 5 fall short,
// so the step is 10.
int LabelStep(int span, int wanted) {
    wanted = std::max(wanted, 1);
    const int raw = std::max(1, (span + wanted - 1) / wanted);
    int step = 1;
    while (step < raw) {
        if (step * 2 >= raw) return step * 2;
        if (step * 5 >= raw) return step * 5;
        step *= 10;
    }
    return step;
}

void DrawHistogram(const HistogramLook& chart, const std::vector<int>& counts) {
    const Frame f = Reserve(chart.id, chart.height);
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Empty counts still give one bin, so the bin width never divides by zero; the bin loop reads
    // zero for it.
    const int bins = std::max(static_cast<int>(counts.size()), 1);
    const int top =
        std::max(1, counts.empty() ? 1 : *std::max_element(counts.begin(), counts.end()));
    const int yStep = LabelStep(top, 4);
    // Rounds the axis up to a whole step so the highest label sits on the top edge: a largest
    // count of 23 has step 10 and an axis to 30. As top is at least 1, this is never zero and can
    // be divided by.
    const int yTop = (top + yStep - 1) / yStep * yStep;
    const float h = f.max.y - f.min.y;
    char text[32];
    for (int v = 0; v <= yTop; v += yStep) {
        std::snprintf(text, sizeof text, "%d", v);
        YLabel(f, f.max.y - h * static_cast<float>(v) / static_cast<float>(yTop), text);
    }
    const float binWidth = (f.max.x - f.min.x) / static_cast<float>(bins);
    const int xStep = LabelStep(bins, LabelsThatFit(f.max.x - f.min.x, chart.firstX + bins - 1));
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    for (int b = 0; b < bins; ++b) {
        const float x0 = f.min.x + binWidth * static_cast<float>(b);
        const int value =
            b < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(b)] : 0;
        // Half-open, so a pointer on the border of two bins belongs to the right one alone.
        const bool under = hovered && mouse.x >= x0 && mouse.x < x0 + binWidth;
        if (value > 0)
            draw->AddRectFilled(ImVec2(x0 + 1.0f, f.max.y - h * static_cast<float>(value) /
                                                                static_cast<float>(yTop)),
                                ImVec2(x0 + binWidth - 1.0f, f.max.y), under ? kBarHover : kBar);
        const int x = chart.firstX + b;
        // The first bin is numbered too, unless the next number would stand right beside it.
        if (x % xStep == 0 || (b == 0 && xStep - x % xStep >= 2)) {
            // Counting from 1 with a step of 5 shows 1, 5, 10; with a step of 2 the 1 is dropped
            // and 2, 4, 6 remain.
            std::snprintf(text, sizeof text, "%d", x);
            XLabel(f, x0 + binWidth * 0.5f, text);
        }
        if (under) ImGui::SetTooltip("%s %d: %d %s", chart.xTitle, x, value, chart.yTitle);
    }
    if (chart.markX) {
        // The extra 1 puts the line on the right edge of the marked bin, so that bin's bar and
        // those before it stand to its left.
        const float x =
            f.min.x + binWidth * (static_cast<float>(*chart.markX - chart.firstX) + 1.0f);
        // A mark beyond the bins is left out. The half point of slack keeps a mark on the last bin
        // from being lost to float rounding.
        if (x >= f.min.x && x <= f.max.x + 0.5f)
            draw->AddLine(ImVec2(x, f.min.y), ImVec2(x, f.max.y), kMark, 2.0f);
    }
    Titles(f, chart.xTitle, chart.yTitle);
}

void DrawCurve(const CurveLook& chart, const std::vector<CurvePoint>& points) {
    const Frame f = Reserve(chart.id, chart.height);
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float h = f.max.y - f.min.y;
    char text[32];
    for (int v = 0; v <= 100; v += 25) {
        std::snprintf(text, sizeof text, "%d%%", v);
        YLabel(f, f.max.y - h * static_cast<float>(v) / 100.0f, text);
    }
    if (!points.empty()) {
        // The x range spans the points in whatever order they come, widened to take in chosenX so
        // its line stays inside the plot.
        double lowX = points.front().x;
        double highX = points.front().x;
        for (const CurvePoint& p : points) {
            lowX = std::min(lowX, p.x);
            highX = std::max(highX, p.x);
        }
        if (chart.chosenX) {
            lowX = std::min(lowX, *chart.chosenX);
            highX = std::max(highX, *chart.chosenX);
        }
        // A single x value would make the scale divide by zero. Widening by one each way turns 20
        // into 19 to 21 and centres the point.
        if (highX <= lowX) {
            lowX -= 1.0;
            highX += 1.0;
        }
        // The inset of 6 at either side keeps the circles at the outermost points within the plot.
        const auto X = [&](double x) {
            return f.min.x + 6.0f +
                   (f.max.x - f.min.x - 12.0f) * static_cast<float>((x - lowX) / (highX - lowX));
        };
        const auto Y = [&](double y) {
            return f.max.y - h * static_cast<float>(std::clamp(y, 0.0, 1.0));
        };
        const int span = static_cast<int>(std::lround(highX - lowX));
        const int step =
            LabelStep(span, LabelsThatFit(f.max.x - f.min.x, static_cast<int>(std::lround(highX))));
        for (int x = static_cast<int>(std::ceil(lowX)); x <= static_cast<int>(highX); ++x)
            if (x % step == 0) {
                std::snprintf(text, sizeof text, "%d", x);
                XLabel(f, X(x), text);
            }
        // Segments join neighbours in the list, so a copy is put in x order first; the caller's
        // points stay as they are.
        std::vector<CurvePoint> sorted = points;
        std::sort(sorted.begin(), sorted.end(),
                  [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
        for (const CurvePoint& p : sorted)
            draw->AddRectFilled(ImVec2(X(p.x) - 2.0f, Y(p.high)), ImVec2(X(p.x) + 2.0f, Y(p.low)),
                                kBand);
        for (std::size_t i = 1; i < sorted.size(); ++i)
            draw->AddLine(ImVec2(X(sorted[i - 1].x), Y(sorted[i - 1].y)),
                          ImVec2(X(sorted[i].x), Y(sorted[i].y)), kLine, 2.0f);
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        for (const CurvePoint& p : sorted) {
            draw->AddCircleFilled(ImVec2(X(p.x), Y(p.y)), 3.5f, kLine);
            // Only the horizontal distance counts, so the pointer may be at any height over the
            // chart.
            if (hovered && std::abs(mouse.x - X(p.x)) < 5.0f)
                ImGui::SetTooltip("%s %.0f: %.0f %% (%.0f to %.0f %%)", chart.xTitle, p.x,
                                  100.0 * p.y, 100.0 * p.low, 100.0 * p.high);
        }
        if (chart.chosenX)
            draw->AddLine(ImVec2(X(*chart.chosenX), f.min.y), ImVec2(X(*chart.chosenX), f.max.y),
                          kMark, 2.0f);
    }
    // Drawn even when there are no points. The value is used without clamping, so it must lie in
    // 0..1 to fall inside the plot.
    if (chart.targetY)
        draw->AddLine(ImVec2(f.min.x, f.max.y - h * static_cast<float>(*chart.targetY)),
                      ImVec2(f.max.x, f.max.y - h * static_cast<float>(*chart.targetY)), kTarget,
                      1.5f);
    Titles(f, chart.xTitle, chart.yTitle);
}

// Unlike a plain margin around the rate, the interval keeps a width at 0 or 1 and leans towards
// one half: 5 of 10 gives about 0.24 to 0.76, 0 of 10 gives 0 to about 0.28. Without trials it is
// the default 0 to 1, meaning nothing is known.
RateInterval WilsonInterval(int successes, int trials) {
    if (trials <= 0) return {};
    constexpr double z = 1.959963984540054;  // the 97.5th percentile of the normal distribution
    const double n = trials;
    const double p = std::clamp(successes, 0, trials) / n;
    const double centre = p + z * z / (2.0 * n);
    const double spread = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n));
    const double scale = 1.0 + z * z / n;
    // The clamps take off what rounding may leave just outside 0..1 when no trial or every trial
    // succeeds.
    return {std::max(0.0, (centre - spread) / scale), std::min(1.0, (centre + spread) / scale)};
}

}  // namespace cl
