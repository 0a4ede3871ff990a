// SPDX-License-Identifier: MIT
#include "diagram/DiagramImage.h"

#include "diagram/DiagramLayout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace DiagramImage {

namespace {

double Scale(const StateDiagram& Diagram) {
    const QSizeF Points = Diagram.Bounds.size();
    const double Longest = std::max({Points.width(), Points.height(), 1.0});
    const double Area = std::max(Points.width() * Points.height(), 1.0);
    return std::min({PixelsPerPoint, MaxSide / Longest,
                     std::sqrt(static_cast<double>(MaxPixels) / Area)});
}

// Qt's PNG writer maps a quality q to zlib level (100 - q) * 9 / 91: 85 gives level 1.
constexpr int PngQuality = 85;

} // namespace

QSize PictureSize(const StateDiagram& Diagram) {
    const double S = Scale(Diagram);
    if (S < MinPixelsPerPoint)
        return {};
    const QSizeF Points = Diagram.Bounds.size();
    return QSize(std::max(1, static_cast<int>(std::floor(Points.width() * S))),
                 std::max(1, static_cast<int>(std::floor(Points.height() * S))));
}

QImage Render(const StateDiagram& Diagram, const DiagramMarks& Marks) {
    const QSize Pixels = PictureSize(Diagram);
    if (Pixels.isEmpty())
        return {};
    // The paper is white, so the picture needs no alpha channel; without one the PNG writer
    // takes the image's rows as they are instead of converting every row first.
    QImage Image(Pixels, QImage::Format_RGB32);
    if (Image.isNull())
        return Image;
    Image.fill(Qt::white);
    QSvgRenderer Renderer(Diagram.Svg(Marks));
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    // One scale both ways, the SVG drawn at its own size under it: stretched onto the whole
    // pixels instead, its width and height would scale a hair apart, and Qt's raster engine
    // then draws every line of a pixel or less as a filled outline rather than as a line,
    // several times slower on the long arrows of a large program. The fraction of a pixel
    // the picture's size drops is cut off at its right and bottom edges, in the margin.
    const double S = Scale(Diagram);
    Painter.scale(S, S);
    Renderer.render(&Painter, Renderer.viewBoxF());
    return Image;
}

QByteArray Png(const StateDiagram& Diagram, const DiagramMarks& Marks, QString* Error) {
    const auto Fail = [&](const QString& Why) {
        if (Error)
            *Error = Why;
        return QByteArray();
    };
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail(QStringLiteral("Vnútorná chyba programu: obrázok PNG potrebuje "
                                   "QGuiApplication."));
    if (PictureSize(Diagram).isEmpty())
        return Fail(QStringLiteral("Diagram je na obrázok PNG príliš veľký (%1 × %2 bodov); "
                                   "uložte ho ako SVG.")
                        .arg(std::lround(Diagram.Bounds.width()))
                        .arg(std::lround(Diagram.Bounds.height())));
    QImage Image = Render(Diagram, Marks);
    // Ink, grey and paper only (no breakpoint in the program): a grey PNG of the same
    // pixels, a third of the bytes for the PNG writer to filter and pack.
    if (!Image.isNull() && Image.allGray())
        Image = Image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray Bytes;
    if (!Image.isNull()) {
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        // zlib's fastest level: the picture is mostly white paper, which any level packs
        // tightly, and the default level took longer than drawing it.
        if (!Image.save(&Buffer, "PNG", PngQuality))
            Bytes.clear();
    }
    if (Bytes.isEmpty())
        return Fail(QStringLiteral("Obrázok diagramu nemožno vytvoriť."));
    return Bytes;
}

namespace {

QCoreApplication* MakeApplication(int& Argc, char** Argv) {
    return new QGuiApplication(Argc, Argv);
}

const DiagramDrawing Functions{&DiagramLayout::Layout, &Png, &MakeApplication};

} // namespace

const DiagramDrawing* Drawing() {
    return &Functions;
}

} // namespace DiagramImage
