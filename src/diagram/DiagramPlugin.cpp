// SPDX-License-Identifier: MIT
// The drawing library as a plug-in, for the command line: DiagramLibrary::Get loads it and
// looks this function up.
#include "diagram/DiagramImage.h"

extern "C" Q_DECL_EXPORT const DiagramDrawing* vendax_diagram_drawing() {
    return DiagramImage::Drawing();
}
