<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>DiagramImage</name>
    <message>
        <source>Vnútorná chyba programu: obrázok PNG potrebuje QGuiApplication.</source>
        <translation>Internal error of the program: a PNG picture needs QGuiApplication.</translation>
    </message>
    <message>
        <source>Diagram je na obrázok PNG príliš veľký (%1 × %2 bodov); uložte ho ako SVG.</source>
        <translation>The diagram is too large for a PNG picture (%1 × %2 points); save it as SVG.</translation>
    </message>
    <message>
        <source>Obrázok diagramu nemožno vytvoriť.</source>
        <translation>Cannot make the picture of the diagram.</translation>
    </message>
</context>
<context>
    <name>DiagramLayout</name>
    <message>
        <source>Graphviz nemohol prečítať diagram</source>
        <translation>Graphviz could not read the diagram</translation>
    </message>
    <message>
        <source>Graphviz nemá rozloženie dot</source>
        <translation>Graphviz has no dot layout</translation>
    </message>
    <message>
        <source>Graphviz sa nedá spustiť</source>
        <translation>Graphviz cannot be started</translation>
    </message>
</context>
</TS>
