<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>StatusLog</name>
    <message>
        <source>&gt;Turingov stroj naštartoval (automatický mód).</source>
        <translation>&gt;Turing machine started (automatic mode).</translation>
    </message>
    <message>
        <source>&gt;Turingov stroj naštartoval v ladiacom móde (ručný).</source>
        <translation>&gt;Turing machine started stepping (by hand).</translation>
    </message>
    <message>
        <source>&gt;Turingov stroj naštartoval v ladiacom móde (časový).</source>
        <translation>&gt;Turing machine started stepping (on a timer).</translation>
    </message>
    <message>
        <source>Turingov stroj vyliezol z pásky doľava.</source>
        <translation>The Turing machine fell off the tape to the left.</translation>
    </message>
    <message>
        <source>Turingov stroj sa zrejme nezastaví...</source>
        <translation>The Turing machine will probably not halt...</translation>
    </message>
    <message>
        <source>Pozastavené na bode zastavenia.</source>
        <translation>Paused at a breakpoint.</translation>
    </message>
</context>
<context>
    <name>TapeGridModel</name>
    <message>
        <source>hlava, stav %1</source>
        <translation>head, state %1</translation>
    </message>
    <message>
        <source>bunka %1</source>
        <translation>cell %1</translation>
    </message>
    <message>
        <source>vstupná páska</source>
        <translation>input tape</translation>
    </message>
    <message>
        <source>hlava na vstupnej páske</source>
        <translation>head on the input tape</translation>
    </message>
    <message>
        <source>krok %1, páska</source>
        <translation>step %1, tape</translation>
    </message>
    <message>
        <source>krok %1, hlava</source>
        <translation>step %1, head</translation>
    </message>
</context>
<context>
    <name>Workbench</name>
    <message>
        <source>Zadajte počet jednotiek, ktorý chcete vložiť.
Ak chcete vložiť skupiny jednotiek, oddeľte ich medzerou.

Napr:
Vstup 3 5 vloží 3 jednotky, medzeru (nulu) a 5 jednotiek.</source>
        <translation>Enter the number of units to insert.
To insert groups of units, separate them with a blank.

E.g.:
Input 3 5 inserts 3 units, a gap (zero) and 5 units.</translation>
    </message>
    <message>
        <source>Index riadku mimo rozsahu (%1): nie je vybraná žiadna inštrukcia.</source>
        <translation>Line index out of range (%1): no instruction is selected.</translation>
    </message>
    <message>
        <source>%1 Daemon spustený.</source>
        <translation>%1 Daemon started.</translation>
    </message>
    <message>
        <source>Zoznam obsahuje %1 inštrukcií, Turingov stroj ich však pojme najviac %2. Odstráňte nadbytočné riadky.</source>
        <translation>The list holds %1 instructions, but the Turing machine holds at most %2. Remove the extra lines.</translation>
    </message>
    <message>
        <source>Neuložený program obnovený.</source>
        <translation>Unsaved program recovered.</translation>
    </message>
    <message>
        <source>Neuložený program zo súboru %1 obnovený.</source>
        <translation>Unsaved program from file %1 recovered.</translation>
    </message>
    <message>
        <source>Chyba: Nemožno previesť %1 na číslo.</source>
        <translation>Error: Cannot convert %1 to a number.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; nie je platné celé číslo.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Gimme da numero</source>
        <translation>Gimme da numero</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Prvá inštrukcia s požadovaným indexom nie je definovaná.
Nemá význam spúšťať Turingov stroj.</source>
        <translation>The first state has no instruction.
There is no point in running the Turing machine.</translation>
    </message>
    <message>
        <source>Stroj sa zastavil. Počet jednotiek na páske: %1 (neexistuje inštrukcia pre stav %2 a vstupný symbol %3)</source>
        <translation>The machine halted. Units on the tape: %1 (no instruction for state %2 and input symbol %3)</translation>
    </message>
    <message>
        <source>Dôkaz: konfigurácia po kroku %1 sa zhoduje s konfiguráciou po kroku %2; stroj sa nikdy nezastaví.</source>
        <translation>Proof: the configuration after step %1 equals the one after step %2; the machine never halts.</translation>
    </message>
    <message>
        <source>Stroj vrátený na krok %1.</source>
        <translation>Machine rewound to step %1.</translation>
    </message>
    <message>
        <source>Súbor %1 otvorený.</source>
        <translation>File %1 opened.</translation>
    </message>
    <message>
        <source>Súbor %1 uložený.</source>
        <translation>File %1 saved.</translation>
    </message>
    <message>
        <source>Chyba: Súbor pásky nemožno otvoriť.</source>
        <translation>Error: Cannot open the tape file.</translation>
    </message>
    <message>
        <source>Súbor pásky otvorený.</source>
        <translation>Tape file opened.</translation>
    </message>
    <message>
        <source>pásky</source>
        <translation>of the tape</translation>
    </message>
    <message>
        <source>Chyba: nemožno uložiť súbor pásky.</source>
        <translation>Error: cannot save the tape file.</translation>
    </message>
    <message>
        <source>Súbor pásky uložený.</source>
        <translation>Tape file saved.</translation>
    </message>
    <message>
        <source>Export do %1 bol úspešný. May 2 ptz B w/ye...</source>
        <translation>Export to %1 succeeded. May 2 ptz B w/ye...</translation>
    </message>
    <message>
        <source>Chyba: Nemožno spustiť prehliadač. Súbor si musíte prezrieť ručne.</source>
        <translation>Error: Cannot start the browser. Please open the file yourself.</translation>
    </message>
    <message>
        <source>Spúštam testovaciu sadu. Get psyched...</source>
        <translation>Running the test suite. Get psyched...</translation>
    </message>
    <message>
        <source>Chyba: Nesprávny formát vstupu. Pokračuje sa ďalším vstupom.</source>
        <translation>Error: Wrong input format. Going on with the next input.</translation>
    </message>
    <message>
        <source>Ďalší vstup?</source>
        <translation>Next input?</translation>
    </message>
    <message>
        <source>Želáte si spustiť Turingov stroj na nasledovnom vstupe?
%1</source>
        <translation>Do you want to run the Turing machine on the next input?
%1</translation>
    </message>
    <message>
        <source>Ukončiť testovanie?</source>
        <translation>Stop testing?</translation>
    </message>
    <message>
        <source>Želáte si spustiť ukončiť testovaciu sadu?
%1</source>
        <translation>Do you want to stop the test suite?
%1</translation>
    </message>
    <message>
        <source>----- Spúšťam testovaciu sadu: vstup č. %1</source>
        <translation>----- Running the test suite: input no. %1</translation>
    </message>
    <message>
        <source>Vstup: %1</source>
        <translation>Input: %1</translation>
    </message>
    <message>
        <source>Stav pásky po poslednom kroku:</source>
        <translation>The tape after the last step:</translation>
    </message>
</context>
</TS>
