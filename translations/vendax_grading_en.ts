<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>ClassReport</name>
    <message>
        <source>Rozdelenie bodov</source>
        <translation>Distribution of points</translation>
    </message>
    <message>
        <source>% prípadov, ktoré prešli</source>
        <translation>% of cases passed</translation>
    </message>
    <message>
        <source>Výsledky triedy</source>
        <translation>Class results</translation>
    </message>
    <message>
        <source>Vzorové riešenie</source>
        <translation>Model solution</translation>
    </message>
    <message>
        <source>Vstupy</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Súbor skúšky</source>
        <translation>Test file</translation>
    </message>
    <message>
        <source>Dátum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Príkaz</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Zoradiť podľa mena</source>
        <translation>Sort by name</translation>
    </message>
    <message>
        <source>Študent</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Zoradiť podľa bodov</source>
        <translation>Sort by points</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>riadok %1: „%2“ =&gt; %3</source>
        <translation>line %1: “%2” =&gt; %3</translation>
    </message>
    <message>
        <source>vstup %1: %2 =&gt; %3</source>
        <translation>input %1: %2 =&gt; %3</translation>
    </message>
    <message>
        <source> (body: %1)</source>
        <translation> (points: %1)</translation>
    </message>
    <message>
        <source>ok, </source>
        <translation>ok, </translation>
    </message>
    <message>
        <source>Úspešnosť</source>
        <translation>Success rate</translation>
    </message>
</context>
<context>
    <name>FeedbackPages</name>
    <message>
        <source>Stroj sa nespustil: %1</source>
        <translation>The machine did not start: %1</translation>
    </message>
    <message>
        <source>(prázdna)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>nespustené</source>
        <translation>not run</translation>
    </message>
    <message>
        <source>%1, krokov: %2, stav: %3, hlava: %4, jednotiek: %5</source>
        <translation>%1, steps: %2, state: %3, head: %4, units: %5</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>chyba</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Vzorové riešenie</source>
        <translation>Model solution</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Výsledok</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Páska na konci</source>
        <translation>Tape at the end</translation>
    </message>
    <message>
        <source>Vstup</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Najmenší vstup, na ktorom sa program líši od vzoru</source>
        <translation>The smallest input on which the program differs from the model</translation>
    </message>
    <message>
        <source>Vstup %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Prvý prípad, ktorý neprešiel</source>
        <translation>First case that did not pass</translation>
    </message>
    <message>
        <source>Riadok %1, vstup %2: %3</source>
        <translation>Line %1, input %2: %3</translation>
    </message>
    <message>
        <source>Prípady</source>
        <translation>Cases</translation>
    </message>
    <message>
        <source>Vstup č.</source>
        <translation>Input no.</translation>
    </message>
    <message>
        <source>Riadok</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Očakávané</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Beh</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Dôvod</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Spätná väzba</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>žiadny program</source>
        <translation>no program</translation>
    </message>
    <message>
        <source>%1 z %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Študent</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Vstupy</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Súbor skúšky</source>
        <translation>Test file</translation>
    </message>
    <message>
        <source>Odovzdané</source>
        <translation>Submitted</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Hodnotenie</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>Prešlo %1 z %2 prípadov</source>
        <translation>%1 of %2 cases passed</translation>
    </message>
    <message>
        <source>Dátum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Kontrola programu</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>Zip so spätnou väzbou sa nepodarilo vytvoriť: %1.</source>
        <translation>Could not make the zip of feedback: %1.</translation>
    </message>
