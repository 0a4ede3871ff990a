<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>Cli</name>
    <message>
        <source>Použitie:
  vendax-cli run STROJ.tur [--tape PÁSKA.bnd] [--input SKUPINY] [--start STAV]
                          [--head N] [--limit N] [--dump] [--json] [--trace]
                          [--stop-on-cycle] [--picture OBRAZ.png|.svg]
  vendax-cli suite STROJ.tur SADA.tst [--start STAV] [--limit N] [--no-dump] [--json]
  vendax-cli export STROJ.tur --output STRÁNKA.html [voľby príkazu run]
                          [--caption TEXT] [--no-instructions] [--no-trace]
                          [--no-diagram] [--no-picture]
  vendax-cli diagram STROJ.tur --output OBRÁZOK.svg|.png|.dot [--start STAV]
  vendax-cli check STROJ.tur [--start STAV] [--json]
  vendax-cli --help | --version

Spustí Turingov stroj zo súboru inštrukcií tak ako okno Vendaxu (Reset, vstup,
Spustiť) a vypíše riadky, ktoré pritom pribudnú v stavovom okne.

  --tape SÚBOR        vstupná páska zo súboru pásky
  --input SKUPINY     skupiny jednotiek od políčka 1, napr. &quot;3 5&quot;
  --start STAV        počiatočný stav (0)
  --head N            počiatočná poloha hlavy, 0 až 254 (1)
  --limit N           po koľkých krokoch sa stroj zrejme nezastaví, N &gt;= 0 (500);
                      nad 999 bez --trace sa priebeh nezaznamenáva
  --dump              po behu vypíše obsah pásky
  --stop-on-cycle     skončí, keď sa konfigurácia stroja zopakuje (dôkaz, že sa
                      nezastaví), namiesto behu do limitu
  --picture SÚBOR     run: obraz behu (riadok na krok, stĺpec na políčko) ako
                      PNG alebo SVG podľa prípony; dlhý beh má viac krokov
                      na riadok
  --trace             vypíše priebeh: na dvojicu &quot;k: páska&quot; a &quot;k^ stĺpec stav&quot;
  --json              výsledok ako objekt JSON (suite: jeden riadok na vstup)
  --no-dump           suite: bez obsahu pásky po každom vstupe
  --output SÚBOR      export: stránka HTML, ktorá sa zapíše; - je štandardný výstup
  --caption TEXT      export: popis stroja v nadpise
  --no-instructions   export: bez tabuľky inštrukcií
  --no-trace          export: bez tabuľky priebehu
  --no-diagram        export: bez diagramu stavov
  --no-picture        export: bez obrazu behu pod tabuľkou priebehu
  --output OBRÁZOK    diagram: diagram stavov ako SVG, PNG alebo DOT podľa prípony

Návratový kód: 0 stroj sa zastavil, 1 zrejme sa nezastaví, 2 bod zastavenia,
3 vyliezol z pásky doľava, 64 chybné použitie, 65 chybné dáta,
66 súbor nemožno prečítať, 70 vnútorná chyba, 71 nedostatok pamäte,
73 stránku, diagram alebo obraz nemožno zapísať, 74 výstup nemožno zapísať.
check vypíše, čo v programe našla kontrola (ako F4 v okne); návratový kód
0 bez upozornení, 1 s upozorneniami.

VENDAX_LANG=en vypisuje texty po anglicky; bez nej (alebo s sk) po slovensky,
nech sú LANG a LC_ALL akékoľvek.
</source>
        <translation>Usage:
  vendax-cli run MACHINE.tur [--tape TAPE.bnd] [--input GROUPS] [--start STATE]
                          [--head N] [--limit N] [--dump] [--json] [--trace]
                          [--stop-on-cycle] [--picture PICTURE.png|.svg]
  vendax-cli suite MACHINE.tur SUITE.tst [--start STATE] [--limit N] [--no-dump] [--json]
  vendax-cli export MACHINE.tur --output PAGE.html [options of run]
                          [--caption TEXT] [--no-instructions] [--no-trace]
                          [--no-diagram] [--no-picture]
  vendax-cli diagram MACHINE.tur --output IMAGE.svg|.png|.dot [--start STATE]
  vendax-cli check MACHINE.tur [--start STATE] [--json]
  vendax-cli --help | --version

