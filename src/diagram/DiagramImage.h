// SPDX-License-Identifier: MIT
#pragma once

#include "workbench/StateDiagram.h"

#include <QByteArray>
#include <QImage>

// The diagram's SVG drawn into a picture, so that a PNG looks exactly like the SVG: the
// command line's and the window's pictures both come from here. Needs a QGuiApplication
// (fonts).
namespace DiagramImage {

// Pixels per point of the diagram; the picture is made smaller when it would be larger
// than MaxSide pixels either way.
inline constexpr double PixelsPerPoint = 2;
inline constexpr int MaxSide = 16384;

QImage Render(const StateDiagram& Diagram, const DiagramMarks& Marks = DiagramMarks());
// The picture as PNG bytes; empty when it could not be made.
QByteArray Png(const StateDiagram& Diagram, const DiagramMarks& Marks = DiagramMarks());

} // namespace DiagramImage
