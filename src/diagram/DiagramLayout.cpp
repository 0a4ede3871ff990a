// SPDX-License-Identifier: MIT
#include "diagram/DiagramLayout.h"

#include <QByteArray>
#include <QCoreApplication>

#include <gvc.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Text is marked with QT_TRANSLATE_NOOP under "DiagramLayout"; the message carries its
// translation, since the one who catches it only shows what() as it is.
[[noreturn]] void Fail(const char* Text) {
    throw std::runtime_error(QCoreApplication::translate("DiagramLayout", Text).toStdString());
}

// One Graphviz context for the whole process: creating one reads the plug-in
// configuration from disk, which would cost more than laying out a small program.
GVC_t* Context() {
    struct Holder {
        GVC_t* Gvc = nullptr;
        Holder() {
            // Graphviz reports a problem of a graph on standard error; the diagram is made
            // from our own DOT text, and a failed layout is reported by its result.
            agseterr(AGMAX);
            Gvc = gvContext();
        }
        ~Holder() {
            if (Gvc)
                gvFreeContext(Gvc);
        }
    };
    static Holder H;
    return H.Gvc;
}

using Graph = std::unique_ptr<Agraph_t, int (*)(Agraph_t*)>;

Graph Read(const QByteArray& Dot) {
    Graph G(agmemread(Dot.constData()), agclose);
    if (!G)
        Fail(QT_TRANSLATE_NOOP("DiagramLayout", "Graphviz nemohol prečítať diagram"));
    return G;
}

void Set(Agraph_t* G, const char* Name, const char* Value) {
    agattr(G, AGRAPH, const_cast<char*>(Name), const_cast<char*>(Value));
}

// How dot's time grows: it draws a graph of its own with a node wherever an arrow
// crosses a rank (a label takes a rank of its own), and the x placement and spline
// routing on that graph take seconds to minutes once it holds a few thousand nodes
// (Graphviz 2.42: 21 s for 255 lines sending states to random states among 63). The
// ranking alone is cheap; the ranks an arrow crosses, summed over all arrows, is that
// graph's size.
long RankSpan(GVC_t* Gvc, const QByteArray& Dot) {
    const Graph G = Read(Dot);
    Set(G.get(), "phase", "1");
    if (gvLayout(Gvc, G.get(), "dot") != 0)
        Fail(QT_TRANSLATE_NOOP("DiagramLayout", "Graphviz nemá rozloženie dot"));
    long Span = 0;
    for (Agnode_t* N = agfstnode(G.get()); N; N = agnxtnode(G.get(), N))
        for (Agedge_t* E = agfstout(G.get(), N); E; E = agnxtout(G.get(), E))
            Span += std::labs(static_cast<long>(ND_rank(aghead(E)) - ND_rank(agtail(E))));
    gvFreeLayout(Gvc, G.get());
    return Span;
}

} // namespace