</context>
<context>
    <name>GradedTests</name>
    <message>
        <source>chýba „=&gt;“ medzi vstupom a očakávaním v riadku „%1“</source>
        <translation>“=&gt;” is missing between the input and the expectation in the line “%1”</translation>
    </message>
    <message>
        <source>neznámy výraz „%1“ (poznám halt, nohalt, breakpoint, left, units=N, tape=TEXT, state=S, head=N, steps&lt;=N, limit=N a points=N)</source>
        <translation>unknown term “%1” (known: halt, nohalt, breakpoint, left, units=N, tape=TEXT, state=S, head=N, steps&lt;=N, limit=N and points=N)</translation>
    </message>
    <message>
        <source>chybné číslo vo výraze „%1“</source>
        <translation>bad number in the term “%1”</translation>
    </message>
    <message>
        <source>výrazy „%1“ a „%2“ si odporujú, prípad by nemohol prejsť</source>
        <translation>the terms “%1” and “%2” contradict each other, the case could never pass</translation>
    </message>
    <message>
        <source>%1:%2: súbor skúšky nemá žiadny prípad (riadok „VSTUP =&gt; OČAKÁVANIE“), nemohol by nič overiť</source>
        <translation>%1:%2: the test file has no case (a line “INPUT =&gt; EXPECTATION”), it could check nothing</translation>
    </message>
    <message>
        <source>%1:%2: vstup sa nezmestí na pásku (jednotky od políčka 1 najviac po políčko %3); stroj dostane len jeho začiatok.</source>
        <translation>%1:%2: the input does not fit on the tape (units from cell 1 up to cell %3 at most); the machine gets only its beginning.</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno otvoriť: je väčší ako 4 MiB, čo je najviac pre súbor skúšky.</source>
        <translation>Cannot open the file %1: it is larger than 4 MiB, the most a test file may have.</translation>
    </message>
    <message>
        <source>očakávané %1, výsledok %2</source>
        <translation>expected %1, got %2</translation>
    </message>
    <message>
        <source>limit %1 krokov vyčerpaný, stroj sa dovtedy nezastavil</source>
        <translation>step limit of %1 used up, the machine did not halt before it</translation>
    </message>
    <message>
        <source>dôkaz: konfigurácia po kroku %1 sa zhoduje s konfiguráciou po kroku %2, stroj sa nikdy nezastaví</source>
        <translation>proof: the configuration after step %1 is the one after step %2, the machine never halts</translation>
    </message>
    <message>
        <source>hlava prišla na pravý koniec pásky (políčko %1)</source>
        <translation>the head came to the right end of the tape (cell %1)</translation>
    </message>
    <message>
        <source>ok, </source>
        <translation>ok, </translation>
    </message>
    <message>
        <source>FAIL: </source>
        <translation>FAIL: </translation>
    </message>
    <message>
        <source>Program je prázdny: nemá ani jeden riadok s inštrukciou, stroj nemá čo vykonať.</source>
        <translation>The program is empty: it has no line with an instruction, the machine has nothing to do.</translation>
    </message>
    <message>
        <source>Žiadny riadok programu nezačína počiatočným stavom „%1“, stroj nemá ako začať (stav je prvé pole riadku).</source>
        <translation>No line of the program begins with the start state “%1”, the machine cannot start (the state is the first field of a line).</translation>
    </message>
    <message>
        <source>Zoznam obsahuje %1 inštrukcií, Turingov stroj ich však pojme najviac %2. Odstráňte nadbytočné riadky.</source>
        <translation>The list holds %1 instructions, but the Turing machine takes at most %2. Remove the extra lines.</translation>
    </message>
    <message>
        <source>Chyba: Nemožno previesť %1 na číslo.</source>
        <translation>Error: Cannot convert %1 to a number.</translation>
    </message>
    <message>
        <source>Riadok %1 má bod prerušenia; overovanie ho prechádza, ako by tam nebol (v hotovom programe ho zrušte).</source>
        <translation>Line %1 has a breakpoint; grading runs through it as if it were not there (remove it from the finished program).</translation>
    </message>
    <message>
        <source>Riadky %1 majú body prerušenia; overovanie ich prechádza, ako by tam neboli (v hotovom programe ich zrušte).</source>
        <translation>Lines %1 have breakpoints; grading runs through them as if they were not there (remove them from the finished program).</translation>
    </message>
    <message>
        <source>Prešlo %1 z %2 prípadov</source>
        <translation>%1 of %2 cases passed</translation>
    </message>
    <message>
        <source>Skúška %1: %2.</source>
        <translation>Test %1: %2.</translation>
    </message>
