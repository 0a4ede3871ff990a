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
    const QImage Image = Render(Diagram, Marks);
    QByteArray Bytes;
    if (!Image.isNull()) {
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        if (!Image.save(&Buffer, "PNG"))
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
