// SPDX-License-Identifier: MIT
#include "diagram/DiagramImage.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace DiagramImage {

QImage Render(const StateDiagram& Diagram, const DiagramMarks& Marks) {
    const QSizeF Points = Diagram.Bounds.size();
    double Scale = PixelsPerPoint;
    const double Longest = std::max(Points.width(), Points.height());
    if (Longest * Scale > MaxSide)
        Scale = MaxSide / Longest;
    const QSize Pixels(std::max(1, static_cast<int>(std::ceil(Points.width() * Scale))),
                       std::max(1, static_cast<int>(std::ceil(Points.height() * Scale))));
    QImage Image(Pixels, QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
        return Image;
    Image.fill(Qt::white);
    QSvgRenderer Renderer(Diagram.Svg(Marks));
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    Renderer.render(&Painter, QRectF(QPointF(0, 0), QSizeF(Pixels)));
    return Image;
}

QByteArray Png(const StateDiagram& Diagram, const DiagramMarks& Marks) {
    const QImage Image = Render(Diagram, Marks);
    QByteArray Bytes;
    if (Image.isNull())
        return Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&Buffer, "PNG"))
        Bytes.clear();
    return Bytes;
}

} // namespace DiagramImage