</context>
<context>
    <name>Points</name>
    <message>
        <source>Body: %1 z %2</source>
        <translation>Points: %1 of %2</translation>
    </message>
    <message>
        <source>, hodnotenie %1 z %2</source>
        <translation>, grade %1 of %2</translation>
    </message>
</context>
<context>
    <name>ProgramCanonical</name>
    <message>
        <source>na pohľad rovnaký program ako %1, no s inými výsledkami</source>
        <translation>looks like the same program as %1, but with other results</translation>
    </message>
    <message>
        <source>rovnaký program ako %1</source>
        <translation>the same program as %1</translation>
    </message>
</context>
<context>
    <name>ReferenceGrading</name>
    <message>
        <source>generátor „%1“ dáva viac ako %2 vstupov</source>
        <translation>the generator “%1” gives more than %2 inputs</translation>
    </message>
    <message>
        <source>„%1“ nie je počet ani rozsah počtov ako 0..6</source>
        <translation>“%1” is neither a count nor a range of counts such as 0..6</translation>
    </message>
    <message>
        <source>rozsah „%1“ je prázdny</source>
        <translation>the range “%1” is empty</translation>
    </message>
    <message>
        <source>generátor „%1“: vstup „%2“ sa nezmestí na pásku; zmestí sa najviac %3 políčok od políčka 1 (jednotky aj medzery medzi skupinami)</source>
        <translation>the generator “%1”: the input “%2” does not fit on the tape; at most %3 cells from cell 1 fit (units and the blanks between groups)</translation>
    </message>
    <message>
        <source>generátor slov sa píše words:PÍSMENÁ:DĹŽKA, napríklad words:ab:0..8</source>
        <translation>a words generator is written words:LETTERS:LENGTH, for example words:ab:0..8</translation>
    </message>
    <message>
        <source>„%1“: každé písmeno smie byť v zozname len raz</source>
        <translation>“%1”: each letter may be in the list only once</translation>
    </message>
    <message>
        <source>generátor „%1“: nie každé slovo dĺžky %2 sa zmestí na pásku (%3 políčok od políčka 1); najväčšia dĺžka, pri ktorej sa zmestí každé, je %4</source>
        <translation>the generator “%1”: not every word of length %2 fits on the tape (%3 cells from cell 1); the greatest length at which every word fits is %4</translation>
    </message>
    <message>
        <source>neviem porovnať „%1“ (poznám tape, units, outcome a state, oddelené čiarkou)</source>
        <translation>cannot compare “%1” (known: tape, units, outcome and state, separated by commas)</translation>
    </message>
    <message>
        <source>vzor sa nezastavil do limitu %1 krokov</source>
        <translation>the model did not halt within the limit of %1 steps</translation>
    </message>
    <message>
        <source>vzor sa nezastavil: %1</source>
        <translation>the model did not halt: %1</translation>
    </message>
    <message>
        <source>vzor nespĺňa očakávanie súboru: %1</source>
        <translation>the model does not meet the file&apos;s expectation: %1</translation>
    </message>
    <message>
        <source>ako vzor na všetkých %1 vstupoch</source>
        <translation>like the model on all %1 inputs</translation>
    </message>
    <message>
        <source>inak ako vzor na %1 z %2 vstupov; najmenší %3: vzor %4, program %5</source>
        <translation>unlike the model on %1 of %2 inputs; smallest %3: model %4, program %5</translation>
    </message>
    <message>
        <source>%1: vstup %2 vynechaný: %3</source>
        <translation>%1: input %2 left out: %3</translation>
    </message>
    <message>
        <source>Vzor %1 nedal výsledok na žiadnom vstupe%2</source>
        <translation>The model %1 gave no result on any input%2</translation>
    </message>
    <message>
        <source>Porovnanie so vzorom %1: %2.</source>
        <translation>Comparison with the model %1: %2.</translation>
    </message>
