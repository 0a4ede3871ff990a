// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/StateDiagram.h"

// The diagram laid out by Graphviz's dot, within a bound on its time.
namespace DiagramLayout {

// Above this many ranks crossed by all arrows together (see RankSpan), dot's full
// layout can take seconds, and the cheaper one is used. Programs below it take dot at
// most a few tenths of a second (bench_diagram).
inline constexpr long SpanBudget = 1200;
// Above this many, dot's x placement alone can take seconds however few its iterations.
inline constexpr long LayeredLimit = 8000;

void Layout(StateDiagram& Diagram);

} // namespace DiagramLayout
