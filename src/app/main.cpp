// chromalift: the game, its headless runner and the designers' and testers' tools.
#include <iostream>
#include <variant>

#include "app/CommandLine.hpp"
#include "platform/Engine.hpp"

int main(int argc, char** argv) {
    const cl::ParseResult parsed = cl::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const cl::Options& options = std::get<cl::Options>(parsed);

    cl::Engine engine;
    for (int frame = 0; frame < options.frames; ++frame) engine.Step(1.0f / 60.0f);
    return 0;
}