Runs a Turing machine from a program file the way Vendax&apos;s window does (Reset, input,
Run) and prints the lines that the status window gains meanwhile.

  --tape FILE         the input tape from a tape file
  --input GROUPS      groups of units from cell 1, e.g. &quot;3 5&quot;
  --start STATE       the start state (0)
  --head N            where the head starts, 0 to 254 (1)
  --limit N           steps after which the machine seems not to halt, N &gt;= 0 (500);
                      above 999 the run is not recorded without --trace
  --dump              prints the tape after the run
  --stop-on-cycle     stops when the machine&apos;s configuration repeats (a proof that it
                      does not halt) instead of running up to the limit
  --picture FILE      run: the picture of the run (a row per step, a column per cell)
                      as PNG or SVG by the extension; a long run has several steps
                      per row
  --trace             prints the trace: per pair &quot;k: tape&quot; and &quot;k^ column state&quot;
  --json              the result as a JSON object (suite: one line per input)
  --no-dump           suite: without the tape after each input
  --output FILE       export: the HTML page to write; - is the standard output
  --caption TEXT      export: the machine&apos;s description in the heading
  --no-instructions   export: without the table of instructions
  --no-trace          export: without the table of the trace
  --no-diagram        export: without the state diagram
  --no-picture        export: without the picture of the run below the trace table
  --output IMAGE      diagram: the state diagram as SVG, PNG or DOT by the extension

Exit status: 0 the machine halted, 1 it apparently does not halt, 2 breakpoint,
3 it fell off the tape to the left, 64 wrong usage, 65 bad data,
66 a file cannot be read, 70 internal error, 71 out of memory,
73 the page, diagram or picture cannot be written, 74 the output cannot be written.
check prints what the program check found in the program (like F4 in the window);
exit status 0 without warnings, 1 with warnings.

VENDAX_LANG=en prints the texts in English; without it (or with sk) in Slovak,
whatever LANG and LC_ALL say.
</translation>
    </message>
    <message>
        <source>chýba súbor inštrukcií</source>
        <translation>missing the program file</translation>
    </message>
    <message>
        <source>chýba súbor testovacej sady</source>
        <translation>missing the test suite file</translation>
    </message>
    <message>
        <source>export potrebuje --output SÚBOR</source>
        <translation>export needs --output FILE</translation>
    </message>
    <message>
        <source>voľba --output potrebuje názov súboru alebo -</source>
        <translation>the option --output needs a file name or -</translation>
    </message>
    <message>
        <source>voľba --picture potrebuje súbor s príponou .png alebo .svg, nie „%1“</source>
        <translation>the option --picture needs a file ending in .png or .svg, not “%1”</translation>
    </message>
    <message>
        <source>--limit potrebuje celé číslo 0 alebo väčšie, nie „%1“</source>
        <translation>--limit needs a whole number of 0 or more, not “%1”</translation>
    </message>
    <message>
        <source>--head potrebuje číslo políčka %1 až %2, nie „%3“</source>
        <translation>--head needs a cell number from %1 to %2, not “%3”</translation>
    </message>
    <message>
        <source>Prvá inštrukcia s požadovaným indexom nie je definovaná.</source>
        <translation>No instruction is defined for the first state asked for.</translation>
    </message>
    <message>
        <source>Stav pásky po poslednom kroku:</source>
        <translation>The tape after the last step:</translation>
    </message>
    <message>
        <source>chýba príkaz (run, suite alebo export)</source>
        <translation>missing a command (run, suite or export)</translation>
    </message>
    <message>
        <source>neznámy príkaz „%1“</source>
        <translation>unknown command “%1”</translation>
    </message>
    <message>
        <source>VENDAX_LANG=%1: neznámy jazyk, ostáva slovenčina (sk alebo en)</source>
        <translation>VENDAX_LANG=%1: unknown language, staying with Slovak (sk or en)</translation>
    </message>
    <message>
        <source>Štandardný výstup nemožno zapísať: %1.</source>
        <translation>The standard output cannot be written: %1.</translation>
    </message>
    <message>
        <source>príkaz %1 nepozná voľbu %2</source>
        <translation>the command %1 has no option %2</translation>
    </message>
    <message>
        <source>voľba %1 nemá hodnotu</source>
        <translation>the option %1 takes no value</translation>
    </message>
    <message>
        <source>voľba %1 potrebuje hodnotu</source>
        <translation>the option %1 needs a value</translation>
    </message>
    <message>
        <source>nadbytočný argument „%1“</source>
        <translation>one argument too many: “%1”</translation>
    </message>
    <message>
        <source>Vnútorná chyba programu: %1</source>
        <translation>Internal error of the program: %1</translation>
    </message>
    <message>
        <source>  vendax-cli grade STROJ.tur [STROJ.tur ...] SKÚŠKA.tsk [--start STAV] [--limit N]
                          [--jobs N] [--json] [--junit SÚBOR] [--csv SÚBOR]
                          [--html SÚBOR]
  vendax-cli grade --dir PRIEČINOK SKÚŠKA.tsk [voľby ako vyššie]
  vendax-cli grade STROJ.tur [STROJ.tur ...] --reference VZOR.tur --inputs VSTUPY
                          [--compare tape|units|outcome|state[,...]] [voľby ako vyššie]
  vendax-cli grade --dir PRIEČINOK --reference VZOR.tur --inputs VSTUPY [...]

