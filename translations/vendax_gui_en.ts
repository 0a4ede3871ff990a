<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
    <context>
        <name>ErrorBox</name>
        <message>
            <source>&amp;Zrušiť</source>
            <translation>&amp;Cancel</translation>
        </message>
    </context>
    <context>
        <name>ExamplesPlace</name>
        <message>
            <source>Príklady</source>
            <translation>Examples</translation>
        </message>
    </context>
    <context>
        <name>GuiPort</name>
        <message>
            <source>Súbor inštrukcií (*.tur);;Súbor pásky (*.bnd);;Všetky súbory (*.*)</source>
            <translation>Program files (*.tur);;Tape files (*.bnd);;All files (*.*)</translation>
        </message>
        <message>
            <source>HTML súbory (*.htm);;Všetky súbory (*.*)</source>
            <translation>HTML files (*.htm);;All files (*.*)</translation>
        </message>
    </context>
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
            <translation>Picture of the machine's run</translation>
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
        <name>TForm1</name>
        <message>
            <source>Zväčšiť obsah okna</source>
            <translation>Zoom in</translation>
        </message>
        <message>
            <source>Zmenšiť obsah okna</source>
            <translation>Zoom out</translation>
        </message>
        <message>
            <source>Pôvodná veľkosť obsahu okna</source>
            <translation>Original size</translation>
        </message>
        <message>
            <source>Páska a zároveň postup spracovania inštrukcií Turingovým strojom (viacero jednotiek vložíte dvojklikom)</source>
            <translation>The tape, and each step the Turing machine takes through the instructions (double-click to insert several units)</translation>
        </message>
        <message>
            <source>Páska a postup spracovania inštrukcií</source>
            <translation>Tape and steps of the run</translation>
        </message>
        <message>
            <source>Inštrukcie</source>
            <translation>Instructions</translation>
        </message>
        <message>
            <source>Pridať inštrukciu</source>
            <translation>Add instruction</translation>
        </message>
        <message>
            <source>Odstrániť inštrukciu</source>
            <translation>Delete instruction</translation>
        </message>
        <message>
            <source>Nový súbor príkazov</source>
            <translation>New program</translation>
        </message>
        <message>
            <source>Otvoriť súbor inštrukcií</source>
            <translation>Open program file</translation>
        </message>
        <message>
            <source>Uložiť inštrukcie do súboru</source>
            <translation>Save program to file</translation>
        </message>
        <message>
            <source>Exportovať do HTML (pre Dorbina:-))</source>
            <translation>Export to HTML (for Dorbin :-))</translation>
        </message>
        <message>
            <source>Prvá inštrukcia:</source>
            <translation>First state:</translation>
        </message>
        <message>
            <source>Index prvej inštrukcie: inštrukcie s ktorou sa začne stroj vykonávať</source>
            <translation>The start state: the machine starts with its instructions</translation>
        </message>
        <message>
            <source>Inštrukcie pre Turingov stroj (ďalšie možnosti v kontextovom menu)</source>
            <translation>Instructions for the Turing machine (more in the context menu)</translation>
        </message>
        <message>
            <source>Zoznam inštrukcií</source>
            <translation>Instruction list</translation>
        </message>
        <message>
            <source>Spustiť či ladiť</source>
            <translation>Run or step</translation>
        </message>
        <message>
            <source>Spustiť (F9)</source>
            <translation>Run (F9)</translation>
        </message>
        <message>
            <source>Pozastaviť</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>Ladiť ručne (F8)</source>
            <translation>Step (F8)</translation>
        </message>
        <message>
            <source>Ladiť v čase (F7)</source>
            <translation>Step on a timer (F7)</translation>
        </message>
        <message>
            <source>Reset (Ctrl+F2)</source>
            <translation>Reset (Ctrl+F2)</translation>
        </message>
        <message>
            <source>Premlka:</source>
            <translation>Delay:</translation>
        </message>
        <message>
            <source>Premlka pri časovom ladení (viac vpravo = rýchlejšie ladenie)</source>
            <translation>Delay when stepping on a timer (further right = faster)</translation>
        </message>
        <message>
            <source>Páska</source>
            <translation>Tape</translation>
        </message>
        <message>
            <source>Nahrať pásku zo súboru</source>
            <translation>Load tape from file</translation>
        </message>
        <message>
            <source>Uložiť pásku do súboru</source>
            <translation>Save tape to file</translation>
        </message>
        <message>
            <source>Hlava:</source>
            <translation>Head:</translation>
        </message>
        <message>
            <source>Zmení počiatočnú pozíciu hlavy pred ladením</source>
            <translation>Sets where the head starts before stepping</translation>
        </message>
        <message>
            <source>Nekonečno:</source>
            <translation>Limit:</translation>
        </message>
        <message>
            <source>Špecifikuje, po koľkých spracovaných inštrukciách bude stroj považovaný za nezastavený.</source>
            <translation>After how many instructions the machine counts as not halting.</translation>
        </message>
        <message>
            <source>Ak dióda bliká, stroj je aktívny (hučí...)</source>
            <translation>While the light blinks, the machine is busy (humming...)</translation>
        </message>
        <message>
            <source>Dióda činnosti stroja</source>
            <translation>Machine activity light</translation>
        </message>
        <message>
            <source>Zobraziť informácie o "produkte"</source>
            <translation>Show information about the "product"</translation>
        </message>
        <message>
            <source>Status:</source>
            <translation>Status:</translation>
        </message>
        <message>
            <source>Upraviť inštrukciu</source>
            <translation>Edit instruction</translation>
        </message>
        <message>
            <source>Nastaviť bod prerušenia</source>
            <translation>Set breakpoint</translation>
        </message>
        <message>
            <source>Označiť ako počiatočnú</source>
            <translation>Mark as start state</translation>
        </message>
        <message>
            <source>Skontrolovať program</source>
            <translation>Check program</translation>
        </message>
        <message>
            <source>Posunúť hlavu sem</source>
            <translation>Move head here</translation>
        </message>
        <message>
            <source>Vložiť viacero jednotiek</source>
            <translation>Insert several units</translation>
        </message>
        <message>
            <source>Otvoriť súbor pásky</source>
            <translation>Open tape file</translation>
        </message>
        <message>
            <source>Uložiť súbor pásky</source>
            <translation>Save tape file</translation>
        </message>
        <message>
            <source>Otvoriť testovaciu sadu...</source>
            <translation>Open test suite...</translation>
        </message>
        <message>
            <source>Krok späť</source>
            <translation>Step back</translation>
        </message>
        <message>
            <source>Vrátiť stroj na tento krok</source>
            <translation>Rewind the machine to this step</translation>
        </message>
        <message>
            <source>Späť</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>Znova</source>
            <translation>Redo</translation>
        </message>
        <message>
            <source>Nový program</source>
            <translation>New program</translation>
        </message>
        <message>
            <source>Otvoriť program</source>
            <translation>Open program</translation>
        </message>
        <message>
            <source>Nahrať pásku</source>
            <translation>Load tape</translation>
        </message>
        <message>
            <source>Vendax sa minule neukončil obvyklým spôsobom a program v ňom nebol uložený. Obnoviť ho?</source>
            <translation>Vendax did not close normally last time, and its program was not saved. Restore it?</translation>
        </message>
        <message>
            <source>&amp;Obnoviť</source>
            <translation>&amp;Restore</translation>
        </message>
        <message>
            <source>&amp;Zahodiť</source>
            <translation>&amp;Discard</translation>
        </message>
        <message>
            <source>Obnoviť neuložený program</source>
            <translation>Restore unsaved program</translation>
        </message>
        <message>
            <source>Uložiť zmeny v programe?</source>
            <translation>Save changes to the program?</translation>
        </message>
        <message>
            <source>&amp;Uložiť</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>&amp;Neuložiť</source>
            <translation>Do&amp;n't Save</translation>
        </message>
        <message>
            <source>Upraviť políčko pásky</source>
            <translation>Edit tape cell</translation>
        </message>
        <message>
            <source>Použiť text programu</source>
            <translation>Apply program text</translation>
        </message>
        <message>
            <source>%1 a %2</source>
            <translation>%1 and %2</translation>
        </message>
        <message>
            <source>Súbor %1 nemožno otvoriť: Vendax otvára len súbory %2.</source>
            <translation>Cannot open %1: Vendax opens only %2 files.</translation>
        </message>
        <message>
            <source>Pozor! Neexistuje inštrukcia s požadovaným indexom.</source>
            <translation>Warning! No instruction has this state.</translation>
        </message>
    </context>
    <context>
        <name>TInputBoxEx</name>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Storno</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>TfrmAbout</name>
        <message>
            <source>Build 12.11.2002 (Quorbit)</source>
            <translation>Build 12.11.2002 (Quorbit)</translation>
        </message>
        <message>
            <source>vydanie si vynútila oprava domácich úloh</source>
            <translation>release forced by marking homework</translation>
        </message>
        <message>
            <source>zvukové efekty: stroj bzučí, štartuje a trúbi</source>
            <translation>sound effects: the machine hums, starts and toots</translation>
        </message>
        <message>
            <source>testovacie sady: jeden stroj na mnohých vstupoch (v kontextovom menu pásky)</source>
            <translation>test suites: one machine on many inputs (in the tape's context menu)</translation>
        </message>
        <message>
            <source>páska sa správne vymaže, aj keď bol predošlý vstup dlhší</source>
            <translation>the tape is cleared properly even when the previous input was longer</translation>
        </message>
        <message>
            <source>Build 22.10.2002 (Parsec)</source>
            <translation>Build 22.10.2002 (Parsec)</translation>
        </message>
        <message>
            <source>vydanie si vynútila prednáška</source>
            <translation>release forced by a lecture</translation>
        </message>
        <message>
            <source>opravené preklepy</source>
            <translation>typos fixed</translation>
        </message>
        <message>
            <source>opravená chyba pri vybehnutí z pásky vľavo pri priamom spustení</source>
            <translation>fixed falling off the tape on the left in a direct run</translation>
        </message>
        <message>
            <source>opravený posun hlavy z kontextového menu</source>
            <translation>fixed moving the head from the context menu</translation>
        </message>
        <message>
            <source>Build LS2002 (tiché vydanie)</source>
            <translation>Build LS2002 (silent release)</translation>
        </message>
        <message>
            <source>ošetrené vybehnutie hlavy z pásky vľavo</source>
            <translation>the head falling off the tape on the left is handled</translation>
        </message>
        <message>
            <source>Build 1.2.2002 (Kvazar)</source>
            <translation>Build 1.2.2002 (Kvazar)</translation>
        </message>
        <message>
            <source>vyskúšané na skúške</source>
            <translation>tried out at an exam</translation>
        </message>
        <message>
            <source>komentáre k inštrukciám za znakom ";", napr. "%1"; upravujú sa spolu s inštrukciou a exportujú sa do HTML</source>
            <translation>comments on instructions after ";", e.g. "%1"; edited with the instruction and exported to HTML</translation>
        </message>
        <message>
            <source>krajší export, po exporte sa spustí prehliadač, prázdne stĺpce na konci pásky sa neexportujú</source>
            <translation>nicer export, the browser opens after an export, empty columns at the end of the tape are not exported</translation>
        </message>
        <message>
            <source>lepšie kontextové menu pásky</source>
            <translation>better tape context menu</translation>
        </message>
        <message>
            <source>skupiny jednotiek sa vkladajú na pásku pravým tlačidlom myši</source>
            <translation>groups of units go on the tape with the right mouse button</translation>
        </message>
        <message>
            <source>širší zoznam inštrukcií</source>
            <translation>wider instruction list</translation>
        </message>
        <message>
            <source>už žiadne chyby indexu v mriežke</source>
            <translation>no more index errors in the grid</translation>
        </message>
        <message>
            <source>stroj sa nespustí, ak nie je definovaná prvá inštrukcia</source>
            <translation>the machine does not start when the first state has no instruction</translation>
        </message>
        <message>
            <source>prvú inštrukciu možno označiť z kontextového menu</source>
            <translation>the first state can be marked from the context menu</translation>
        </message>
        <message>
            <source>Build 25.11.2001 (rc3)</source>
            <translation>Build 25.11.2001 (rc3)</translation>
        </message>
        <message>
            <source>nastaviteľný index prvej inštrukcie</source>
            <translation>settable first state</translation>
        </message>
        <message>
            <source>tlačidlo a dialóg pre export</source>
            <translation>export button and dialog</translation>
        </message>
        <message>
            <source>desiatkové číslo sa dá vložiť na pásku ako jednotky</source>
            <translation>a decimal number can go on the tape as units</translation>
        </message>
        <message>
            <source>Reset obnoví ručne zadanú pásku</source>
            <translation>Reset restores the tape typed by hand</translation>
        </message>
        <message>
            <source>logá a citáty</source>
            <translation>logos and quotations</translation>
        </message>
        <message>
            <source>Build 19.11.2001 (stále rc2)</source>
            <translation>Build 19.11.2001 (still rc2)</translation>
        </message>
        <message>
            <source>lepší export do HTML</source>
            <translation>better HTML export</translation>
        </message>
        <message>
            <source>opravený presun medzi políčkami editora inštrukcií</source>
            <translation>fixed moving between the boxes of the instruction editor</translation>
        </message>
        <message>
            <source>Build 18.11.2001 (rc2)</source>
            <translation>Build 18.11.2001 (rc2)</translation>
        </message>
        <message>
            <source>Reset obnoví pásku spred spustenia, namiesto toho aby ju vymazal</source>
            <translation>Reset restores the tape from before the run instead of clearing it</translation>
        </message>
        <message>
            <source>posuvníky veľkosti pásky nahradilo rozpoznanie nezastavenia stroja</source>
            <translation>the tape size sliders gave way to spotting a machine that does not halt</translation>
        </message>
        <message>
            <source>štandardné dialógy na otvorenie a uloženie</source>
            <translation>standard open and save dialogs</translation>
        </message>
        <message>
            <source>lepšie dialógy na pridanie a úpravu inštrukcií</source>
            <translation>better dialogs for adding and editing instructions</translation>
        </message>
        <message>
            <source>štandardné ladiace skratky (uvedené v bublinovej nápovede)</source>
            <translation>standard debugging keys (named in the tooltips)</translation>
        </message>
        <message>
            <source>zmeny rozhrania</source>
            <translation>interface changes</translation>
        </message>
        <message>
            <source>Build 15.11.2001 (rc1 verzie 2)</source>
            <translation>Build 15.11.2001 (rc1 of version 2)</translation>
        </message>
        <message>
            <source>prepracované jadro</source>
            <translation>reworked core</translation>
        </message>
        <message>
            <source>nastaviteľná počiatočná pozícia hlavy</source>
            <translation>settable start position of the head</translation>
        </message>
        <message>
            <source>posuvník rýchlosti funguje opačne</source>
            <translation>the speed slider works the other way round</translation>
        </message>
        <message>
            <source>nový citát</source>
            <translation>a new quotation</translation>
        </message>
        <message>
            <source>Build 4.11.2001 (beta 2)</source>
            <translation>Build 4.11.2001 (beta 2)</translation>
        </message>
        <message>
            <source>indexy stavov 10 a viac, a nielen čísla</source>
            <translation>state indexes of 10 and more, and not only numbers</translation>
        </message>
        <message>
            <source>ukladanie pásky</source>
            <translation>saving the tape</translation>
        </message>
        <message>
            <source>Build 24.10.2001 (beta 1)</source>
            <translation>Build 24.10.2001 (beta 1)</translation>
        </message>
        <message>
            <source>táto história</source>
            <translation>this history</translation>
        </message>
        <message>
            <source>posuvník rýchlosti krokovania s časovačom</source>
            <translation>speed slider for stepping on a timer</translation>
        </message>
        <message>
            <source>body prerušenia z kontextového menu inštrukcie</source>
            <translation>breakpoints from the instruction's context menu</translation>
        </message>
        <message>
            <source>správna zmena veľkosti okna</source>
            <translation>proper window resizing</translation>
        </message>
        <message>
            <source>drobné zmeny rozhrania</source>
            <translation>small interface changes</translation>
        </message>
        <message>
            <source>nastaviteľná dĺžka pásky a výška záznamu, od ktorých závisí rozpoznanie nezastavenia</source>
            <translation>settable tape length and record height, on which spotting a machine that does not halt depends</translation>
        </message>
        <message>
            <source>Build 21.10.2001 (alfa)</source>
            <translation>Build 21.10.2001 (alpha)</translation>
        </message>
        <message>
            <source>prvé vydanie</source>
            <translation>first release</translation>
        </message>
        <message>
            <source>zistiť, či sa stroj na danom vstupe zastaví, aby sa počet krokov nemusel nastavovať ručne</source>
            <translation>find out whether the machine halts on a given input, so that the number of steps need not be set by hand</translation>
        </message>
        <message>
            <source>didaktické zobrazenie pásky v jednom riadku s nakreslenou hlavou</source>
            <translation>a teaching view of the tape on one line, with the head drawn</translation>
        </message>
        <message>
            <source>toto je OK</source>
            <translation>this is OK</translation>
        </message>
        <message>
            <source>Vendax 2: Emulátor Turingovho stroja
(Quorbit Edition)
---------
Navrhol a naprogramoval tím Vendax
Poháňané jazykom C++ a knižnicou Qt

Licenčné podmienky: Program smiete používať, kopírovať a šíriť zadarmo. Ak Vám ušetril čas, zaplaťte autorovi v kreditoch: stačí tých šesť, čo mu chýbajú do štátnic. Hotovosť ani zápočtové listy sa neprijímajú.

Upozornenie:
Autor nezodpovedá za žiadne škody spôsobené používaním ani nepoužívaním programu, najmä za zaseknuté stroje, nekonečné cykly, pretrhnuté pásky a nezískané zápočty.</source>
            <translation>Vendax 2: Turing Machine Emulator
(Quorbit Edition)
---------
Designed and programmed by the Vendax team
Powered by C++ and Qt

Licence: You may use, copy and share the program free of charge. If it saved you time, pay the author in credits: the six he still lacks for his final exams will do. Neither cash nor credit slips are accepted.

Disclaimer:
The author is not liable for any damage caused by using or not using the program, in particular for stuck machines, endless loops, torn tapes and credits not earned.</translation>
        </message>
        <message>
            <source>Historia magistra vitae.</source>
            <translation>Historia magistra vitae.</translation>
        </message>
        <message>
            <source>To Do:</source>
            <translation>To Do:</translation>
        </message>
        <message>
            <source>O aplikácii</source>
            <translation>About</translation>
        </message>
        <message>
            <source>Vendax: počítajte s nami!</source>
            <translation>Vendax: count on us!</translation>
        </message>
        <message>
            <source>What do you want to count today?</source>
            <translation>What do you want to count today?</translation>
        </message>
        <message>
            <source>Aj Alan Turing by si vybral Vendax.</source>
            <translation>Even Alan Turing would choose Vendax.</translation>
        </message>
        <message>
            <source>Vendax: nezradí Vás...</source>
            <translation>Vendax: never lets you down...</translation>
        </message>
        <message>
            <source>„Turingov stroj je program pre Turingov stroj.”</source>
            <translation>“A Turing machine is a program for a Turing machine.”</translation>
        </message>
        <message>
            <source>-- profesor na prednáške z vypočítateľnosti</source>
            <translation>-- a professor in a computability lecture</translation>
        </message>
        <message>
            <source>„Kto navrhol Turingov stroj? Predsa iný Turingov stroj.”</source>
            <translation>“Who designed the Turing machine? Another Turing machine, of course.”</translation>
        </message>
        <message>
            <source>-- Anonym</source>
            <translation>-- Anonymous</translation>
        </message>
        <message>
            <source>„Jeden Turing vládne všetkým, jeden ich všetky vypočíta, jeden všetky pásky popíše a v nekonečnom cykle ich zviaže.”</source>
            <translation>“One Turing to rule them all, one Turing to compute them, one Turing to write all the tapes and in an endless loop bind them.”</translation>
        </message>
        <message>
            <source>-- J. R. R. Tolkien, Pán Turingov</source>
            <translation>-- J. R. R. Tolkien, The Lord of the Turings</translation>
        </message>
        <message>
            <source>O programe</source>
            <translation>About the program</translation>
        </message>
        <message>
            <source>História verzií</source>
            <translation>Version history</translation>
        </message>
        <message>
            <source>So Be It!</source>
            <translation>So Be It!</translation>
        </message>
        <message>
            <source>Pomocník (F1)</source>
            <translation>Guide (F1)</translation>
        </message>
        <message>
            <source>Pomocník</source>
            <translation>Guide</translation>
        </message>
        <message>
            <source>Platí po reštarte.</source>
            <translation>Applies on restart.</translation>
        </message>
        <message>
            <source>Voľbu jazyka sa nepodarilo uložiť do súboru %1.</source>
            <translation>The language choice could not be saved to the file %1.</translation>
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
            <translation>The program's state diagram</translation>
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
        <name>TfrmExport</name>
        <message>
            <source>Exportovať do HTML</source>
            <translation>Export to HTML</translation>
        </message>
        <message>
            <source>Možnosti exportu</source>
            <translation>Export options</translation>
        </message>
        <message>
            <source>Popis stroja:</source>
            <translation>Description:</translation>
        </message>
        <message>
            <source>Krátky popis funkcie stroja (pr.: súčin, 2^x, súčet)</source>
            <translation>A short description of what the machine does (e.g. product, 2^x, sum)</translation>
        </message>
        <message>
            <source>Exportovať</source>
            <translation>Export</translation>
        </message>
        <message>
            <source>Inštrukcie</source>
            <translation>Instructions</translation>
        </message>
        <message>
            <source>Diagram stavov</source>
            <translation>State diagram</translation>
        </message>
        <message>
            <source>Priebeh spracovanie inštrukcií</source>
            <translation>Steps of the run</translation>
        </message>
        <message>
            <source>Obraz behu pod priebehom</source>
            <translation>Picture of the run below the steps</translation>
        </message>
        <message>
            <source>Zobraziť exportovaný stroj v prehliadači</source>
            <translation>Show the exported machine in the browser</translation>
        </message>
        <message>
            <source>Pozn.: Po stlačení tlačidla OK sa zobrazí dialógové okno pre zadanie názvu súboru.</source>
            <translation>Note: after OK, a dialog asks for the file name.</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>Storno</source>
            <translation>Cancel</translation>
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
        <name>TfrmInstrEdit</name>
        <message>
            <source>Upraviť inštrukciu</source>
            <translation>Edit instruction</translation>
        </message>
        <message>
            <source>Inštrukcia</source>
            <translation>Instruction</translation>
        </message>
        <message>
            <source>Index stavu:</source>
            <translation>State:</translation>
        </message>
        <message>
            <source>Čítať čo:</source>
            <translation>Read:</translation>
        </message>
        <message>
            <source>Prepísať na:</source>
            <translation>Write:</translation>
        </message>
        <message>
            <source>Ďalší stav:</source>
            <translation>Next state:</translation>
        </message>
        <message>
            <source>Smer:</source>
            <translation>Direction:</translation>
        </message>
        <message>
            <source>Komentár:</source>
            <translation>Comment:</translation>
        </message>
        <message>
            <source>Trik: Na ďalšie políčko sa môžete posunúť stlačením šípky vpravo (alebo klasicky tabulátorom)</source>
            <translation>Tip: the right arrow key moves on to the next box (as Tab does)</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Storno</source>
            <translation>&amp;Cancel</translation>
        </message>
        <message>
            <source>&amp;Pridať ďalšiu</source>
            <translation>Add &amp;next</translation>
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
            <extracomment>The picture's suggested file name is "PROGRAM-beh.png": a short word, no blanks.</extracomment>
            <translation>run</translation>
        </message>
        <message>
            <source>Uložiť obraz behu</source>
            <translation>Save picture of the run</translation>
        </message>
    </context>
    <context>
        <name>TfrmTestSuite</name>
        <message>
            <source>Testovacia sada</source>
            <translation>Test suite</translation>
        </message>
        <message>
            <source>Súbor testovacej sady</source>
            <translation>Test suite file</translation>
        </message>
        <message>
            <source>Možnosti testovania</source>
            <translation>Test options</translation>
        </message>
        <message>
            <source>Upozorniť pred každým spustením stroja</source>
            <translation>Ask before each run of the machine</translation>
        </message>
        <message>
            <source>Vypísať obsah pásky po zastavení sa stroja</source>
            <translation>Print the tape when the machine halts</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Storno</source>
            <translation>&amp;Cancel</translation>
        </message>
        <message>
            <source>Otvoriť súbor testovacej sady</source>
            <translation>Open test suite file</translation>
        </message>
        <message>
            <source>Súbory testovacích sád (*.tst)</source>
            <translation>Test suites (*.tst)</translation>
        </message>
        <message>
            <source>Textové súbory (*.txt)</source>
            <translation>Text files (*.txt)</translation>
        </message>
        <message>
            <source>Všetky súbory (*.*)</source>
            <translation>All files (*.*)</translation>
        </message>
        <message>
            <source>Chyba</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Vyplňte, prosím, názov súboru!</source>
            <translation>Please fill in the file name!</translation>
        </message>
    </context>
    <context>
        <name>UpDown</name>
        <message>
            <source>Viac</source>
            <translation>More</translation>
        </message>
        <message>
            <source>Menej</source>
            <translation>Less</translation>
        </message>
    </context>
</TS>
