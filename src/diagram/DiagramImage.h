// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/StateDiagram.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// The diagram's SVG drawn into a picture, so that a PNG looks exactly like the SVG: the
// command line's and the window's pictures both come from here. Needs a QGuiApplication
// (fonts).
namespace DiagramImage {

// Pixels per point of the diagram. A picture that would be larger than MaxSide pixels
// either way or hold more than MaxPixels is drawn smaller, so that its memory is bounded
// whatever the program; below MinPixelsPerPoint its texts could not be read, and it is
// refused.
inline constexpr double PixelsPerPoint = 2;
inline constexpr int MaxSide = 16384;
inline constexpr qint64 MaxPixels = 4096LL * 4096;
inline constexpr double MinPixelsPerPoint = 0.5;

// The size Render draws Diagram at; empty when the picture is refused.
QSize PictureSize(const StateDiagram& Diagram);
// A null image when the picture is refused or memory is short.
QImage Render(const StateDiagram& Diagram, const DiagramMarks& Marks = DiagramMarks());
// The picture as PNG bytes; empty, with the reason in Error, when it cannot be made.
QByteArray Png(const StateDiagram& Diagram, const DiagramMarks& Marks = DiagramMarks(),
               QString* Error = nullptr);

// Graphviz's layout and these pictures, for DiagramLibrary.
const DiagramDrawing* Drawing();

} // namespace DiagramImage