grade overí každý stroj na prípadoch súboru skúšky (riadky „VSTUP =&gt; OČAKÁVANIE“)
a vypíše ok alebo FAIL pre každý prípad. So vzorovým riešením dostane každý vstup
najprv vzor a stroj musí skončiť ako on; VSTUPY sú súbor skúšky alebo generátor:
rozsahy počtov („0..6 0..6“, „1..20“) alebo slová („words:ab:0..8“, a = 1 jednotka,
b = 2 jednotky...).

  --dir PRIEČINOK     všetky súbory *.tur v priečinku, zoradené podľa názvu
                      (bez podpriečinkov a odkazov von z priečinka)
                      Priečinok odovzdaní z Moodle (Meno_číslo_assignsubmission_file_)
                      alebo ich stiahnutý archív .zip: riadok pre každého študenta
  --html SÚBOR        prehľad triedy: jedna stránka HTML so všetkými výsledkami
  --feedback SÚBOR    zip so stránkou spätnej väzby pre každého študenta, na
                      nahratie do Moodle (Upload multiple feedback files in a zip)
  --jobs N            koľko strojov sa overuje naraz (počet jadier)
  --json              jeden objekt JSON na riadok pre každý stroj a prípad
  --junit SÚBOR       správa JUnit XML (testsuite pre stroj, testcase pre prípad)
  --csv SÚBOR         tabuľka CSV: riadok pre stroj, stĺpec 1/0 pre prípad, spolu
                      (správa sa nikdy nezapíše na vstupný súbor, na druhú správu
                      ani na súbor .tur, .tsk, .bnd alebo .tst)
  --breakpoints stop|ignore
                      či sa beh zastaví na bode prerušenia; bez voľby len vtedy,
                      keď ho niektorý prípad očakáva (výraz breakpoint)
  --points-per-input N  koľko bodov má každý vstup pri porovnaní so vzorom (1)
  --max-grade G       body prepočítané na najvyššie hodnotenie G, zaokrúhlené
                      na dve desatinné miesta
  --worksheet SÚBOR --worksheet-out SÚBOR
                      hárok hodnotenia stiahnutý z Moodlu a jeho kópia, v ktorej
                      má každý študent body a krátku spätnú väzbu
  --grade-column NÁZOV, --feedback-column NÁZOV
                      stĺpce hárku so známkou a spätnou väzbou, ak sa nevolajú
                      po anglicky „Grade“ a „Feedback comments“

Prípad môže mať vlastný limit krokov: výraz limit=N medzi očakávaniami.
Prípad má 1 bod, ak nemá výraz points=N (napr. points=2 alebo points=0.5).

Návratový kód grade: 0 všetky prípady prešli, 1 niektorý neprešiel, 64 chybné
použitie, 65 chybný súbor skúšky alebo príliš veľký stroj, 66 súbor nemožno
prečítať, 73 správu nemožno zapísať, 74 výstup nemožno zapísať. Hárok, ktorý
nemožno vyplniť (neúplný, bez stĺpca, s účastníkom dvakrát), je 65.
</source>
        <translation>  vendax-cli grade MACHINE.tur [MACHINE.tur ...] TEST.tsk [--start STATE] [--limit N]
                          [--jobs N] [--json] [--junit FILE] [--csv FILE]
                          [--html FILE]
  vendax-cli grade --dir FOLDER TEST.tsk [options as above]
  vendax-cli grade MACHINE.tur [MACHINE.tur ...] --reference MODEL.tur --inputs INPUTS
                          [--compare tape|units|outcome|state[,...]] [options as above]
  vendax-cli grade --dir FOLDER --reference MODEL.tur --inputs INPUTS [...]

