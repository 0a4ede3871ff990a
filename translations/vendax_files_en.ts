<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="sk_SK">
<context>
    <name>AppInfo</name>
    <message>
        <source>Vendax 2: Quorbit (verzia 13.11.2003)</source>
        <translation>Vendax 2: Quorbit (version 13.11.2003)</translation>
    </message>
    <message>
        <source>Vendax: Emulátor Turingovho stroja</source>
        <translation>Vendax: Turing Machine Emulator</translation>
    </message>
</context>
<context>
    <name>FileFormats</name>
    <message>
        <source>chýba názov súboru</source>
        <translation>the file name is missing</translation>
    </message>
    <message>
        <source>priečinok %1 neexistuje</source>
        <translation>folder %1 does not exist</translation>
    </message>
    <message>
        <source>nemáte prístup do priečinka %1</source>
        <translation>you have no access to folder %1</translation>
    </message>
    <message>
        <source>%1 nie je priečinok</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>je to priečinok</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>je to rúra (FIFO), nie obyčajný súbor</source>
        <translation>it is a pipe (FIFO), not a regular file</translation>
    </message>
    <message>
        <source>je to soket, nie obyčajný súbor</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>je to zariadenie, nie obyčajný súbor</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>nie je to obyčajný súbor</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>nemáte právo ho čítať</source>
        <translation>you may not read it</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno otvoriť: %2.</source>
        <translation>Cannot open file %1: %2.</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno prečítať: %2.</source>
        <translation>Cannot read file %1: %2.</translation>
    </message>
    <message>
        <source>Nedostatok pamäte. Príkaz sa nedokončil.</source>
        <translation>Out of memory. The command did not finish.</translation>
    </message>
    <message>
        <source>Na začiatku súboru %1 bola vynechaná značka poradia bajtov UTF-8 (BOM).</source>
        <translation>The UTF-8 byte order mark (BOM) at the start of file %1 was skipped.</translation>
    </message>
    <message>
        <source>súbor neexistuje</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>prístup zamietnutý</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>operácia nie je povolená</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>súborový systém je len na čítanie</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>na disku nie je voľné miesto</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>prekročená disková kvóta</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>súbor by prekročil povolenú veľkosť (ulimit -f)</source>
        <translation>the file would exceed the allowed size (ulimit -f)</translation>
    </message>
    <message>
        <source>časť cesty nie je priečinok</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>symbolické odkazy tvoria slučku</source>
        <translation>symbolic links form a loop</translation>
    </message>
    <message>
        <source>názov je príliš dlhý</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>chyba vstupu a výstupu zariadenia</source>
        <translation>device input/output error</translation>
    </message>
    <message>
        <source>príliš veľa otvorených súborov</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>nedostatok pamäte</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>súbor sa práve používa</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>zariadenie nie je dostupné</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>súbor už existuje</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>čitateľ výstupu skončil</source>
        <translation>the reader of the output has gone</translation>
    </message>
    <message>
        <source>nie je otvorený na zápis</source>
        <translation>it is not open for writing</translation>
    </message>
    <message>
        <source>neplatná operácia so súborom</source>
        <translation>invalid operation on the file</translation>
    </message>
    <message>
        <source>zariadenie nie je pripravené</source>
        <translation>the device is not ready</translation>
    </message>
    <message>
        <source>systémová chyba č. %1</source>
        <translation>system error no. %1</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno vytvoriť: %2.</source>
        <translation>Cannot create file %1: %2.</translation>
    </message>
    <message>
        <source>súbor je len na čítanie</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno zapísať: %2.</source>
        <translation>Cannot write file %1: %2.</translation>
    </message>
    <message>
        <source>do priečinka %1 nemožno zapisovať</source>
        <translation>folder %1 cannot be written to</translation>
    </message>
    <message>
        <source>Súbor %1 nemožno uložiť: %2.</source>
        <translation>Cannot save file %1: %2.</translation>
    </message>
    <message>
        <source>má viac ako %1 riadkov a Turingov stroj pojme najviac %1 inštrukcií</source>
        <translation>it has more than %1 lines and the Turing machine holds at most %1 instructions</translation>
    </message>
    <message>
        <source>je väčší ako 256 KiB, čo je najviac pre súbor inštrukcií</source>
        <translation>it is larger than 256 KiB, the most a program file may be</translation>
    </message>
    <message>
        <source>Zvyšok súboru pásky bol ignorovaný (páska je jeden riadok s najviac 255 políčkami).</source>
        <translation>The rest of the tape file was ignored (a tape is one line of at most 255 cells).</translation>
    </message>
    <message>
        <source>riadok č. %1 je dlhší ako 64 KiB</source>
        <translation>line %1 is longer than 64 KiB</translation>
    </message>
</context>
<context>
    <name>HtmlExport</name>
    <message>
        <source>Turingov stroj</source>
        <translation>Turing machine</translation>
    </message>
    <message>
        <source>Vygenerované aplikáciou %1, %2</source>
        <translation>Generated by %1, %2</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>znak s kódom 0</source>
        <translation>the character with code 0</translation>
    </message>
    <message>
        <source>Riadok %1: zoznam inštrukcií pojme najviac %2 riadkov.</source>
        <translation>Line %1: the instruction list holds at most %2 lines.</translation>
    </message>
    <message>
        <source>Riadok %1, %2. znak: %3 sa do súboru programu nedá zapísať (kódová stránka Windows-1250).</source>
        <translation>Line %1, character %2: %3 cannot be written to a program file (code page Windows-1250).</translation>
    </message>
    <message>
        <source>znak „%1“ (U+%2)</source>
        <translation>character “%1” (U+%2)</translation>
    </message>
</context>
</TS>