namespace DiagramLayout {

void Layout(StateDiagram& D) {
    // Graphviz keeps global state: one layout at a time, whichever thread asks.
    static std::mutex Busy;
    const std::lock_guard<std::mutex> Lock(Busy);
    GVC_t* Gvc = Context();
    if (!Gvc)
        Fail(QT_TRANSLATE_NOOP("DiagramLayout", "Graphviz sa nedá spustiť"));
    const QByteArray Text = D.Dot();
    // No arrow crosses more ranks than the graph has (twice the states, labels included):
    // a small program is never measured first.
    const long MostSpan =
        static_cast<long>(D.Edges.size() + 1) * 2 * static_cast<long>(D.Nodes.size() + 2);
    const long Span = MostSpan > SpanBudget ? RankSpan(Gvc, Text) : 0;
    D.Simplified = Span > SpanBudget;
    // Past LayeredLimit even the bounded dot can take seconds: Graphviz 2.42 finds its
    // first feasible tree for the x placement in time growing with the square of its
    // graph, and no attribute bounds that. Such a program (long chains whose every state
    // also goes back to the start) is laid out by neato, as a web of states.
    const bool Web = Span > LayeredLimit;

    const Graph G = Read(Text);
    if (Web) {
        Set(G.get(), "overlap", "prism");
        Set(G.get(), "splines", "line");
    } else if (D.Simplified) {
        // Few network simplex iterations for the ranks and the x placement (nslimit1,
        // nslimit: times the number of states), few crossing-minimisation passes, and
        // straight arrows instead of routed splines: each bounds the part of dot that grows
        // on such graphs. The ranks and the order stay dot's own, so it is still read left
        // to right.
        Set(G.get(), "nslimit", "0.1");
        Set(G.get(), "nslimit1", "0.1");
        Set(G.get(), "mclimit", "0.1");
        Set(G.get(), "remincross", "false");
        Set(G.get(), "splines", "line");
    }
    if (gvLayout(Gvc, G.get(), Web ? "neato" : "dot") != 0)
        Fail(QT_TRANSLATE_NOOP("DiagramLayout", "Graphviz nemá rozloženie dot"));

    const boxf Box = GD_bb(G.get());
    const auto Map = [&](pointf P) {
        return QPointF(P.x - Box.LL.x + DiagramStyle::Margin,
                       Box.UR.y - P.y + DiagramStyle::Margin);
    };
    D.Bounds = QRectF(0, 0, Box.UR.x - Box.LL.x + 2 * DiagramStyle::Margin,
                      Box.UR.y - Box.LL.y + 2 * DiagramStyle::Margin);

    const auto EdgePath = [&](Agedge_t* E, QVector<QPointF>& Path, QPointF& Tip) {
        Path.clear();
        const splines* Spl = ED_spl(E);
        if (!Spl || Spl->size < 1)
            return;
        const bezier& Bz = Spl->list[0];
        for (int P = 0; P < Bz.size; ++P)
            Path << Map(Bz.list[P]);
        Tip = Bz.eflag ? Map(Bz.ep) : Path.last();
    };

    for (Agnode_t* N = agfstnode(G.get()); N; N = agnxtnode(G.get(), N)) {
        const QByteArray Name = agnameof(N);
        if (Name.startsWith('n')) {
            const int I = Name.mid(1).toInt();
            StateDiagram::Node& Into = D.Nodes[static_cast<std::size_t>(I)];
            Into.Center = Map(ND_coord(N));
            Into.Radius = ND_width(N) * 72.0 / 2;
        }
        for (Agedge_t* E = agfstout(G.get(), N); E; E = agnxtout(G.get(), E)) {
            const QByteArray Id = agget(E, const_cast<char*>("id"));
            if (Id == "s") {
                EdgePath(E, D.StartPath, D.StartTip);
                continue;
            }
            StateDiagram::Edge& Into = D.Edges[static_cast<std::size_t>(Id.mid(1).toInt())];
            EdgePath(E, Into.Path, Into.Tip);
            const textlabel_t* L = ED_label(E);
            if (!L)
                continue;
            // neato leaves a label it could not place unset; it goes to its arrow's middle.
            const QPointF C =
                L->set || Into.Path.isEmpty() ? Map(L->pos) : Into.Path[Into.Path.size() / 2];
            Into.LabelBox =
                QRectF(C.x() - L->dimen.x / 2, C.y() - L->dimen.y / 2, L->dimen.x, L->dimen.y);
            // Graphviz stacks the lines from the middle of the label.
            const double Step = DiagramStyle::LabelFontSize * DiagramStyle::LineSpacing;
            const double Top = C.y() - Step * static_cast<double>(Into.Labels.size()) / 2;
            for (std::size_t K = 0; K < Into.Labels.size(); ++K)
                Into.Labels[K].Center = QPointF(C.x(), Top + Step * (static_cast<double>(K) + 0.5));
        }
    }
    gvFreeLayout(Gvc, G.get());
}

} // namespace DiagramLayout