grade tests each machine on the cases of the test file (lines &quot;INPUT =&gt; EXPECTATION&quot;)
and prints ok or FAIL for each case. With a model solution every input goes to the
model first, and the machine must end as the model does; INPUTS is a test file or a
generator: ranges of counts (&quot;0..6 0..6&quot;, &quot;1..20&quot;) or words (&quot;words:ab:0..8&quot;,
a = 1 unit, b = 2 units...).

  --dir FOLDER        every *.tur file in the folder, sorted by name
                      (no subfolders, no links out of the folder)
                      A folder of Moodle submissions (Name_number_assignsubmission_file_)
                      or its downloaded .zip archive: a row for each student
  --html FILE         the class page: one HTML page with all the results
  --feedback FILE     a zip with a feedback page for each student, to upload
                      to Moodle (Upload multiple feedback files in a zip)
  --jobs N            how many machines are graded at once (the number of cores)
  --json              one JSON object per line for each machine and case
  --junit FILE        a JUnit XML report (a testsuite per machine, a testcase per case)
  --csv FILE          a CSV table: a row per machine, a 1/0 column per case, the total
                      (a report is never written over an input file, the other report
                      or a .tur, .tsk, .bnd or .tst file)
  --breakpoints stop|ignore
                      whether a run stops at a breakpoint; without the option only
                      when some case expects one (the term breakpoint)
  --points-per-input N  how many points each input is worth against the model (1)
  --max-grade G       the points scaled to the top grade G, rounded
                      to two decimal places
  --worksheet FILE --worksheet-out FILE
                      the grading worksheet downloaded from Moodle and its copy, in
                      which every student has points and short feedback
  --grade-column NAME, --feedback-column NAME
                      the worksheet&apos;s columns for the grade and the feedback, when they
                      are not called &quot;Grade&quot; and &quot;Feedback comments&quot;

A case may have its own step limit: the term limit=N among the expectations.
A case is worth 1 point unless it has the term points=N (e.g. points=2 or points=0.5).

