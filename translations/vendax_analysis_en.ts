<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>ProgramChecker</name>
    <message>
        <source>(prázdny)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Kontrola: %1</source>
        <translation>Check: %1</translation>
    </message>
    <message>
        <source>program je v poriadku.</source>
        <translation>the program is in order.</translation>
    </message>
    <message>
        <source>Riadok %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>Počiatočný stav %1 nemá žiadny riadok: stroj nemá čím začať.</source>
        <translation>Start state %1 has no line: the machine has nothing to start with.</translation>
    </message>
    <message>
        <source>Riadok %1 začína medzerou, takže jeho stav je prázdny: vykoná sa len ako prvý krok behu z prázdneho stavu; stroj, ktorý do prázdneho stavu príde neskôr, sa zastaví.</source>
        <translation>Line %1 starts with a blank, so its state is empty: it runs only as the first step of a run from the empty state; a machine that reaches the empty state later halts.</translation>
    </message>
    <message>
        <source>Riadok %1 začína medzerou, takže jeho stav je prázdny: stroj, ktorý naň príde, sa zastaví, a riadok sa nikdy nevykoná.</source>
        <translation>Line %1 starts with a blank, so its state is empty: a machine that reaches it halts, and the line never runs.</translation>
    </message>
    <message>
        <source>Riadok %1 obsahuje len komentár.</source>
        <translation>Line %1 holds only a comment.</translation>
    </message>
    <message>
        <source>Riadok %1 je prázdny: chýba mu všetkých päť polí (stav, čítaný symbol, zapisovaný symbol, nový stav, smer).</source>
        <translation>Line %1 is empty: it lacks all five fields (state, symbol read, symbol written, next state, direction).</translation>
    </message>
    <message>
        <source>Riadok %1 má len %2 z piatich polí (stav, čítaný symbol, zapisovaný symbol, nový stav, smer); chýbajúce polia sú prázdne.</source>
        <translation>Line %1 has only %2 of the five fields (state, symbol read, symbol written, next state, direction); the missing fields are empty.</translation>
    </message>
    <message>
        <source>Riadok %1 má viac ako päť polí: všetko za smerom stroj ignoruje. Poznámka patrí za „;“.</source>
        <translation>Line %1 has more than five fields: the machine ignores everything after the direction. A comment belongs after “;”.</translation>
    </message>
    <message>
        <source>Riadok %1 nemá smer: hlava ostane stáť.</source>
        <translation>Line %1 has no direction: the head stays put.</translation>
    </message>
    <message>
        <source>Riadok %1 má smer „%2“, ktorý nie je L, R ani N: hlava ostane stáť.</source>
        <translation>Line %1 has direction “%2”, which is not L, R or N: the head stays put.</translation>
    </message>
    <message>
        <source>Riadok %1 sa nikdy nevykoná: riadok %2 má rovnaký stav %3 a symbol %4.</source>
        <translation>Line %1 never runs: line %2 has the same state %3 and symbol %4.</translation>
    </message>
    <message>
        <source>Riadok %1 sa nikdy nevykoná: do stavu %2 sa z počiatočného stavu %3 nedá dostať.</source>
        <translation>Line %1 never runs: state %2 cannot be reached from start state %3.</translation>
    </message>
    <message>
        <source>Stroj sa zastaví, keď príde do stavu %1: ten nemá žiadny riadok.</source>
        <translation>The machine halts when it reaches state %1: it has no line.</translation>
    </message>
    <message>
        <source>Stroj sa zastaví, keď príde do niektorého zo stavov %1: tie nemajú žiadny riadok.</source>
        <translation>The machine halts when it reaches any of states %1: they have no line.</translation>
    </message>
</context>
<context>
    <name>RunPicture</name>
    <message>
        <source>%1 krok</source>
        <translation>%1 step</translation>
    </message>
    <message>
        <source>%1 kroky</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>%1 krokov</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>(prázdny)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>biela</source>
        <translation>white</translation>
    </message>
    <message>
        <source>čierna</source>
        <translation>black</translation>
    </message>
    <message>
        <source>svetlosivá</source>
        <translation>light grey</translation>
    </message>
    <message>
        <source>červená</source>
        <translation>red</translation>
    </message>
    <message>
        <source>oranžová</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>svetlomodrá</source>
        <translation>sky blue</translation>
    </message>
    <message>
        <source>modrozelená</source>
        <translation>bluish green</translation>
    </message>
    <message>
        <source>žltá</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>modrá</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>ružovofialová</source>
        <translation>reddish purple</translation>
    </message>
    <message>
        <source>sivá</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>hnedá</source>
        <translation>brown</translation>
    </message>
    <message>
        <source>tyrkysová</source>
        <translation>turquoise</translation>
    </message>
    <message>
        <source>fialová</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>svetlozelená</source>
        <translation>light green</translation>
    </message>
    <message>
        <source>lososová</source>
        <translation>salmon</translation>
    </message>
    <message>
        <source>zelená</source>
        <translation>green</translation>
    </message>
    <message>
        <source>ružová</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>Obraz behu: %1</source>
        <translation>Picture of the run: %1</translation>
    </message>
    <message>
        <source>Obraz behu %1: %2</source>
        <translation>Picture of the run %1: %2</translation>
    </message>
    <message>
        <source>%1, %2 na riadok (riadok ukazuje posledný z nich)</source>
        <translation>%1, %2 a row (a row shows the last of them)</translation>
    </message>
    <message>
        <source>Symboly:</source>
        <translation>Symbols:</translation>
    </message>
    <message>
        <source>Stavy:</source>
        <translation>States:</translation>
    </message>
    <message>
        <source>hlava</source>
        <translation>head</translation>
    </message>
</context>
<context>
    <name>StateDiagram</name>
    <message>
        <source>Diagram stavov</source>
        <translation>State diagram</translation>
    </message>
    <message>
        <source>knižnica na kreslenie diagramu sa nenašla</source>
        <translation>the diagram drawing library was not found</translation>
    </message>
    <message>
        <source>knižnicu na kreslenie diagramu nemožno načítať: %1</source>
        <translation>cannot load the diagram drawing library: %1</translation>
    </message>
</context>
</TS>
