<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>ProgramTextEdit</name>
    <message>
        <source>Bod prerušenia: stroj sa pred týmto riadkom zastaví.</source>
        <translation>Breakpoint: the machine stops before this line.</translation>
    </message>
</context>
<context>
    <name>RunPictureView</name>
    <message>
        <source>Obraz behu stroja</source>
        <translation>Picture of the machine&apos;s run</translation>
    </message>
    <message>
        <source>Riadok je krok, stĺpec políčko pásky, farba symbol; červená je hlava, pás vľavo stav. Šípky a kliknutie vyberú krok v mriežke, ponuka naň vráti stroj.</source>
        <translation>A row is a step, a column a cell of the tape, a colour a symbol; red is the head, the strip at the left the state. The arrow keys and a click select a step in the grid, the menu rewinds the machine to it.</translation>
    </message>
</context>
<context>
    <name>SideWindow</name>
    <message>
        <source>Zväčšiť</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zmenšiť</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Prispôsobiť oknu</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Uložiť obrázok PNG...</source>
        <translation>Save PNG image...</translation>
    </message>
    <message>
        <source>Uložiť obrázok SVG...</source>
        <translation>Save SVG image...</translation>
    </message>
    <message>
        <source>Obrázok PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Obrázok SVG (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
</context>
<context>
    <name>SideWindows</name>
    <message>
        <source>Zobraziť diagram stavov</source>
        <translation>Show state diagram</translation>
    </message>
    <message>
        <source>Obraz behu</source>
        <translation>Picture of the run</translation>
    </message>
    <message>
        <source>Pomocník</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Otvoriť skúšku...</source>
        <translation>Open test...</translation>
    </message>
    <message>
        <source>Porovnať so vzorovým riešením...</source>
        <translation>Compare with a model solution...</translation>
    </message>
    <message>
        <source>Program ako text</source>
        <translation>Program as text</translation>
    </message>
</context>
<context>
    <name>TfrmDiagram</name>
    <message>
        <source>stav %1</source>
        <translation>state %1</translation>
    </message>
    <message>
        <source>, počiatočný</source>
        <translation>, start</translation>
    </message>
    <message>
        <source>, koncový</source>
        <translation>, halting</translation>
    </message>
    <message>
        <source>, aktuálny</source>
        <translation>, current</translation>
    </message>
    <message>
        <source>číta %1, píše %2, %3</source>
        <translation>reads %1, writes %2, %3</translation>
    </message>
    <message>
        <source> (nikdy sa nevykoná)</source>
        <translation> (never runs)</translation>
    </message>
    <message>
        <source>z %1 do %2: %3</source>
        <translation>from %1 to %2: %3</translation>
    </message>
    <message>
        <source>prázdny</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Diagram stavov</source>
        <translation>State diagram</translation>
    </message>
    <message>
        <source>Diagram stavov programu</source>
        <translation>The program&apos;s state diagram</translation>
    </message>
    <message>
        <source>Kruhy sú stavy, šípky inštrukcie. Kliknutie na šípku vyberie jej inštrukciu v zozname, dvojklik ju otvorí na úpravu.</source>
        <translation>Circles are states, arrows instructions. A click on an arrow selects its instruction in the list, a double click opens it for editing.</translation>
    </message>
    <message>
        <source>Diagram nemožno nakresliť: %1</source>
        <translation>The diagram cannot be drawn: %1</translation>
    </message>
    <message>
        <source>Uložiť diagram stavov</source>
        <translation>Save state diagram</translation>
    </message>
</context>
<context>
    <name>TfrmGradeResults</name>
    <message>
        <source>Výsledky skúšky</source>
        <translation>Test results</translation>
    </message>
    <message>
        <source>Súhrn skúšky</source>
        <translation>Test summary</translation>
    </message>
    <message>
        <source>Prípad</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Riadok</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Vstup</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Očakávané</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Výsledok</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Kroky</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Prípady skúšky</source>
        <translation>Cases of the test</translation>
    </message>
    <message>
        <source>Dvojklik alebo Enter pripraví prípad v hlavnom okne.</source>
        <translation>A double click or Enter sets the case up in the main window.</translation>
    </message>
    <message>
        <source>Podrobnosti prípadu</source>
        <translation>Case details</translation>
    </message>
    <message>
        <source>&amp;Uložiť ako CSV...</source>
        <translation>&amp;Save as CSV...</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Otvoriť súbor skúšky</source>
        <translation>Open test file</translation>
    </message>
    <message>
        <source>Súbory skúšok (*.tsk)</source>
        <translation>Test files (*.tsk)</translation>
    </message>
    <message>
        <source>Všetky súbory (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Porovnať so vzorovým riešením</source>
        <translation>Compare with a model solution</translation>
    </message>
    <message>
        <source>Vzorové riešenie</source>
        <translation>Model solution</translation>
    </message>
    <message>
        <source>V&amp;ybrať...</source>
        <translation>C&amp;hoose...</translation>
    </message>
    <message>
        <source>Vybrať vzorové riešenie</source>
        <translation>Choose a model solution</translation>
    </message>
    <message>
        <source>Vstupy</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Súbor s&amp;kúšky...</source>
        <translation>&amp;Test file...</translation>
    </message>
    <message>
        <source>Vybrať súbor skúšky so vstupmi</source>
        <translation>Choose a test file with the inputs</translation>
    </message>
    <message>
        <source>Súbor skúšky alebo generátor: „0..6 0..6“ (každá dvojica), „1..20“, „words:ab:0..8“ (a = 1 jednotka, b = 2 jednotky).</source>
        <translation>A test file or a generator: “0..6 0..6” (every pair), “1..20”, “words:ab:0..8” (a = 1 unit, b = 2 units).</translation>
    </message>
    <message>
        <source>Čo porovnať</source>
        <translation>What to compare</translation>
    </message>
    <message>
        <source>&amp;Porovnať</source>
        <translation>Com&amp;pare</translation>
    </message>
    <message>
        <source>&amp;Zrušiť</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Vzorové riešenie:</source>
        <translation>&amp;Model solution:</translation>
    </message>
    <message>
        <source>V&amp;stupy:</source>
        <translation>&amp;Inputs:</translation>
    </message>
    <message>
        <source>P&amp;orovnať:</source>
        <translation>C&amp;ompare:</translation>
    </message>
    <message>
        <source>Otvoriť vzorové riešenie</source>
        <translation>Open model solution</translation>
    </message>
    <message>
        <source>Súbory inštrukcií (*.tur)</source>
        <translation>Program files (*.tur)</translation>
    </message>
    <message>
        <source>Kontrola: </source>
        <translation>Check: </translation>
    </message>
    <message>
        <source>Vzor %1, vstupy %2: %3</source>
        <translation>Model %1, inputs %2: %3</translation>
    </message>
    <message>
        <source>Prípad %1 (riadok %2)</source>
        <translation>Case %1 (line %2)</translation>
    </message>
    <message>
        <source>Prípad %1</source>
        <translation>Case %1</translation>
    </message>
    <message>
        <source>%1: „%2“ – %3</source>
        <translation>%1: “%2” – %3</translation>
    </message>
    <message>
        <source>Uložiť výsledky skúšky</source>
        <translation>Save test results</translation>
    </message>
    <message>
        <source>Súbory CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>TfrmHelp</name>
    <message>
        <source>Pomocník</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Pomocník k programu Vendax</source>
        <translation>Guide to Vendax</translation>
    </message>
</context>
<context>
    <name>TfrmProgramText</name>
    <message>
        <source>&amp;Použiť</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Text programu</source>
        <translation>Program text</translation>
    </message>
    <message>
        <source>Jedna inštrukcia na riadok: stav, čítaný symbol, zapisovaný symbol, nový stav a smer oddelené medzerou, za „;“ komentár, na začiatku „*“ bod prerušenia.</source>
        <translation>One instruction per line: state, symbol read, symbol written, new state and direction separated by blanks, a comment after “;”, a “*” at the start for a breakpoint.</translation>
    </message>
    <message>
        <source>Zoznam inštrukcií sa medzitým zmenil. Text ešte ukazuje predošlý program s vašimi zmenami.</source>
        <translation>The instruction list has changed in the meantime. The text still shows the previous program with your changes.</translation>
    </message>
    <message>
        <source>&amp;Načítať zo zoznamu</source>
        <translation>&amp;Reload from the list</translation>
    </message>
    <message>
        <source>Nahradí text programom, ktorý je teraz v zozname inštrukcií; zmeny v texte sa zahodia.</source>
        <translation>Replaces the text with the program now in the instruction list; the changes in the text are dropped.</translation>
    </message>
    <message>
        <source>Nahradiť zoznam inštrukcií týmto textom (Ctrl+Enter)</source>
        <translation>Replace the instruction list with this text (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Použiť</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Program ako text</source>
        <translation>Program as text</translation>
    </message>
    <message>
        <source>Text nemožno použiť. </source>
        <translation>The text cannot be applied. </translation>
    </message>
    <message>
        <source>Zmeny v texte ešte nie sú v zozname inštrukcií.</source>
        <translation>The changes in the text are not in the instruction list yet.</translation>
    </message>
    <message>
        <source>Text zodpovedá zoznamu inštrukcií.</source>
        <translation>The text matches the instruction list.</translation>
    </message>
    <message>
        <source>Text programu má zmeny, ktoré ešte nie sú v zozname inštrukcií. Použiť ich?</source>
        <translation>The program text has changes that are not in the instruction list yet. Apply them?</translation>
    </message>
    <message>
        <source>&amp;Zahodiť</source>
        <translation>&amp;Discard</translation>
    </message>
</context>
<context>
    <name>TfrmRunPicture</name>
    <message>
        <source>Obraz behu</source>
        <translation>Picture of the run</translation>
    </message>
    <message>
        <source>krok %1</source>
        <translation>step %1</translation>
    </message>
    <message>
        <source>kroky %1 až %2</source>
        <translation>steps %1 to %2</translation>
    </message>
    <message>
        <source>%1, stav %2, hlava na políčku %3, pod hlavou %4</source>
        <translation>%1, state %2, head on cell %3, under the head %4</translation>
    </message>
    <message>
        <source>prázdny</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>(prázdny)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Symboly</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Stavy</source>
        <translation>States</translation>
    </message>
    <message>
        <source>symbol %1, %2</source>
        <translation>symbol %1, %2</translation>
    </message>
    <message>
        <source>stav %1, %2</source>
        <translation>state %1, %2</translation>
    </message>
    <message>
        <source>hlava</source>
        <translation>head</translation>
    </message>
    <message>
        <source>hlava, červený rámik</source>
        <translation>head, red frame</translation>
    </message>
    <message>
        <source>Legenda farieb</source>
        <translation>Colour legend</translation>
    </message>
    <message>
        <source>Kliknutie alebo šípky vyberú krok v mriežke. Ctrl+koliesko a Ctrl+plus/mínus zväčšujú, Ctrl+0 prispôsobí oknu. Pravé tlačidlo alebo Shift+F10: vrátiť stroj na krok, uložiť obrázok.</source>
        <translation>A click or the arrow keys select a step in the grid. Ctrl+wheel and Ctrl+plus/minus zoom, Ctrl+0 fits the window. Right button or Shift+F10: rewind the machine to the step, save the picture.</translation>
    </message>
    <message>
        <source>Vrátiť stroj na tento krok</source>
        <translation>Rewind the machine to this step</translation>
    </message>
    <message>
        <source>beh</source>
        <extracomment>The picture&apos;s suggested file name is &quot;PROGRAM-beh.png&quot;: a short word, no blanks.</extracomment>
        <translation>run</translation>
    </message>
    <message>
        <source>Uložiť obraz behu</source>
        <translation>Save picture of the run</translation>
    </message>
</context>
</TS>