</context>
<context>
    <name>SubmissionArchive</name>
    <message>
        <source>nie je to archív zip, alebo mu chýba koniec (súbor je neúplný)</source>
        <translation>it is not a zip archive, or its end is missing (the file is incomplete)</translation>
    </message>
    <message>
        <source>kontrolný súčet nesedí (archív je poškodený)</source>
        <translation>the checksum does not match (the archive is damaged)</translation>
    </message>
    <message>
        <source>je to archív rozdelený na viac častí</source>
        <translation>it is an archive split into several parts</translation>
    </message>
    <message>
        <source>archív je poškodený alebo neúplný</source>
        <translation>the archive is damaged or incomplete</translation>
    </message>
    <message>
        <source>je to absolútna cesta</source>
        <translation>it is an absolute path</translation>
    </message>
    <message>
        <source>cesta vedie von z archívu (..)</source>
        <translation>the path leads out of the archive (..)</translation>
    </message>
    <message>
        <source>Archív %1 nemožno otvoriť: jeho zoznam položiek má viac ako %2 MiB, čo je najviac pre archív odovzdaní.</source>
        <translation>Cannot open the archive %1: its list of entries is larger than %2 MiB, the most an archive of submissions may have.</translation>
    </message>
    <message>
        <source>Archív %1 nemožno prečítať: %2.</source>
        <translation>Cannot read the archive %1: %2.</translation>
    </message>
    <message>
        <source>Archív %1 nemožno otvoriť: má %2 položiek, najviac sa berie %3.</source>
        <translation>Cannot open the archive %1: it has %2 entries, at most %3 are taken.</translation>
    </message>
    <message>
        <source>je zašifrovaná</source>
        <translation>it is encrypted</translation>
    </message>
    <message>
        <source>je skomprimovaná neznámym spôsobom</source>
        <translation>it is compressed in an unknown way</translation>
    </message>
    <message>
        <source>Archív %1: názvy, ktoré nie sú v UTF-8, sa čítajú v kódovej stránke %2.</source>
        <translation>Archive %1: names that are not in UTF-8 are read in the code page %2.</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno prečítať: %2.</source>
        <translation>Cannot read the file %1: %2.</translation>
    </message>
    <message>
        <source>položka archívu je dlhšia, ako archív udáva (%1 B)</source>
        <translation>the archive&apos;s entry is longer than the archive says (%1 B)</translation>
    </message>
    <message>
        <source>Archív %1: programy v ňom majú spolu viac ako %2 MiB, čo je najviac pre archív odovzdaní.</source>
        <translation>Archive %1: its programs together are larger than %2 MiB, the most an archive of submissions may have.</translation>
    </message>
