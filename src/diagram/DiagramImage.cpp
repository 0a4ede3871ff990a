// SPDX-License-Identifier: MIT
#include "diagram/DiagramImage.h"

#include "diagram/DiagramLayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <exception>

namespace DiagramImage {

namespace {

// The drawing's messages, under one name for their translation.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(DiagramImage)
};

double Scale(const StateDiagram& Diagram) {
    const QSizeF Points = Diagram.Bounds.size();
    const double Longest = std::max({Points.width(), Points.height(), 1.0});
    const double Area = std::max(Points.width() * Points.height(), 1.0);
    return std::min(
        {PixelsPerPoint, MaxSide / Longest, std::sqrt(static_cast<double>(MaxPixels) / Area)});
}

// Only the marks and breakpoints colour the picture; the rest is ink, grey and paper.
bool MayHaveColour(const StateDiagram& Diagram, const DiagramMarks& Marks) {
    if (Marks.Node >= 0 || Marks.LastEdge >= 0 || Marks.SelectedLine >= 0)
        return true;
    for (const StateDiagram::Edge& E : Diagram.Edges) {
        if (E.BreakPoint)
            return true;
        for (const StateDiagram::Label& L : E.Labels)
            if (L.BreakPoint)
                return true;
    }
    return false;
}

void Append(png_structp Png, png_bytep Data, png_size_t Length) {
    static_cast<QByteArray*>(png_get_io_ptr(Png))
        ->append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Length));
}

void Flush(png_structp) {}

// Kept apart from Encode so that libpng's jump back on an error skips no destructor.
bool WriteRows(png_structp Png, png_infop Info, const QImage& Image, QByteArray* Bytes) {
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_set_write_fn(Png, Bytes, &Append, &Flush);
    const bool Grey = Image.format() == QImage::Format_Grayscale8;
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Image.width()),
                 static_cast<png_uint_32>(Image.height()), 8,
                 Grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The picture is mostly white paper, which zlib's fastest level packs as tightly as
    // any; libpng's default of trying every row filter on every row, and the default
    // level, each took longer than drawing the picture. Unfiltered rows pack smaller
    // here than rows less the one above them (thin lines and text on white).
    png_set_compression_level(Png, 1);
    png_set_filter(Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(Png, Info);
    if (!Grey) {
        // The rows go out as they are in memory, 0xffRRGGBB words: the filler byte dropped.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            png_set_bgr(Png);
            png_set_filler(Png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(Png, 0, PNG_FILLER_BEFORE);
        }
    }
    for (int Y = 0; Y < Image.height(); ++Y)
        png_write_row(Png, Image.constScanLine(Y));
    png_write_end(Png, Info);
    return true;
}

// Image as PNG: grey or RGB as it is, written straight from its rows.
QByteArray Encode(const QImage& Image) {
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!Png)
        return {};
    png_infop Info = png_create_info_struct(Png);
    QByteArray Bytes;
    if (!Info || !WriteRows(Png, Info, Image, &Bytes))
        Bytes.clear();
    png_destroy_write_struct(&Png, Info ? &Info : nullptr);
    return Bytes;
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
    // The paper is white, so the picture needs no alpha channel; a picture that cannot have
    // colour is drawn in grey, a quarter of the memory to fill, draw and write.
    QImage Image(Pixels,
                 MayHaveColour(Diagram, Marks) ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    if (Image.isNull())
        return Image;
    const QByteArray Svg = Diagram.Svg(Marks);
    const double S = Scale(Diagram);
    const auto Draw = [&] {
        Image.fill(Qt::white);
        QSvgRenderer Renderer(Svg);
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setRenderHint(QPainter::TextAntialiasing);
        // One scale both ways, the SVG drawn at its own size under it: stretched onto the
        // whole pixels instead, its width and height would scale a hair apart, and Qt's
        // raster engine then draws every line of a pixel or less as a filled outline rather
        // than as a line, several times slower on the long arrows of a large program. The
        // fraction of a pixel the picture's size drops is cut off at its right and bottom
        // edges, in the margin.
        Painter.scale(S, S);
        Renderer.render(&Painter, Renderer.viewBoxF());
    };
    // Qt's raster engine splits every batch of spans it fills in a large image among the
    // threads of the global pool and waits for them, unless it already runs on one of them.
    // The diagram's thin arrows give batches of a few pixels a row, so waking the threads
    // and waiting for them cost more than the drawing (a third of the CPU time of the
    // largest pictures, most of it in the kernel): drawn on a thread of that pool, the
    // picture is drawn in one piece, the same pixels. Painting a QImage and its text off
    // the GUI thread is supported; when the pool has no thread free it is drawn here.
    QThreadPool* Pool = QThreadPool::globalInstance();
    if (Pool->contains(QThread::currentThread())) {
        Draw();
    } else {
        // What the drawing throws (memory running out) reaches the caller as if it had
        // been drawn here; escaping the pool's thread it would end the program.
        QSemaphore Done;
        std::exception_ptr Failure;
        if (Pool->tryStart([&] {
                try {
                    Draw();
                } catch (...) {
                    Failure = std::current_exception();
                }
                Done.release();
            })) {
            Done.acquire();
            if (Failure)
                std::rethrow_exception(Failure);
        } else {
            Draw();
        }
    }
    return Image;
}

QByteArray Png(const StateDiagram& Diagram, const DiagramMarks& Marks, QString* Error) {
    const auto Fail = [&](const QString& Why) {
        if (Error)
            *Error = Why;
        return QByteArray();
    };
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail(Tr::tr("Vnútorná chyba programu: obrázok PNG potrebuje "
                           "QGuiApplication."));
    if (PictureSize(Diagram).isEmpty())
        return Fail(Tr::tr("Diagram je na obrázok PNG príliš veľký (%1 × %2 bodov); "
                           "uložte ho ako SVG.")
                        .arg(std::lround(Diagram.Bounds.width()))
                        .arg(std::lround(Diagram.Bounds.height())));
    const QImage Image = Render(Diagram, Marks);
    const QByteArray Bytes = Image.isNull() ? QByteArray() : Encode(Image);
    if (Bytes.isEmpty())
        return Fail(Tr::tr("Obrázok diagramu nemožno vytvoriť."));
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
