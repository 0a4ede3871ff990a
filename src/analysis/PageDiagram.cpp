// SPDX-License-Identifier: MIT
#include "analysis/PageDiagram.h"

#include "analysis/StateDiagram.h"
#include "files/Cp1250.h"

#include <exception>

namespace HtmlExport {

QByteArray DiagramElement(const QByteArrayList& Lines, const std::string& Start) {
    StateDiagram D = StateDiagram::FromLines(Lines, Start);
    try {
        D.Layout();
    } catch (const std::exception&) {
        return {};
    }
    // The page speaks Windows-1250 with CR LF; a text outside the code page (only the
    // replacement for a control character can be) becomes "?" like everywhere else.
    QByteArray Svg = Cp1250::FromUnicode(D.SvgElement());
    Svg.replace("\n", "\r\n");
    return Svg;
}

} // namespace HtmlExport