Exit status of grade: 0 every case passed, 1 some case failed, 64 wrong
usage, 65 a bad test file or a machine too large, 66 a file cannot be
read, 73 a report cannot be written, 74 the output cannot be written. A worksheet that
cannot be filled in (incomplete, without a column, with a participant twice) is 65.
</translation>
    </message>
    <message>
        <source>--jobs potrebuje celé číslo 1 alebo väčšie, nie „%1“</source>
        <translation>--jobs needs a whole number of 1 or more, not “%1”</translation>
    </message>
    <message>
        <source>--breakpoints potrebuje stop alebo ignore, nie „%1“</source>
        <translation>--breakpoints needs stop or ignore, not “%1”</translation>
    </message>
    <message>
        <source>--compare potrebuje tape, units, outcome alebo state (oddelené čiarkou), nie prázdny text</source>
        <translation>--compare needs tape, units, outcome or state (separated by commas), not an empty text</translation>
    </message>
    <message>
        <source>%1 potrebuje počet bodov %2 (najviac dve desatinné miesta, napr. 2 alebo 0.5), nie „%3“</source>
        <translation>%1 needs a number of points %2 (at most two decimal places, e.g. 2 or 0.5), not “%3”</translation>
    </message>
    <message>
        <source>väčší ako 0</source>
        <translation>greater than 0</translation>
    </message>
    <message>
        <source>0 alebo väčší</source>
        <translation>of 0 or more</translation>
    </message>
    <message>
        <source>voľba %1 potrebuje názov stĺpca</source>
        <translation>the option %1 needs a column name</translation>
    </message>
    <message>
        <source>voľba %1 potrebuje názov súboru</source>
        <translation>the option %1 needs a file name</translation>
    </message>
    <message>
        <source>voľba --dir môže byť len raz</source>
        <translation>the option --dir may be given only once</translation>
    </message>
    <message>
        <source>--worksheet a --worksheet-out patria k sebe: hárok z Moodlu a súbor, do ktorého sa zapíše jeho kópia</source>
        <translation>--worksheet and --worksheet-out go together: the worksheet from Moodle and the file its copy is written to</translation>
    </message>
    <message>
        <source>--grade-column a --feedback-column patria k --worksheet</source>
        <translation>--grade-column and --feedback-column go with --worksheet</translation>
    </message>
    <message>
        <source>--points-per-input patrí k --reference</source>
        <translation>--points-per-input goes with --reference</translation>
    </message>
    <message>
        <source>--inputs a --compare patria k --reference</source>
        <translation>--inputs and --compare go with --reference</translation>
    </message>
    <message>
        <source>--reference potrebuje --inputs</source>
        <translation>--reference needs --inputs</translation>
    </message>
    <message>
        <source>s voľbou --dir sa stroje nezadávajú, nie „%1“</source>
        <translation>with the option --dir no machines are named, not “%1”</translation>
    </message>
    <message>
        <source>chýba súbor skúšky</source>
        <translation>missing the test file</translation>
    </message>
    <message>
        <source>s voľbou --dir sa zadáva len súbor skúšky, nie „%1“</source>
        <translation>with the option --dir only the test file is named, not “%1”</translation>
    </message>
    <message>
        <source>odkaz nevedie na žiadny súbor</source>
        <translation>the link leads to no file</translation>
    </message>
    <message>
        <source>odkaz nevedie na súbor: %1</source>
        <translation>the link leads to no file: %1</translation>
    </message>
    <message>
        <source>odkaz vedie do podpriečinka</source>
        <translation>the link leads into a subfolder</translation>
    </message>
    <message>
        <source>odkaz vedie von z priečinka</source>
        <translation>the link leads out of the folder</translation>
    </message>
    <message>
        <source>neexistuje</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>nie je to priečinok</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>názov sa začína bodkou (skrytý súbor)</source>
        <translation>the name begins with a dot (a hidden file)</translation>
    </message>
    <message>
        <source>Súbor %1 sa neoveruje: %2.</source>
        <translation>The file %1 is not graded: %2.</translation>
    </message>
    <message>
        <source>žiadny program</source>
        <translation>no program</translation>
    </message>
    <message>
        <source>Kontrola: </source>
        <translation>Check: </translation>
    </message>
    <message>
        <source>%1 passed, %2 failed</source>
        <translation>%1 passed, %2 failed</translation>
    </message>
    <message>
        <source>%1: vzor nedal výsledok na žiadnom vstupe</source>
        <translation>%1: the model gave a result on no input</translation>
    </message>
    <message>
        <source>%1: všetky prípady majú 0 bodov, nie je z čoho prepočítať --max-grade</source>
        <translation>%1: every case is worth 0 points, there is nothing to scale --max-grade from</translation>
    </message>
    <message>
        <source>Spätná väzba: programy mimo Moodle (%1) majú stránky v priečinku %2/ zipu %3; Moodle ich pri nahratí preskočí.</source>
        <translation>Feedback: the programs from outside Moodle (%1) have their pages in the folder %2/ of the zip %3; Moodle skips them on upload.</translation>
    </message>
    <message>
        <source>V archíve %1 nie je žiadny program *.tur.</source>
        <translation>The archive %1 holds no program *.tur.</translation>
    </message>
    <message>
        <source>V priečinku %1 nie je žiadny program *.tur.</source>
        <translation>The folder %1 holds no program *.tur.</translation>
    </message>
    <message>
        <source>Použitie:
</source>
        <translation>Usage:
</translation>
    </message>
    <message>
        <source>diagram potrebuje --output SÚBOR</source>
        <translation>diagram needs --output FILE</translation>
    </message>
    <message>
        <source>diagram zapisuje súbory .svg, .png alebo .dot, nie „%1“</source>
        <translation>diagram writes .svg, .png or .dot files, not “%1”</translation>
    </message>
    <message>
        <source>Diagram nemožno nakresliť: %1.</source>
        <translation>The diagram cannot be drawn: %1.</translation>
    </message>
    <message>
        <source>správa</source>
        <translation>the report</translation>
    </message>
    <message>
        <source>správu</source>
        <translation>the report</translation>
    </message>
    <message>
        <source>by prepísala</source>
        <translation>would overwrite</translation>
    </message>
    <message>
        <source>stránka</source>
        <translation>the page</translation>
    </message>
    <message>
        <source>stránku</source>
        <translation>the page</translation>
    </message>
    <message>
        <source>diagram</source>
        <translation>the diagram</translation>
    </message>
    <message>
        <source>by prepísal</source>
        <translation>would overwrite</translation>
    </message>
    <message>
        <source>hárok</source>
        <translation>the worksheet</translation>
    </message>
    <message>
        <source>obraz</source>
        <translation>the picture</translation>
    </message>
    <message>
        <source>vstupný súbor </source>
        <translation>the input file </translation>
    </message>
    <message>
        <source>%1 nemôže mať príponu %2, zvoľte iný názov</source>
        <translation>%1 cannot have the extension %2; choose another name</translation>
    </message>
    <message>
        <source>riadok %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>program</source>
        <translation>program</translation>
    </message>
</context>
</TS>