</context>
<context>
    <name>SubmissionLayout</name>
    <message>
        <source>Súbor %1 sa neoveruje: %2.</source>
        <translation>The file %1 is not graded: %2.</translation>
    </message>
    <message>
        <source>žiadny program: v odovzdaní nie je súbor *.tur</source>
        <translation>no program: the submission has no *.tur file</translation>
    </message>
    <message>
        <source> (je v ňom %1)</source>
        <translation> (it holds %1)</translation>
    </message>
    <message>
        <source>v odovzdaní sú viaceré programy (%1), overuje sa %2: %3</source>
        <translation>the submission holds several programs (%1), %2 is graded: %3</translation>
    </message>
    <message>
        <source>prvý podľa názvu, súbory priamo v odovzdaní pred súbormi v podpriečinkoch</source>
        <translation>the first by name, files right in the submission before files in subfolders</translation>
    </message>
    <message>
        <source>prvý podľa názvu</source>
        <translation>the first by name</translation>
    </message>
    <message>
        <source>Položka %1 sa neoveruje: %2.</source>
        <translation>The entry %1 is not graded: %2.</translation>
    </message>
    <message>
        <source>%1 sa neoveruje: názov nemá tvar odovzdania z Moodle (Meno_číslo_assignsubmission_file_).</source>
        <translation>%1 is not graded: its name is not shaped like a submission from Moodle (Name_number_assignsubmission_file_).</translation>
    </message>
    <message>
        <source>Účastník %1 má v odovzdaniach dve mená, %2 a %3: overuje sa ako jeden študent.</source>
        <translation>Participant %1 has two names in the submissions, %2 and %3: graded as one student.</translation>
    </message>
    <message>
        <source>je to priečinok</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>názov sa začína bodkou (skrytý súbor)</source>
        <translation>the name begins with a dot (a hidden file)</translation>
    </message>
    <message>
        <source>odkaz sa v odovzdaní nesleduje</source>
        <translation>a link is not followed in a submission</translation>
    </message>
    <message>
        <source>odkaz sa v archíve nesleduje</source>
        <translation>a link is not followed in an archive</translation>
    </message>
    <message>
        <source>Priečinok %1 nemožno prečítať: %2.</source>
        <translation>Cannot read the folder %1: %2.</translation>
    </message>
    <message>
        <source>Priečinok %1 nemožno prečítať: má viac ako %2 súborov a priečinkov, čo je najviac pre odovzdania.</source>
        <translation>Cannot read the folder %1: it has more than %2 files and folders, the most for submissions.</translation>
    </message>
    <message>
        <source>; odovzdanie %1 sa neoveruje</source>
        <translation>; submission %1 is not graded</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Hárok %1: %2</source>
        <translation>Worksheet %1: %2</translation>
    </message>
    <message>
        <source>úvodzovky otvorené v tomto riadku sa nikde nezatvárajú; hárok je asi neúplný</source>
        <translation>the quotes opened in this line are never closed; the worksheet is probably incomplete</translation>
    </message>
    <message>
        <source>je v kódovaní UTF-16; uložte ho ako CSV v UTF-8, ako ho dáva Moodle</source>
        <translation>it is in UTF-16; save it as CSV in UTF-8, as Moodle gives it</translation>
    </message>
    <message>
        <source>je prázdny, nemá ani riadok s názvami stĺpcov</source>
        <translation>it is empty, it has not even a line with the columns&apos; names</translation>
    </message>
    <message>
        <source>riadok má iný počet polí (%1) ako hlavička (%2); Moodle by taký hárok neprijal</source>
        <translation>the line has another number of fields (%1) than the header (%2); Moodle would not accept such a worksheet</translation>
    </message>
    <message>
        <source>chýba stĺpec identifikátora účastníka (%1, v riadkoch „Participant 12345“)</source>
        <translation>the column of the participant&apos;s identifier is missing (%1, with “Participant 12345” in the rows)</translation>
    </message>
    <message>
        <source>chýba stĺpec %1%2</source>
        <translation>the column %1 is missing%2</translation>
    </message>
    <message>
        <source> (v inom jazyku ho pomenujte voľbou --grade-column NÁZOV)</source>
        <translation> (in another language name it with --grade-column NAME)</translation>
    </message>
    <message>
        <source> (v inom jazyku ho pomenujte voľbou --feedback-column NÁZOV; v Moodli musí byť zapnutý komentár spätnej väzby)</source>
        <translation> (in another language name it with --feedback-column NAME; Moodle must have feedback comments turned on)</translation>
    </message>
    <message>
        <source>%1; stĺpce hárku sú %2</source>
        <translation>%1; the worksheet&apos;s columns are %2</translation>
    </message>
    <message>
        <source>účastník %1 je v hárku druhý raz (prvý raz v riadku %2); nevedno, ktorý riadok je jeho</source>
        <translation>participant %1 is in the worksheet a second time (first in line %2); there is no telling which line is theirs</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno otvoriť: je väčší ako 16 MiB, čo je najviac pre hárok známok.</source>
        <translation>Cannot open the file %1: it is larger than 16 MiB, the most a grading worksheet may have.</translation>
    </message>
    <message>
        <source>%1 nemá číslo účastníka z Moodlu, do hárku %2 sa jeho body nezapíšu.</source>
        <translation>%1 has no participant number from Moodle, its points are not written into the worksheet %2.</translation>
    </message>
    <message>
        <source>%1 je ten istý účastník %2 ako %3; do hárku %4 sa zapíše len prvý.</source>
        <translation>%1 is the same participant %2 as %3; only the first is written into the worksheet %4.</translation>
    </message>
    <message>
        <source>Účastník %1 (%2) nie je v hárku %3; jeho body sa nezapíšu.</source>
        <translation>Participant %1 (%2) is not in the worksheet %3; their points are not written.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
</TS>
