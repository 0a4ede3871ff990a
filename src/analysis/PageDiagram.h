// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <string>

// The page's diagram: the page itself only places the element it is given, so that
// writing a page needs no layout.
namespace HtmlExport {

// The state diagram of Lines with the start state Start (both Windows-1250) as an <svg>
// element for the page: Windows-1250, CR LF line ends, every copied text escaped. Empty
// when Graphviz cannot lay it out; the page then goes without it.
QByteArray DiagramElement(const QByteArrayList& Lines, const std::string& Start);

} // namespace HtmlExport
