<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Aliases</name>
    <message>
        <source>&quot;%1&quot; names no table</source>
        <translation>„%1“ nejmenuje žádnou tabulku</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>hands the invoices of the HYD billing database over to the Ledgra accounting system</source>
        <translation>předává faktury fakturační databáze HYD do účetního systému Ledgra</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Použití:</translation>
    </message>
    <message>
        <source>start the main window</source>
        <translation>otevře hlavní okno</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>vypíše tuto nápovědu</translation>
    </message>
    <message>
        <source>print the version</source>
        <translation>vypíše verzi</translation>
    </message>
    <message>
        <source>Common option (with a verb or without one): --aliases FILE  the aliases.ini to use (also HYD_TO_LEDGRA_ALIASES)</source>
        <translation>Společná volba (s příkazem i bez něj): --aliases SOUBOR  soubor aliasů aliases.ini (také HYD_TO_LEDGRA_ALIASES)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznámá volba „%1“</translation>
    </message>
    <message>
        <source>unknown verb &apos;%1&apos;</source>
        <translation>neznámý příkaz „%1“</translation>
    </message>
    <message>
        <source>Run &apos;hyd_to_ledgra --help&apos; for the list of verbs.</source>
        <translation>Seznam příkazů vypíše „hyd_to_ledgra --help“.</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;</source>
        <translation>neznámý argument „%1“</translation>
    </message>
    <message>
        <source>alias file</source>
        <translation>soubor aliasů</translation>
    </message>
    <message>
        <source>Correct the alias file, or name another one with --aliases.</source>
        <translation>Opravte soubor aliasů, nebo zadejte jiný volbou --aliases.</translation>
    </message>
    <message>
        <source>Aliases from: %1</source>
        <translation>Aliasy ze souboru: %1</translation>
    </message>
    <message>
        <source>ALIAS</source>
        <translation>ALIAS</translation>
    </message>
    <message>
        <source>CHECKED</source>
        <translation>KONTROLA</translation>
    </message>
    <message>
        <source>RESULT</source>
        <translation>VÝSLEDEK</translation>
    </message>
    <message>
        <source>DETAIL</source>
        <translation>PODROBNOSTI</translation>
    </message>
    <message>
        <source>An export can run.</source>
        <translation>Export lze spustit.</translation>
    </message>
    <message>
        <source>An export cannot run. What to do:</source>
        <translation>Export nelze spustit. Co udělat:</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>volba %1 potřebuje hodnotu</translation>
    </message>
    <message>
        <source>No alias file: HYD and HYD-TEMP are the default files in %1</source>
        <translation>Bez souboru aliasů: HYD a HYD-TEMP jsou výchozí soubory ve složce %1</translation>
    </message>
    <message>
        <source>check [--aliases FILE]   check the billing data and the scratch database before an export</source>
        <translation>check [--aliases SOUBOR]   zkontroluje fakturační data a pracovní databázi před exportem</translation>
    </message>
    <message>
        <source>--invoices needs a whole number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--invoices potřebuje celé číslo od 1 do %1, ne „%2“</translation>
    </message>
    <message>
        <source>--seed needs a whole number of 0 or more, not &apos;%1&apos;</source>
        <translation>--seed potřebuje celé číslo 0 nebo větší, ne „%1“</translation>
    </message>
    <message>
        <source>Demo billing data written to %1</source>
        <translation>Ukázková fakturační data zapsána do %1</translation>
    </message>
    <message>
        <source>%1 invoices, %2 document rows, %3 readings, %4 customers</source>
        <translation>faktur: %1, řádků dokladů: %2, odečtů: %3, odběratelů: %4</translation>
    </message>
    <message>
        <source>periods %1 to %2 (the newest not handed over yet)</source>
        <translation>období %1 až %2 (nejnovější dosud nepředané)</translation>
    </message>
    <message>
        <source>deliberate data problems: customer %1 missing from ADRESAR, invoice %2 does not add up to KcMD, invoice %3 has readings of two statistic codes</source>
        <translation>úmyslné chyby v datech: odběratel %1 chybí v ADRESAR, faktura %2 nedává součet KcMD, faktura %3 má odečty dvou statistických kódů</translation>
    </message>
    <message>
        <source>Scratch database (HYD-TEMP): %1</source>
        <translation>Pracovní databáze (HYD-TEMP): %1</translation>
    </message>
    <message>
        <source>demo-data [--invoices N] [--seed S] [--aliases FILE] [--force]   write the demo billing database</source>
        <translation>demo-data [--invoices N] [--seed S] [--aliases SOUBOR] [--force]   zapíše ukázkovou fakturační databázi</translation>
    </message>
    <message>
        <source>%1 needs a date such as %2 or 2014-10-01, not &apos;%3&apos;</source>
        <translation>%1 potřebuje datum jako %2 nebo 2014-10-01, ne „%3“</translation>
    </message>
    <message>
        <source>The billing data hold no invoice with a period; there is nothing to export</source>
        <translation>Fakturační data nemají žádnou fakturu s obdobím; není co exportovat</translation>
    </message>
    <message>
        <source>Preparing the invoices ...</source>
        <translation>Připravuji faktury ...</translation>
    </message>
    <message>
        <source>--transport needs a transport batch</source>
        <translation>--transport potřebuje číslo transportní dávky</translation>
    </message>
    <message>
        <source>choose one of --period, --transport, --sent-on and --not-sent</source>
        <translation>zvolte jen jednu z voleb --period, --transport, --sent-on a --not-sent</translation>
    </message>
    <message>
        <source>--date-suffix and --no-date-suffix exclude each other</source>
        <translation>--date-suffix a --no-date-suffix se navzájem vylučují</translation>
    </message>
    <message>
        <source>--out needs a file name</source>
        <translation>--out potřebuje název souboru</translation>
    </message>
    <message>
        <source>the choice selects no invoices; nothing was exported</source>
        <translation>volba nevybrala žádné faktury; nic se neexportovalo</translation>
    </message>
    <message>
        <source>Exported %1 invoices (%2 result rows): %3 records, %4 problems</source>
        <translation>Exportováno faktur: %1 (řádků výsledku: %2): záznamů %3, problémů %4</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Soubor: %1</translation>
    </message>
    <message>
        <source>import-paradox FOLDER --out FILE.db [--codepage N] [--force]   convert a folder of Paradox tables into a SQLite file</source>
        <translation>import-paradox SLOŽKA --out SOUBOR.db [--codepage N] [--force]   převede složku tabulek Paradoxu do souboru SQLite</translation>
    </message>
    <message>
        <source>--out FILE.db is needed: the SQLite database to write</source>
        <translation>je třeba --out SOUBOR.db: databáze SQLite, která se zapíše</translation>
    </message>
    <message>
        <source>--codepage needs a known code page such as 852 or 1250, not &apos;%1&apos;</source>
        <translation>--codepage potřebuje známou kódovou stránku, např. 852 nebo 1250, ne „%1“</translation>
    </message>
    <message>
        <source>the folder of Paradox tables is missing</source>
        <translation>chybí složka tabulek Paradoxu</translation>
    </message>
    <message>
        <source>Converted %1 of %2 tables (%3 records) into %4</source>
        <translation>Převedeno %1 z %2 tabulek (%3 záznamů) do %4</translation>
    </message>
    <message>
        <source>%1 tables could not be converted (see above)</source>
        <translation>tabulek, které nešlo převést: %1 (viz výše)</translation>
    </message>
    <message>
        <source>--answer takes yes or no, not &apos;%1&apos;</source>
        <translation>--answer bere yes nebo no, ne „%1“</translation>
    </message>
    <message>
        <source>--param takes NAME=VALUE, not &apos;%1&apos;</source>
        <translation>--param bere NÁZEV=HODNOTA, ne „%1“</translation>
    </message>
    <message>
        <source>with --gui the person answers and fills the dialog; leave out --answer and --param</source>
        <translation>s --gui odpovídá a vyplňuje dialog člověk; vynechte --answer a --param</translation>
    </message>
    <message>
        <source>give exactly one script file</source>
        <translation>zadejte právě jeden soubor skriptu</translation>
    </message>
    <message>
        <source>script file</source>
        <translation>Soubor skriptu</translation>
    </message>
    <message>
        <source>the run was ended by the answer to a question</source>
        <translation>běh ukončila odpověď na otázku</translation>
    </message>
    <message numerus="yes">
        <source>the run ended, but %n copy(ies) failed</source>
        <translation>
            <numerusform>běh skončil, ale %n kopírování selhalo</numerusform>
            <numerusform>běh skončil, ale %n kopírování selhala</numerusform>
            <numerusform>běh skončil, ale %n kopírování selhalo</numerusform>
        </translation>
    </message>
    <message>
        <source>give at most one script file</source>
        <translation>zadejte nejvýše jeden soubor skriptu</translation>
    </message>
    <message>
        <source>%1: warning: %2</source>
        <translation>%1: varování: %2</translation>
    </message>
    <message>
        <source>Copy %1 -&gt; %2</source>
        <translation>Kopíruji %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Question: %1 -&gt; %2</source>
        <translation>Otázka: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>--param names no parameter of the script: %1</source>
        <translation>--param neuvádí žádný parametr skriptu: %1</translation>
    </message>
    <message>
        <source>--param names no parameter of the script: %1 (the script shows no parameter dialog)</source>
        <translation>--param neuvádí žádný parametr skriptu: %1 (skript nezobrazuje dialog parametrů)</translation>
    </message>
    <message>
        <source>Not opened (no viewer on the command line): %1</source>
        <translation>Neotevřeno (na příkazové řádce není prohlížeč): %1</translation>
    </message>
    <message>
        <source>Not started (no viewer on the command line): %1</source>
        <translation>Nespuštěno (na příkazové řádce není prohlížeč): %1</translation>
    </message>
    <message>
        <source>export [--period DATE | --transport T | --sent-on DATE | --not-sent] [--out FILE] [--date-suffix | --no-date-suffix] [--no-report] [--aliases FILE] [--trace FILE]   export invoices for the accounting system</source>
        <translation>export [--period DATUM | --transport T | --sent-on DATUM | --not-sent] [--out SOUBOR] [--date-suffix | --no-date-suffix] [--no-report] [--aliases SOUBOR] [--trace SOUBOR]   exportuje faktury pro účetní systém</translation>
    </message>
</context>
<context>
    <name>ControlReport</name>
    <message>
        <source>the printed control report</source>
        <translation>tištěný kontrolní protokol</translation>
    </message>
    <message>
        <source>Control report: %1</source>
        <translation>Kontrolní protokol: %1</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Faktury</translation>
    </message>
    <message>
        <source>Invoice totals</source>
        <translation>Součty faktur</translation>
    </message>
    <message>
        <source>Invoice VAT</source>
        <translation>DPH faktur</translation>
    </message>
    <message>
        <source>%1: invoices</source>
        <translation>%1: faktury</translation>
    </message>
    <message>
        <source>%1: base</source>
        <translation>%1: základ</translation>
    </message>
    <message>
        <source>%1: VAT</source>
        <translation>%1: DPH</translation>
    </message>
    <message>
        <source>Items (base + VAT) against invoice totals</source>
        <translation>Položky (základ + DPH) proti součtům faktur</translation>
    </message>
    <message>
        <source>UNEXPLAINED %1</source>
        <translation>NEVYSVĚTLENO %1</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Údaj</translation>
    </message>
    <message>
        <source>Billing (HYD)</source>
        <translation>Fakturace (HYD)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Rozdíl</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Vysvětlení</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bajtů</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Výběr</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exportováno</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Control report of an export to Ledgra</source>
        <translation>Kontrolní protokol exportu do Ledgry</translation>
    </message>
    <message>
        <source>Problems logged by the export</source>
        <translation>Problémy zapsané exportem</translation>
    </message>
    <message>
        <source>none</source>
        <translation>žádné</translation>
    </message>
    <message>
        <source>Checked and taken over by:</source>
        <translation>Zkontroloval a převzal:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>Podpis:</translation>
    </message>
    <message>
        <source>the control report</source>
        <translation>kontrolní protokol</translation>
    </message>
    <message>
        <source>The control report %1 cannot be created: %2</source>
        <translation>Kontrolní protokol %1 nelze vytvořit: %2</translation>
    </message>
    <message>
        <source>The control report %1 cannot be saved: %2</source>
        <translation>Kontrolní protokol %1 nelze uložit: %2</translation>
    </message>
</context>
<context>
    <name>DataCheck</name>
    <message>
        <source>Paradox folder %1</source>
        <translation>složka tabulek Paradoxu %1</translation>
    </message>
    <message>
        <source>SQLite file %1</source>
        <translation>soubor SQLite %1</translation>
    </message>
    <message>
        <source>reachable</source>
        <translation>dostupnost</translation>
    </message>
    <message>
        <source>Choose the folder that holds the billing program&apos;s tables (PROSALDO.DB, ADRESAR.DB, ...) in the settings, or correct paradox= of [%1] in %2.</source>
        <translation>V Nastavení zvolte složku s tabulkami fakturačního programu (PROSALDO.DB, ADRESAR.DB, ...), nebo opravte paradox= v sekci [%1] souboru %2.</translation>
    </message>
    <message>
        <source>Choose the billing database in the settings, or correct path= of [%1] in %2; demo data are made by &quot;hyd_to_ledgra demo-data&quot;.</source>
        <translation>V Nastavení zvolte fakturační databázi, nebo opravte path= v sekci [%1] souboru %2; ukázková data vytvoří „hyd_to_ledgra demo-data“.</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n table(s)</source>
        <translation>
            <numerusform>%1, %n tabulka</numerusform>
            <numerusform>%1, %n tabulky</numerusform>
            <numerusform>%1, %n tabulek</numerusform>
        </translation>
    </message>
    <message>
        <source>Make the data readable, or choose other data in the settings.</source>
        <translation>Zpřístupněte data ke čtení, nebo v Nastavení zvolte jiná.</translation>
    </message>
    <message>
        <source>alias</source>
        <translation>alias</translation>
    </message>
    <message>
        <source>The alias %1 is not defined in %2.</source>
        <translation>Alias %1 není v %2 definován.</translation>
    </message>
    <message>
        <source>Add a section [%1] with path= of a SQLite file for the scratch tables, or save the billing data in the settings, which adds it.</source>
        <translation>Přidejte sekci [%1] s path= souboru SQLite pro pracovní tabulky, nebo uložte fakturační data v Nastavení, které ji doplní.</translation>
    </message>
    <message>
        <source>Choose the billing data in the settings, or add a section [%1] to %2.</source>
        <translation>Zvolte fakturační data v Nastavení, nebo přidejte sekci [%1] do %2.</translation>
    </message>
    <message>
        <source>Repair the table in the billing program, or copy it again from a backup.</source>
        <translation>Opravte tabulku ve fakturačním programu, nebo ji znovu zkopírujte ze zálohy.</translation>
    </message>
    <message>
        <source>missing: the folder %1 holds no table %2.DB</source>
        <translation>chybí: složka %1 nemá tabulku %2.DB</translation>
    </message>
    <message>
        <source>missing: the database %1 holds no table %2</source>
        <translation>chybí: databáze %1 nemá tabulku %2</translation>
    </message>
    <message>
        <source>Choose the folder or file that holds all billing tables (%1).</source>
        <translation>Zvolte složku nebo soubor se všemi fakturačními tabulkami (%1).</translation>
    </message>
    <message>
        <source>lacks the field(s) %1 that the export reads</source>
        <translation>chybí pole %1, která export čte</translation>
    </message>
    <message>
        <source>These are not the HYD billing program&apos;s tables, or of another version of it.</source>
        <translation>To nejsou tabulky fakturačního programu HYD, nebo jsou z jiné jeho verze.</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s)</source>
        <translation>
            <numerusform>%n záznam</numerusform>
            <numerusform>%n záznamy</numerusform>
            <numerusform>%n záznamů</numerusform>
        </translation>
    </message>
    <message>
        <source>newest period</source>
        <translation>nejnovější období</translation>
    </message>
    <message>
        <source>no invoice has a period: there is nothing to export yet</source>
        <translation>žádná faktura nemá období: zatím není co exportovat</translation>
    </message>
    <message>
        <source>code page</source>
        <translation>kódová stránka</translation>
    </message>
    <message>
        <source>the header of %1 tells no code page its text could be read in</source>
        <translation>hlavička %1 neuvádí kódovou stránku, ve které by šel text přečíst</translation>
    </message>
    <message>
        <source>Choose the code page in the settings (codepage= in the alias file).</source>
        <translation>Zvolte kódovou stránku v Nastavení (codepage= v souboru aliasů).</translation>
    </message>
    <message>
        <source>%1; the names are not judged</source>
        <translation>%1; jména se neposuzují</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n customer name(s) read as Czech or Latin letters</source>
        <translation>
            <numerusform>%1 z %n jména odběratele se čte jako česká či latinská písmena</numerusform>
            <numerusform>%1 ze %n jmen odběratelů se čte jako česká či latinská písmena</numerusform>
            <numerusform>%1 z %n jmen odběratelů se čte jako česká či latinská písmena</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (set for the alias)</source>
        <translation>%1 (nastavená u aliasu)</translation>
    </message>
    <message>
        <source>%1 (from the table headers)</source>
        <translation>%1 (z hlaviček tabulek)</translation>
    </message>
    <message>
        <source>%1: only %2; code page %3 reads %4 of them (e.g. &quot;%5&quot;)</source>
        <translation>%1: jen %2; kódová stránka %3 jich přečte %4 (např. „%5“)</translation>
    </message>
    <message>
        <source>Choose code page %1 in the settings (codepage=%1 in [%2] of the alias file).</source>
        <translation>Zvolte v Nastavení kódovou stránku %1 (codepage=%1 v sekci [%2] souboru aliasů).</translation>
    </message>
    <message>
        <source>Look at the names in the settings; if they are garbled, choose the code page that shows them right.</source>
        <translation>Prohlédněte si jména v Nastavení; jsou-li zkomolená, zvolte kódovou stránku, která je ukáže správně.</translation>
    </message>
    <message>
        <source>cache</source>
        <translation>mezipaměť</translation>
    </message>
    <message>
        <source>not made yet (%1): the first export reads every table it needs, which may take a while</source>
        <translation>zatím nevytvořena (%1): první export načte všechny potřebné tabulky, což může chvíli trvat</translation>
    </message>
    <message>
        <source>%1: %2 up to date, %3 changed since (read again at the next use), %4 not read yet</source>
        <translation>%1: %2 aktuálních, %3 změněných (načtou se znovu při příštím použití), %4 dosud nenačtených</translation>
    </message>
    <message>
        <source>scratch</source>
        <translation>pracovní databáze</translation>
    </message>
    <message>
        <source>%1 is a Paradox folder, which is read-only here</source>
        <translation>%1 je složka Paradoxu, kterou program jen čte</translation>
    </message>
    <message>
        <source>Give [%1] a path= of a SQLite file (it is made at the first export).</source>
        <translation>Dejte sekci [%1] path= souboru SQLite (vznikne při prvním exportu).</translation>
    </message>
    <message>
        <source>scratch folder</source>
        <translation>pracovní složka</translation>
    </message>
    <message>
        <source>%1 is not a database file</source>
        <translation>%1 není databázový soubor</translation>
    </message>
    <message>
        <source>Choose another scratch location in the settings.</source>
        <translation>Zvolte v Nastavení jiné pracovní umístění.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>složka %1 neexistuje</translation>
    </message>
    <message>
        <source>Create the folder, or choose another scratch location in the settings.</source>
        <translation>Vytvořte složku, nebo zvolte v Nastavení jiné pracovní umístění.</translation>
    </message>
    <message>
        <source>%1 cannot be written (no permission)</source>
        <translation>do %1 nelze zapisovat (chybí oprávnění)</translation>
    </message>
    <message>
        <source>Choose a scratch location you may write to (the default is %1).</source>
        <translation>Zvolte pracovní umístění, kam smíte zapisovat (výchozí je %1).</translation>
    </message>
    <message>
        <source>%1, writable</source>
        <translation>%1, zapisovatelný</translation>
    </message>
    <message>
        <source>%1, made at the first export (its folder is writable)</source>
        <translation>%1, vznikne při prvním exportu (do jeho složky lze zapisovat)</translation>
    </message>
    <message>
        <source>lock</source>
        <translation>zámek</translation>
    </message>
    <message>
        <source>free</source>
        <translation>volný</translation>
    </message>
    <message>
        <source>held by another export (%1)</source>
        <translation>drží jiný export (%1)</translation>
    </message>
    <message>
        <source>Wait until that export ends, then run the check again.</source>
        <translation>Počkejte, až tento export skončí, a kontrolu spusťte znovu.</translation>
    </message>
    <message>
        <source>alias file</source>
        <translation>soubor aliasů</translation>
    </message>
    <message>
        <source>Correct the alias file, or choose the billing data in the settings.</source>
        <translation>Opravte soubor aliasů, nebo zvolte fakturační data v Nastavení.</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>v pořádku</translation>
    </message>
    <message>
        <source>note</source>
        <translation>poznámka</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>varování</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>chyba</translation>
    </message>
    <message>
        <source>Choose the billing data in the window (its first page, or &quot;Nastavení&quot;), or make demo data with &quot;hyd_to_ledgra demo-data&quot;.</source>
        <translation>Zvolte fakturační data v okně programu (na jeho úvodní stránce nebo v „Nastavení“), nebo vytvořte ukázková data příkazem „hyd_to_ledgra demo-data“.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The alias file %1 cannot be read: %2.</source>
        <translation>Soubor aliasů %1 nelze přečíst: %2.</translation>
    </message>
    <message>
        <source>The folder %1 of the alias file cannot be created.</source>
        <translation>Složku %1 souboru aliasů nelze vytvořit.</translation>
    </message>
    <message>
        <source>The alias file %1 cannot be written: %2.</source>
        <translation>Soubor aliasů %1 nelze zapsat: %2.</translation>
    </message>
    <message>
        <source>The database %1 cannot be opened</source>
        <translation>Databázi %1 nelze otevřít</translation>
    </message>
    <message>
        <source>The database %1 cannot be read</source>
        <translation>Databázi %1 nelze přečíst</translation>
    </message>
    <message>
        <source>The table %1 has no field %2.</source>
        <translation>Tabulka %1 nemá pole %2.</translation>
    </message>
    <message>
        <source>The Paradox folder %1 of alias %2 does not exist.</source>
        <translation>Složka tabulek Paradoxu %1 aliasu %2 neexistuje.</translation>
    </message>
    <message>
        <source>%1 (alias %2) is not a folder of Paradox tables.</source>
        <translation>%1 (alias %2) není složka tabulek Paradoxu.</translation>
    </message>
    <message>
        <source>The Paradox folder %1 of alias %2 cannot be read (no permission).</source>
        <translation>Složku tabulek Paradoxu %1 aliasu %2 nelze číst (chybí oprávnění).</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 does not exist.</source>
        <translation>Databázový soubor %1 aliasu %2 neexistuje.</translation>
    </message>
    <message>
        <source>%1 (alias %2) is not a database file.</source>
        <translation>%1 (alias %2) není databázový soubor.</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 cannot be read (no permission).</source>
        <translation>Databázový soubor %1 aliasu %2 nelze číst (chybí oprávnění).</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 does not exist. Demo data are made by the command &quot;hyd_to_ledgra demo-data&quot;.</source>
        <translation>Databázový soubor %1 aliasu %2 neexistuje. Ukázková data vytvoří příkaz „hyd_to_ledgra demo-data“.</translation>
    </message>
    <message>
        <source>HYD: %1 (SQLite)</source>
        <translation>HYD: %1 (SQLite)</translation>
    </message>
    <message>
        <source>HYD: %1 (Paradox)</source>
        <translation>HYD: %1 (Paradox)</translation>
    </message>
    <message>
        <source>HYD: %1 (Paradox, %2)</source>
        <translation>HYD: %1 (Paradox, %2)</translation>
    </message>
    <message>
        <source>HYD: not set up (%1)</source>
        <translation>HYD: nenastaveno (%1)</translation>
    </message>
    <message>
        <source>The folder %1 holds no table PROSALDO.DB: it is not the billing program&apos;s data folder.</source>
        <translation>Složka %1 nemá tabulku PROSALDO.DB: není to datová složka fakturačního programu.</translation>
    </message>
    <message>
        <source>The database %1 holds no table PROSALDO: it is not a HYD billing database.</source>
        <translation>Databáze %1 nemá tabulku PROSALDO: není to fakturační databáze HYD.</translation>
    </message>
    <message>
        <source>table %1</source>
        <translation>tabulka %1</translation>
    </message>
    <message>
        <source>query on %1</source>
        <translation>dotaz nad %1</translation>
    </message>
    <message>
        <source>Cannot perform this operation on a closed data set (%1).</source>
        <translation>Tuto operaci nelze provést nad zavřenou datovou sadou (%1).</translation>
    </message>
    <message>
        <source>Cannot modify a read-only data set (%1): %2.</source>
        <translation>Datovou sadu jen pro čtení nelze měnit (%1): %2.</translation>
    </message>
    <message>
        <source>The data set is not in edit or insert mode (%1).</source>
        <translation>Datová sada není v režimu úprav ani vkládání (%1).</translation>
    </message>
    <message>
        <source>Field index %1 is out of range (%2 has %3 fields).</source>
        <translation>Index pole %1 je mimo rozsah (%2 má polí: %3).</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found in %2.</source>
        <translation>Pole „%1“ v %2 neexistuje.</translation>
    </message>
    <message>
        <source>Field index %1 is out of range (%2).</source>
        <translation>Index pole %1 je mimo rozsah (%2).</translation>
    </message>
    <message>
        <source>The SQL statement is empty.</source>
        <translation>Příkaz SQL je prázdný.</translation>
    </message>
    <message>
        <source>Index %1 does not exist in %2.</source>
        <translation>Index %1 neexistuje (%2).</translation>
    </message>
    <message>
        <source>%1 Rows whose key already existed were not inserted; %2 other rows were.</source>
        <translation>%1 Řádky, jejichž klíč už existoval, se nevložily; ostatních řádků se vložilo %2.</translation>
    </message>
    <message>
        <source>The statement returns no rows; it is run with ExecSQL, not opened.
Statement:
%1</source>
        <translation>Příkaz nevrací řádky; spouští se pomocí ExecSQL, neotevírá se.
Příkaz:
%1</translation>
    </message>
    <message>
        <source>the query was not opened live</source>
        <translation>dotaz nebyl otevřen pro úpravy</translation>
    </message>
    <message>
        <source>the path of alias %1 is empty</source>
        <translation>cesta aliasu %1 je prázdná</translation>
    </message>
    <message>
        <source>alias %1 names both a Paradox folder (&quot;paradox=&quot;) and a database file (&quot;path=&quot;)</source>
        <translation>alias %1 uvádí složku Paradoxu („paradox=“) i databázový soubor („path=“)</translation>
    </message>
    <message>
        <source>alias %1 names both a database file (&quot;path=&quot;) and a Paradox folder (&quot;paradox=&quot;)</source>
        <translation>alias %1 uvádí databázový soubor („path=“) i složku Paradoxu („paradox=“)</translation>
    </message>
    <message>
        <source>the code page &quot;%1&quot; of alias %2 is not known (for example 852, 1250, 437, 850)</source>
        <translation>kódová stránka „%1“ aliasu %2 není známá (např. 852, 1250, 437, 850)</translation>
    </message>
    <message>
        <source>scratch= of alias %1 takes yes or no, not &quot;%2&quot;</source>
        <translation>scratch= aliasu %1 bere yes nebo no, ne „%2“</translation>
    </message>
    <message>
        <source>The alias file %1 does not exist.</source>
        <translation>Soubor aliasů %1 neexistuje.</translation>
    </message>
    <message>
        <source>The alias file %1, line %2: %3.</source>
        <translation>Soubor aliasů %1, řádek %2: %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a section &quot;[ALIAS]&quot;</source>
        <translation>„%1“ není sekce „[ALIAS]“</translation>
    </message>
    <message>
        <source>the alias name is empty</source>
        <translation>název aliasu je prázdný</translation>
    </message>
    <message>
        <source>alias %1 is defined twice (first at line %2)</source>
        <translation>alias %1 je definován dvakrát (poprvé na řádku %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a section nor a &quot;name=value&quot; entry</source>
        <translation>„%1“ není ani sekce, ani položka „název=hodnota“</translation>
    </message>
    <message>
        <source>an entry stands before the first &quot;[ALIAS]&quot; section</source>
        <translation>položka stojí před první sekcí „[ALIAS]“</translation>
    </message>
    <message>
        <source>alias %1 has no &quot;path=&quot; or &quot;paradox=&quot; entry</source>
        <translation>alias %1 nemá položku „path=“ ani „paradox=“</translation>
    </message>
    <message>
        <source>&quot;codepage=&quot; of alias %1 applies only to a Paradox folder (&quot;paradox=&quot;)</source>
        <translation>„codepage=“ aliasu %1 platí jen pro složku Paradoxu („paradox=“)</translation>
    </message>
    <message>
        <source>The alias file %1 named by %2 does not exist.</source>
        <translation>Soubor aliasů %1 uvedený v %2 neexistuje.</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 is not a file.</source>
        <translation>Databázový soubor %1 aliasu %2 není soubor.</translation>
    </message>
    <message>
        <source>The trace file %1 cannot be written: %2.</source>
        <translation>Do souboru záznamu příkazů %1 nelze zapisovat: %2.</translation>
    </message>
    <message>
        <source>No database alias is set.</source>
        <translation>Není nastaven žádný databázový alias.</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 cannot be opened: %3.</source>
        <translation>Databázový soubor %1 aliasu %2 nelze otevřít: %3.</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 is damaged or is not a database (%3).</source>
        <translation>Databázový soubor %1 aliasu %2 je poškozený nebo to není databáze (%3).</translation>
    </message>
    <message>
        <source>The database file %1 of alias %2 cannot be attached: %3.</source>
        <translation>Databázový soubor %1 aliasu %2 nelze připojit: %3.</translation>
    </message>
    <message>
        <source>database %1 (Paradox folder %2)</source>
        <translation>databáze %1 (složka Paradoxu %2)</translation>
    </message>
    <message>
        <source>database %1 (file %2)</source>
        <translation>databáze %1 (soubor %2)</translation>
    </message>
    <message>
        <source>Table %1 does not exist in %2.</source>
        <translation>Tabulka %1 neexistuje (%2).</translation>
    </message>
    <message>
        <source>Index %1 does not exist on table %2 in %3.</source>
        <translation>Index %1 tabulky %2 neexistuje (%3).</translation>
    </message>
    <message>
        <source>Key violation (%1) in %2.</source>
        <translation>Key violation – porušení klíče (%1), %2.</translation>
    </message>
    <message>
        <source>Field value required (%1) in %2.</source>
        <translation>Chybí povinná hodnota pole (%1), %2.</translation>
    </message>
    <message>
        <source>Constraint violated (%1) in %2.</source>
        <translation>Porušené omezení (%1), %2.</translation>
    </message>
    <message>
        <source>The %1 is in use by another program (%2).</source>
        <translation>%1: právě ji používá jiný program (%2).</translation>
    </message>
    <message>
        <source>The %1 cannot be written (%2).</source>
        <translation>%1: nelze do ní zapisovat (%2).</translation>
    </message>
    <message>
        <source>The %1 cannot be read or written (%2).</source>
        <translation>%1: nelze z ní číst ani do ní zapisovat (%2).</translation>
    </message>
    <message>
        <source>SQL error in %1: %2.%3</source>
        <translation>Chyba SQL (%1): %2.%3</translation>
    </message>
    <message>
        <source>The database file %1 cannot be created: %2.</source>
        <translation>Databázový soubor %1 nelze vytvořit: %2.</translation>
    </message>
    <message>
        <source>The filter &quot;%1&quot; of table %2 cannot be read: %3</source>
        <translation>Filtr „%1“ tabulky %2 nelze přečíst: %3</translation>
    </message>
    <message>
        <source>key search of table %1</source>
        <translation>hledání podle klíče v tabulce %1</translation>
    </message>
    <message>
        <source>filter of table %1: %2</source>
        <translation>filtr tabulky %1: %2</translation>
    </message>
    <message>
        <source>No table name is set.</source>
        <translation>Není nastaven název tabulky.</translation>
    </message>
    <message>
        <source>Index field %1 is out of range (%2).</source>
        <translation>Pole indexu %1 je mimo rozsah (%2).</translation>
    </message>
    <message>
        <source>%1 has no key to search.</source>
        <translation>%1 nemá klíč, podle kterého by se dalo hledat.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid %2 value for field %3.</source>
        <translation>„%1“ není platná hodnota typu %2 pro pole %3.</translation>
    </message>
    <message>
        <source>Writing the demo database failed (%1): %2</source>
        <translation>Zápis ukázkové databáze selhal (%1): %2</translation>
    </message>
    <message>
        <source>%1 exists and is not a demo database; it is left as it is (--force replaces it).</source>
        <translation>%1 existuje a není to ukázková databáze; zůstává, jak je (--force ji nahradí).</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be created.</source>
        <translation>Složku pro %1 nelze vytvořit.</translation>
    </message>
    <message>
        <source>The demo database cannot be moved to %1.</source>
        <translation>Ukázkovou databázi nelze přesunout do %1.</translation>
    </message>
    <message>
        <source>Cannot read the SQL statement: %1 at line %2, column %3.
Statement:
%4</source>
        <translation>Příkaz SQL nelze přečíst: %1 na řádku %2, sloupci %3.
Příkaz:
%4</translation>
    </message>
    <message>
        <source>a table name must follow &quot;%1&quot;</source>
        <translation>za „%1“ musí následovat název tabulky</translation>
    </message>
    <message>
        <source>the table name %1 names a second alias</source>
        <translation>název tabulky %1 uvádí druhý alias</translation>
    </message>
    <message>
        <source>a table name is expected instead of &quot;%1&quot;</source>
        <translation>místo „%1“ se čeká název tabulky</translation>
    </message>
    <message>
        <source>the table name is empty</source>
        <translation>název tabulky je prázdný</translation>
    </message>
    <message>
        <source>an index name is expected</source>
        <translation>čeká se název indexu</translation>
    </message>
    <message>
        <source>ON is expected</source>
        <translation>čeká se ON</translation>
    </message>
    <message>
        <source>a table name is expected</source>
        <translation>čeká se název tabulky</translation>
    </message>
    <message>
        <source>the column list is missing</source>
        <translation>chybí seznam sloupců</translation>
    </message>
    <message>
        <source>&quot;table.index&quot; is expected</source>
        <translation>čeká se „tabulka.index“</translation>
    </message>
    <message>
        <source>unexpected text after the index name</source>
        <translation>neočekávaný text za názvem indexu</translation>
    </message>
    <message>
        <source>a &quot;)&quot; is missing</source>
        <translation>chybí „)“</translation>
    </message>
    <message>
        <source>EXTRACT cannot take &quot;%1&quot;</source>
        <translation>EXTRACT nepřijímá „%1“</translation>
    </message>
    <message>
        <source>there is a &quot;)&quot; without &quot;(&quot;</source>
        <translation>je tu „)“ bez „(“</translation>
    </message>
    <message>
        <source>only one statement can run at a time; text follows the &quot;;&quot;</source>
        <translation>najednou lze spustit jen jeden příkaz; za „;“ následuje text</translation>
    </message>
    <message>
        <source>a &quot;)&quot; is missing before &quot;;&quot;</source>
        <translation>před „;“ chybí „)“</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>řádek %1, sloupec %2</translation>
    </message>
    <message>
        <source>Cannot read the SQL statement: %1 at %2.
Statement:
%3</source>
        <translation>Příkaz SQL nelze přečíst: %1 (%2).
Příkaz:
%3</translation>
    </message>
    <message>
        <source>a comment &quot;/*&quot; is not closed</source>
        <translation>komentář „/*“ není uzavřen</translation>
    </message>
    <message>
        <source>a string literal is not closed</source>
        <translation>textový řetězec není uzavřen</translation>
    </message>
    <message>
        <source>a double-quoted text is not closed</source>
        <translation>text v uvozovkách není uzavřen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither an alias prefix &quot;:ALIAS:&quot; nor supported (parameters are not)</source>
        <translation>„%1“ není předpona aliasu „:ALIAS:“ a není podporováno (parametry nejsou)</translation>
    </message>
    <message>
        <source>unexpected character &apos;%1&apos;</source>
        <translation>neočekávaný znak „%1“</translation>
    </message>
    <message>
        <source>Field %1 cannot be modified (%2).</source>
        <translation>Pole %1 nelze měnit (%2).</translation>
    </message>
    <message>
        <source>The data set is not in edit or insert mode (%1, field %2).</source>
        <translation>Datová sada není v režimu úprav ani vkládání (%1, pole %2).</translation>
    </message>
    <message>
        <source>the %1 of alias %2 holds a control character, which no file name has</source>
        <translation>%1 aliasu %2 obsahuje řídicí znak, který žádný název souboru nemá</translation>
    </message>
    <message>
        <source>the path &quot;%1&quot; of alias %2 names a folder, not a database file</source>
        <translation>cesta „%1“ aliasu %2 je složka, ne databázový soubor</translation>
    </message>
    <message>
        <source>the database file %1 of alias %2 lies inside the Paradox folder %3 of alias %4, where the program writes nothing; give it a file elsewhere</source>
        <translation>databázový soubor %1 aliasu %2 leží ve složce Paradoxu %3 aliasu %4, kam program nic nezapisuje; dejte mu soubor jinde</translation>
    </message>
    <message>
        <source>the alias file</source>
        <translation>soubor aliasů</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; opens a double quote that is not closed, or more follows it than a comment</source>
        <translation>hodnota „%1“ otevírá uvozovky, které nejsou uzavřeny, nebo za nimi následuje víc než komentář</translation>
    </message>
    <message>
        <source>the Paradox folder of alias %1</source>
        <translation>složka Paradoxu aliasu %1</translation>
    </message>
    <message>
        <source>the Paradox cache of alias %1</source>
        <translation>mezipaměť Paradoxu aliasu %1</translation>
    </message>
    <message>
        <source>the database file of alias %1</source>
        <translation>databázový soubor aliasu %1</translation>
    </message>
    <message>
        <source>a journal of the database of alias %1</source>
        <translation>žurnál databáze aliasu %1</translation>
    </message>
    <message>
        <source>the lock of the scratch database of alias %1</source>
        <translation>zámek pracovní databáze aliasu %1</translation>
    </message>
    <message>
        <source>The Paradox cache %1 of alias %2 is damaged; it is made anew and the tables of %3 are read again.</source>
        <translation>Mezipaměť Paradoxu %1 aliasu %2 je poškozená; vytváří se znovu a tabulky z %3 se načtou znovu.</translation>
    </message>
    <message>
        <source>The Paradox cache %1 of alias %2 is damaged (%3).</source>
        <translation>Mezipaměť Paradoxu %1 aliasu %2 je poškozená (%3).</translation>
    </message>
    <message>
        <source>The Paradox cache %1 of alias %2 was damaged; it was emptied, and the tables of %3 are read again.</source>
        <translation>Mezipaměť Paradoxu %1 aliasu %2 byla poškozená; byla vyprázdněna a tabulky z %3 se načtou znovu.</translation>
    </message>
    <message>
        <source>the section [%1] is there twice (first at line %2)</source>
        <translation>sekce [%1] je tu dvakrát (poprvé na řádku %2)</translation>
    </message>
    <message>
        <source>the path of the export journal is empty</source>
        <translation>cesta k žurnálu exportů je prázdná</translation>
    </message>
    <message>
        <source>the section [JOURNAL] has no &quot;path=&quot; entry</source>
        <translation>sekce [JOURNAL] nemá položku „path=“</translation>
    </message>
    <message>
        <source>the export journal %1 is the database file of alias %2 (line %3); give the journal a file of its own</source>
        <translation>žurnál exportů %1 je databázový soubor aliasu %2 (řádek %3); dejte žurnálu vlastní soubor</translation>
    </message>
    <message>
        <source>The statement is not run, because the old engine&apos;s meaning of this cannot be kept: %1 (line %2, column %3).
Statement:
%4</source>
        <translation>Příkaz se nespustí, protože význam, který tomu dával starý stroj, nelze zachovat: %1 (řádek %2, sloupec %3).
Příkaz:
%4</translation>
    </message>
    <message>
        <source>END is missing after CASE</source>
        <translation>za CASE chybí END</translation>
    </message>
    <message>
        <source>%1 of a %2 value</source>
        <translation>%1 hodnoty typu %2</translation>
    </message>
    <message>
        <source>%1 with a %2 value (a date counts in days only with + and -)</source>
        <translation>%1 s hodnotou typu %2 (datum se počítá ve dnech jen s + a -)</translation>
    </message>
    <message>
        <source>%1 (column %2)</source>
        <translation>%1 (sloupec %2)</translation>
    </message>
    <message>
        <source>a value is expected before &quot;%1 %2&quot;</source>
        <translation>před „%1 %2“ se čeká hodnota</translation>
    </message>
    <message>
        <source>%1 %2 with a list of values (only a sub-select can follow it here)</source>
        <translation>%1 %2 se seznamem hodnot (tady může následovat jen vnořený SELECT)</translation>
    </message>
    <message>
        <source>a value is expected before AS in CAST</source>
        <translation>před AS v CAST se čeká hodnota</translation>
    </message>
    <message>
        <source>a type is expected after AS in CAST</source>
        <translation>za AS v CAST se čeká typ</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>neznámý</translation>
    </message>
    <message>
        <source>the text %1 is not a %2 value</source>
        <translation>text %1 není hodnota typu %2</translation>
    </message>
    <message>
        <source>the text %1 is not a BOOLEAN value (TRUE, FALSE, T or F)</source>
        <translation>text %1 není hodnota typu BOOLEAN (TRUE, FALSE, T nebo F)</translation>
    </message>
    <message>
        <source>arithmetic with a TIME value (only dates and timestamps count in days)</source>
        <translation>počítání s hodnotou typu TIME (ve dnech se počítají jen data a časová razítka)</translation>
    </message>
    <message>
        <source>%1 %2 %3 (a number of days can be added to a date or taken from it, and a date taken from a date)</source>
        <translation>%1 %2 %3 (k datu lze přičíst nebo od něj odečíst počet dní a datum odečíst od data)</translation>
    </message>
    <message>
        <source>%1 minus a value whose type is not known (write CAST(... AS INTEGER) or CAST(... AS DATE) to say which it is)</source>
        <translation>%1 minus hodnota neznámého typu (napište CAST(... AS INTEGER) nebo CAST(... AS DATE), co to je)</translation>
    </message>
    <message>
        <source>CAST of %1 AS %2</source>
        <translation>CAST hodnoty %1 AS %2</translation>
    </message>
    <message>
        <source>a %1 value</source>
        <translation>hodnota typu %1</translation>
    </message>
    <message>
        <source>the text %1</source>
        <translation>text %1</translation>
    </message>
</context>
<context>
    <name>DatabaseTexts</name>
    <message>
        <source>the aliases set are: %1</source>
        <translation>nastavené aliasy: %1</translation>
    </message>
    <message>
        <source>no alias file is in use; the default aliases HYD and HYD-TEMP are files in %1</source>
        <translation>nepoužívá se žádný soubor aliasů; výchozí aliasy HYD a HYD-TEMP jsou soubory ve složce %1</translation>
    </message>
    <message>
        <source>the alias file %1 defines: %2</source>
        <translation>soubor aliasů %1 definuje: %2</translation>
    </message>
    <message>
        <source>Unknown database alias &quot;%1&quot; (%2).</source>
        <translation>Neznámý databázový alias „%1“ (%2).</translation>
    </message>
    <message>
        <source>aliases set by the program</source>
        <translation>aliasy nastavené programem</translation>
    </message>
    <message>
        <source>%1 has no key to search.</source>
        <translation>%1 nemá klíč, podle kterého by se dalo hledat.</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>The folder &quot;%1&quot; for the COPY command cannot be created (line: %2)</source>
        <translation>Složku „%1“ pro příkaz COPY nelze vytvořit (řádek: %2)</translation>
    </message>
    <message>
        <source>The COPY command uses &lt;HTMLPATH&gt;, but the option HTMLPATH is not set (line: %1)</source>
        <translation>Příkaz COPY používá &lt;HTMLPATH&gt;, ale volba HTMLPATH není nastavena (řádek: %1)</translation>
    </message>
    <message>
        <source>The COPY command needs a source and a target separated by a blank (line: %1)</source>
        <translation>Příkaz COPY potřebuje zdroj i cíl oddělené mezerou (řádek: %1)</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of the parameter %2 stands outside quotes in an SQL statement, where only a number may stand; write the placeholder [%2] between quotes.</source>
        <translation>Hodnota „%1“ parametru %2 stojí v příkazu SQL mimo uvozovky, kde smí stát jen číslo; dejte zástupný znak [%2] do uvozovek.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value (option %2)</source>
        <translation>„%1“ není platné celé číslo (volba %2)</translation>
    </message>
    <message>
        <source>header line %1 (&quot;%2&quot;)</source>
        <translation>řádek hlavičky %1 („%2“)</translation>
    </message>
    <message>
        <source>The parameter on %1 has no name: write it between &quot;[&quot; and &quot;]&quot;.</source>
        <translation>Parametr na %1 nemá název: napište jej mezi „[“ a „]“.</translation>
    </message>
    <message>
        <source>The parameter name &quot;%1&quot;%2 on %3 cannot name a dialog control: use letters, digits and &quot;_&quot; only, and do not begin with a digit.</source>
        <translation>Název parametru „%1“%2 na %3 nemůže pojmenovat prvek dialogu: použijte jen písmena, číslice a „_“ a nezačínejte číslicí.</translation>
    </message>
    <message>
        <source>The parameter name &quot;%1&quot; on %2 gives the control name &quot;%3&quot;, which the parameter &quot;%4&quot; on %5 already uses; rename one of them.</source>
        <translation>Název parametru „%1“ na %2 dává název prvku „%3“, který už používá parametr „%4“ na %5; jeden z nich přejmenujte.</translation>
    </message>
    <message>
        <source>The script header asks for more than %1 parameters, the most a parameter dialog holds: header line %2 (&quot;%3&quot;) would be parameter %4.</source>
        <translation>Hlavička skriptu žádá víc než %1 parametrů, kolik nejvýš pojme dialog parametrů: řádek hlavičky %2 („%3“) by byl parametr %4.</translation>
    </message>
    <message>
        <source>The value of the parameter %1 holds a line break; a parameter value is one line.</source>
        <translation>Hodnota parametru %1 obsahuje konec řádku; hodnota parametru je jeden řádek.</translation>
    </message>
    <message>
        <source>The list typed for the parameter %1 makes the line longer than %2 characters; put each comparison with a list between &quot;(&quot; and &quot;)&quot;.</source>
        <translation>Seznam zadaný pro parametr %1 prodlouží řádek nad %2 znaků; dejte každé porovnání se seznamem mezi „(“ a „)“.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; does not exist</source>
        <translation>%1 „%2“ neexistuje</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be read: %3</source>
        <translation>%1 „%2“ nelze přečíst: %3</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>není to soubor</translation>
    </message>
    <message>
        <source>default file</source>
        <translation>Výchozí soubor</translation>
    </message>
    <message>
        <source>Include files nest more than %1 levels deep (a file that includes itself?): %2</source>
        <translation>Vkládané soubory se vnořují hlouběji než do %1 úrovní (soubor, který vkládá sám sebe?): %2</translation>
    </message>
    <message>
        <source>The include file name &quot;%1&quot; is made with a value that leaves the folder WWW-SQL.</source>
        <translation>Název vkládaného souboru „%1“ vznikl z hodnoty, která vede mimo složku WWW-SQL.</translation>
    </message>
    <message>
        <source>include file</source>
        <translation>Vkládaný soubor</translation>
    </message>
    <message>
        <source>script line %1</source>
        <translation>řádek skriptu %1</translation>
    </message>
    <message>
        <source> (included from %1)</source>
        <translation> (vložený z %1)</translation>
    </message>
    <message>
        <source>recorded line</source>
        <translation>zaznamenaný řádek</translation>
    </message>
    <message>
        <source>%1 (master row %2)</source>
        <translation>%1 (řádek hlavní smyčky %2)</translation>
    </message>
    <message>
        <source>engine line</source>
        <translation>řádek enginu</translation>
    </message>
    <message>
        <source>The folder of the site level &quot;%1&quot; cannot be created.</source>
        <translation>Nelze vytvořit složku úrovně webu „%1“.</translation>
    </message>
    <message>
        <source>The page &quot;%1&quot; cannot be opened: %2</source>
        <translation>Stránku „%1“ nelze otevřít: %2</translation>
    </message>
    <message>
        <source>The site folder &quot;%1&quot; does not exist.</source>
        <translation>Složka webu „%1“ neexistuje.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be saved: %2</source>
        <translation>Soubor „%1“ nelze uložit: %2</translation>
    </message>
    <message>
        <source>The log folder &quot;%1&quot; cannot be created.</source>
        <translation>Složku protokolu „%1“ nelze vytvořit.</translation>
    </message>
    <message>
        <source>the folder of a site level</source>
        <translation>složka úrovně webu</translation>
    </message>
    <message>
        <source>%1 would lie outside the site folder %2 (HTMLNAME &quot;%3&quot;, levels &quot;%4&quot;); nothing was written there.</source>
        <translation>%1 by ležel mimo složku webu %2 (HTMLNAME „%3“, úrovně „%4“); nic tam nebylo zapsáno.</translation>
    </message>
    <message>
        <source>the page</source>
        <translation>stránka</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The export file %1 cannot be created: %2</source>
        <translation>Soubor exportu %1 nelze vytvořit: %2</translation>
    </message>
    <message>
        <source>The export file %1 cannot be written: %2</source>
        <translation>Do souboru exportu %1 nelze zapsat: %2</translation>
    </message>
    <message>
        <source>The export file %1 cannot be saved: %2</source>
        <translation>Soubor exportu %1 nelze uložit: %2</translation>
    </message>
    <message>
        <source>The preparation script left no result to export (its last SELECT failed or did not run).</source>
        <translation>Přípravný skript nezanechal žádný výsledek k exportu (jeho poslední SELECT selhal nebo neproběhl).</translation>
    </message>
    <message>
        <source> The first statement error of the run: </source>
        <translation> První chyba příkazu v běhu: </translation>
    </message>
    <message>
        <source>The customer table ADRESAR.DB has no key to look up a customer number by.</source>
        <translation>Tabulka odběratelů ADRESAR.DB nemá klíč, podle kterého by se dalo hledat číslo odběratele.</translation>
    </message>
    <message>
        <source>The built-in preparation script is missing from the program (%1)</source>
        <translation>Vestavěný přípravný skript v programu chybí (%1)</translation>
    </message>
    <message>
        <source>the export file</source>
        <translation>soubor exportu</translation>
    </message>
    <message>
        <source>The export file %1 cannot be saved: the names of this moment up to &quot;%2&quot; are all taken.</source>
        <translation>Soubor exportu %1 nelze uložit: všechny názvy této chvíle až po „%2“ jsou obsazené.</translation>
    </message>
</context>
<context>
    <name>ExportControl</name>
    <message>
        <source>Invoices of this choice were already exported on %1 (%2, %3) to the file %4 (%5).</source>
        <translation>Faktury tohoto výběru už byly exportovány %1 (%2, %3) do souboru %4 (%5).</translation>
    </message>
    <message>
        <source>Export them again?</source>
        <translation>Exportovat znovu?</translation>
    </message>
</context>
<context>
    <name>ExportHistory</name>
    <message>
        <source>Exported</source>
        <translation>Exportováno</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Uživatel</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Počítač</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Výběr</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Faktury</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Celkem</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Export journal: %1</source>
        <translation>Žurnál exportů: %1</translation>
    </message>
</context>
<context>
    <name>ExportJournal</name>
    <message>
        <source>the export journal</source>
        <translation>žurnál exportů</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nedostatek paměti</translation>
    </message>
    <message>
        <source>The export journal %1 cannot be used: %2.</source>
        <translation>Žurnál exportů %1 nelze použít: %2.</translation>
    </message>
    <message>
        <source>%1 is not an export journal (it holds other tables); it is left as it is.</source>
        <translation>%1 není žurnál exportů (obsahuje jiné tabulky); zůstává, jak je.</translation>
    </message>
    <message>
        <source>the rollback journal of the export journal</source>
        <translation>návratový žurnál žurnálu exportů</translation>
    </message>
    <message>
        <source>The folder of the export journal %1 cannot be created.</source>
        <translation>Složku žurnálu exportů %1 nelze vytvořit.</translation>
    </message>
</context>
<context>
    <name>ExportRun</name>
    <message>
        <source>The export file was written, but it is not recorded in the export journal: %1</source>
        <translation>Soubor exportu byl zapsán, ale v žurnálu exportů není zaznamenán: %1</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The drive %1: is not mapped to a folder on this computer (set it under Software\VARTEK\Drives in %2)</source>
        <translation>Jednotka %1: není na tomto počítači přiřazena žádné složce (nastavte ji pod Software\VARTEK\Drives v %2)</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1</source>
        <translation>Do souboru nastavení %1 nelze zapisovat</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>něco jiného než obyčejný soubor</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>zařízení</translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation>FIFO (pojmenovaná roura)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>soket</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>složka</translation>
    </message>
    <message>
        <source>%1 is a chain of links that does not end; nothing was written.</source>
        <translation>%1 je řetěz odkazů, který nekončí; nic se nezapsalo.</translation>
    </message>
    <message>
        <source> (reached through the link %1)</source>
        <translation> (přes odkaz %1)</translation>
    </message>
    <message>
        <source>%1%2 is %3, not a regular file; nothing was written to it.</source>
        <translation>%1%2 je %3, ne obyčejný soubor; nic se do něj nezapsalo.</translation>
    </message>
    <message>
        <source>Some files could not be copied:
</source>
        <translation>Některé soubory se nepodařilo zkopírovat:
</translation>
    </message>
    <message>
        <source>
… and %1 more files.</source>
        <translation>
… a dalších %1 souborů.</translation>
    </message>
    <message>
        <source>the source folder does not exist</source>
        <translation>zdrojová složka neexistuje</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>soubor nenalezen</translation>
    </message>
    <message>
        <source>the source cannot be opened: </source>
        <translation>zdroj nelze otevřít: </translation>
    </message>
    <message>
        <source>the source and the target are the same file</source>
        <translation>zdroj a cíl jsou tentýž soubor</translation>
    </message>
    <message>
        <source>the target cannot be created: </source>
        <translation>cíl nelze vytvořit: </translation>
    </message>
    <message>
        <source>read error: </source>
        <translation>chyba čtení: </translation>
    </message>
    <message>
        <source>write error: </source>
        <translation>chyba zápisu: </translation>
    </message>
    <message>
        <source>the target cannot be completed: </source>
        <translation>cíl nelze dokončit: </translation>
    </message>
    <message>
        <source>the root of a file system</source>
        <translation>kořen souborového systému</translation>
    </message>
    <message>
        <source>the home folder</source>
        <translation>domovská složka</translation>
    </message>
    <message>
        <source>a folder above the home folder</source>
        <translation>složka nad domovskou složkou</translation>
    </message>
    <message>
        <source>the program&apos;s own folder</source>
        <translation>vlastní složka programu</translation>
    </message>
    <message>
        <source>DELETE FILES ON DIR refuses to empty &quot;%1&quot;%2: it is %3.</source>
        <translation>DELETE FILES ON DIR odmítá vyprázdnit „%1“%2: je to %3.</translation>
    </message>
    <message>
        <source>an empty name</source>
        <translation>prázdný název</translation>
    </message>
    <message>
        <source>a relative name; write the whole path</source>
        <translation>relativní název; napište celou cestu</translation>
    </message>
    <message>
        <source>The drive C: stands for the home folder, and this process has none (HOME is not set); a path on C: has no place here</source>
        <translation>Jednotka C: znamená domovskou složku a tento proces žádnou nemá (HOME není nastaveno); cesta na C: tu nemá kam vést</translation>
    </message>
    <message>
        <source>%1 would lie inside %2 (%3); the program writes nothing there, and nothing was written.</source>
        <translation>%1 by ležel uvnitř: %2 (%3); program tam nic nezapisuje a nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1 is %2 (%3); the program never writes over it, and nothing was written.</source>
        <translation>%1 je %2 (%3); program ho nikdy nepřepisuje a nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1 is %2, not a folder; nothing was written there.</source>
        <translation>%1 je %2, ne složka; nic tam nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1 is %2, not a regular file; it is not read.</source>
        <translation>%1 je %2, ne obyčejný soubor; nečte se.</translation>
    </message>
</context>
<context>
    <name>GuiHost</name>
    <message>
        <source>Unknown error</source>
        <translation>Neznámá chyba</translation>
    </message>
</context>
<context>
    <name>Paradox</name>
    <message>
        <source>The Paradox file %1 cannot be opened: %2.</source>
        <translation>Soubor Paradoxu %1 nelze otevřít: %2.</translation>
    </message>
    <message>
        <source>The Paradox table %1 cannot be read: %2.</source>
        <translation>Tabulku Paradoxu %1 nelze přečíst: %2.</translation>
    </message>
    <message>
        <source>the file is too short for a Paradox header (%1 bytes)</source>
        <translation>soubor je na hlavičku Paradoxu příliš krátký (%1 bajtů)</translation>
    </message>
    <message>
        <source>it is not a table&apos;s data file (file type %1; an index or another Paradox file?)</source>
        <translation>není to datový soubor tabulky (typ souboru %1; index nebo jiný soubor Paradoxu?)</translation>
    </message>
    <message>
        <source>unknown format version %1 (known: 3 to 12)</source>
        <translation>neznámá verze formátu %1 (známé: 3 až 12)</translation>
    </message>
    <message>
        <source>the block size code %1 is not 1 to 32</source>
        <translation>kód velikosti bloku %1 není 1 až 32</translation>
    </message>
    <message>
        <source>the header size %1 does not fit the file of %2 bytes (truncated?)</source>
        <translation>velikost hlavičky %1 neodpovídá souboru o %2 bajtech (zkrácený?)</translation>
    </message>
    <message>
        <source>the record size is 0</source>
        <translation>velikost záznamu je 0</translation>
    </message>
    <message>
        <source>the record size %1 does not fit a block of %2 bytes</source>
        <translation>velikost záznamu %1 se nevejde do bloku o %2 bajtech</translation>
    </message>
    <message>
        <source>the field count %1 is not 1 to 255</source>
        <translation>počet polí %1 není 1 až 255</translation>
    </message>
    <message>
        <source>the key field count %1 does not fit %2 fields</source>
        <translation>počet klíčových polí %1 neodpovídá %2 polím</translation>
    </message>
    <message>
        <source>its header cannot be read</source>
        <translation>jeho hlavičku nelze přečíst</translation>
    </message>
    <message>
        <source>the %1 do not fit in the header</source>
        <translation>%1 se nevejdou do hlavičky</translation>
    </message>
    <message>
        <source>field %1 has the unknown type code 0x%2</source>
        <translation>pole %1 má neznámý kód typu 0x%2</translation>
    </message>
    <message>
        <source>BCD field %1 has %2 decimals (at most 32)</source>
        <translation>pole BCD %1 má %2 desetinných míst (nejvýš 32)</translation>
    </message>
    <message>
        <source>field %1 of type %2 has the size %3 instead of %4</source>
        <translation>pole %1 typu %2 má velikost %3 místo %4</translation>
    </message>
    <message>
        <source>field %1 of type %2 has the size %3</source>
        <translation>pole %1 typu %2 má velikost %3</translation>
    </message>
    <message>
        <source>the field sizes add up to %1 bytes, the header says %2</source>
        <translation>velikosti polí dávají dohromady %1 bajtů, hlavička uvádí %2</translation>
    </message>
    <message>
        <source>the name of field %1 runs past the end of the header</source>
        <translation>název pole %1 přesahuje konec hlavičky</translation>
    </message>
    <message>
        <source>code page %1 in the header, sort order &quot;%2&quot;</source>
        <translation>kódová stránka %1 v hlavičce, řazení „%2“</translation>
    </message>
    <message>
        <source>a Paradox %1 table with sort order byte 0x%2</source>
        <translation>tabulka Paradoxu %1 s bajtem řazení 0x%2</translation>
    </message>
    <message>
        <source>the code page %1 is not known</source>
        <translation>kódová stránka %1 není známá</translation>
    </message>
    <message>
        <source>the code page of its text cannot be told (%1); name the code page to read it with</source>
        <translation>kódovou stránku jejího textu nelze určit (%1); uveďte kódovou stránku, ve které se má číst</translation>
    </message>
    <message>
        <source>block %1 lies past the end of the file (truncated?)</source>
        <translation>blok %1 leží za koncem souboru (zkrácený?)</translation>
    </message>
    <message>
        <source>its block chain holds %1 records, the header says %2 (the table is being written, or it is damaged and needs a rebuild in Paradox)</source>
        <translation>její řetěz bloků má %1 záznamů, hlavička uvádí %2 (tabulka se právě zapisuje, nebo je poškozená a potřebuje v Paradoxu obnovit)</translation>
    </message>
    <message>
        <source>The Paradox table %1 is password protected (encrypted); open it in Paradox, remove the password and read it again.</source>
        <translation>Tabulka Paradoxu %1 je chráněná heslem (zašifrovaná); otevřete ji v Paradoxu, odstraňte heslo a načtěte ji znovu.</translation>
    </message>
    <message>
        <source>the block chain points to block %1, past the last block %2</source>
        <translation>řetěz bloků ukazuje na blok %1, za poslední blok %2</translation>
    </message>
    <message>
        <source>the block chain loops back to block %1</source>
        <translation>řetěz bloků se vrací k bloku %1</translation>
    </message>
    <message>
        <source>block %1 says it holds %2 bytes of records, which do not fit</source>
        <translation>blok %1 uvádí %2 bajtů záznamů, které se do něj nevejdou</translation>
    </message>
    <message>
        <source>field %1 of record %2 %3</source>
        <translation>pole %1 záznamu %2 %3</translation>
    </message>
    <message>
        <source>holds the time %1 ms, outside a day</source>
        <translation>obsahuje čas %1 ms mimo rozsah dne</translation>
    </message>
    <message>
        <source>holds no finite number</source>
        <translation>neobsahuje konečné číslo</translation>
    </message>
    <message>
        <source>holds no valid timestamp</source>
        <translation>neobsahuje platné datum a čas</translation>
    </message>
    <message>
        <source>holds the logical byte 0x%1</source>
        <translation>obsahuje logický bajt 0x%1</translation>
    </message>
    <message>
        <source>has a type this reader does not decode</source>
        <translation>má typ, který tento čtenář nedekóduje</translation>
    </message>
    <message>
        <source>the value of field %1 of record %2 (%3 bytes) %4</source>
        <translation>hodnota pole %1 záznamu %2 (%3 bajtů) %4</translation>
    </message>
    <message>
        <source>is kept in the memo file %1, which is missing</source>
        <translation>je uložena v souboru memo %1, který chybí</translation>
    </message>
    <message>
        <source>in %1 at offset %2</source>
        <translation>v %1 na pozici %2</translation>
    </message>
    <message>
        <source>points past the end of %1 (offset %2)</source>
        <translation>ukazuje za konec %1 (pozice %2)</translation>
    </message>
    <message>
        <source>points to slot %1 of a single-value block %2</source>
        <translation>ukazuje na pozici %1 bloku s jedinou hodnotou %2</translation>
    </message>
    <message>
        <source>points past the end of %1</source>
        <translation>ukazuje za konec %1</translation>
    </message>
    <message>
        <source>differs from the length %1 stored %2</source>
        <translation>se liší od délky %1 uložené %2</translation>
    </message>
    <message>
        <source>points to slot %1 of a shared block %2</source>
        <translation>ukazuje na pozici %1 sdíleného bloku %2</translation>
    </message>
    <message>
        <source>points to a free slot %1</source>
        <translation>ukazuje na volnou pozici %1</translation>
    </message>
    <message>
        <source>runs past its shared block %1</source>
        <translation>přesahuje svůj sdílený blok %1</translation>
    </message>
    <message>
        <source>points to a block of type %1 %2</source>
        <translation>ukazuje na blok typu %1 %2</translation>
    </message>
    <message>
        <source>runs past the end of %1</source>
        <translation>přesahuje konec %1</translation>
    </message>
    <message>
        <source>cannot be read from %1</source>
        <translation>nelze přečíst z %1</translation>
    </message>
    <message>
        <source>The cache statement &quot;%1&quot; failed</source>
        <translation>Příkaz mezipaměti „%1“ selhal</translation>
    </message>
    <message>
        <source>Reading the cache failed</source>
        <translation>Čtení mezipaměti selhalo</translation>
    </message>
    <message>
        <source>the table is marked as damaged; rebuild it in Paradox</source>
        <translation>tabulka je označena jako poškozená; obnovte ji v Paradoxu</translation>
    </message>
    <message>
        <source>field %1 is a formatted memo; its text keeps Paradox&apos;s formatting codes</source>
        <translation>pole %1 je formátované memo; jeho text si ponechává formátovací kódy Paradoxu</translation>
    </message>
    <message>
        <source>The Paradox table %1 cannot be read: record %2 repeats the key of an earlier record (%3); rebuild the table in Paradox.</source>
        <translation>Tabulku Paradoxu %1 nelze přečíst: záznam %2 opakuje klíč dřívějšího záznamu (%3); obnovte tabulku v Paradoxu.</translation>
    </message>
    <message>
        <source>Writing the rows of %1 into %2 failed: %3.</source>
        <translation>Zápis řádků %1 do %2 selhal: %3.</translation>
    </message>
    <message>
        <source>The Paradox folder %1 holds %2, which differ only in case; keep one of them.</source>
        <translation>Složka Paradoxu %1 obsahuje %2, které se liší jen velikostí písmen; ponechte jen jeden.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> a </translation>
    </message>
    <message>
        <source>The Paradox folder %1 does not exist.</source>
        <translation>Složka tabulek Paradoxu %1 neexistuje.</translation>
    </message>
    <message>
        <source>%1 exists already; it is left as it is (--force replaces it).</source>
        <translation>%1 už existuje; zůstává, jak je (--force jej nahradí).</translation>
    </message>
    <message>
        <source>The folder of %1 does not exist.</source>
        <translation>Složka pro %1 neexistuje.</translation>
    </message>
    <message>
        <source>The database %1 cannot be created</source>
        <translation>Databázi %1 nelze vytvořit</translation>
    </message>
    <message>
        <source>The database %1 cannot be put in place.</source>
        <translation>Databázi %1 nelze umístit na místo.</translation>
    </message>
    <message>
        <source>The Paradox table %1 of alias %2 kept changing while it was read (%3 attempts); the billing program may be saving it. Try again when it is idle.</source>
        <translation>Tabulka Paradoxu %1 aliasu %2 se během čtení stále měnila (pokusů: %3); fakturační program ji možná ukládá. Zkuste to znovu, až bude v klidu.</translation>
    </message>
    <message>
        <source>The cache %1 cannot be opened</source>
        <translation>Mezipaměť %1 nelze otevřít</translation>
    </message>
    <message>
        <source>%1 is left out: %2.</source>
        <translation>%1 je vynechán: %2.</translation>
    </message>
    <message>
        <source>%1 is not a Paradox table: %2.</source>
        <translation>%1 není tabulka Paradoxu: %2.</translation>
    </message>
    <message>
        <source>it is a SQLite database</source>
        <translation>je to databáze SQLite</translation>
    </message>
    <message>
        <source>it is a Windows compound file (such as the picture cache Thumbs.db)</source>
        <translation>je to složený soubor Windows (jako mezipaměť obrázků Thumbs.db)</translation>
    </message>
    <message>
        <source>The Paradox file %1 cannot be read: %2.</source>
        <translation>Soubor Paradoxu %1 nelze přečíst: %2.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>složku %1 nelze vytvořit</translation>
    </message>
    <message>
        <source>not supported here</source>
        <translation>zde není podporováno</translation>
    </message>
    <message>
        <source>its name is neither UTF-8 nor Latin-1; name the folder&apos;s code page</source>
        <translation>jeho název není v UTF-8 ani v Latin-1; zadejte kódovou stránku složky</translation>
    </message>
    <message>
        <source>its name cannot be read in code page %1</source>
        <translation>jeho název nelze přečíst v kódové stránce %1</translation>
    </message>
    <message>
        <source>no link of a readable name can be made for it (%1)</source>
        <translation>nelze pro něj vytvořit odkaz s čitelným názvem (%1)</translation>
    </message>
</context>
<context>
    <name>ResultCsv</name>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>Soubor %1 nelze zapsat: %2</translation>
    </message>
</context>
<context>
    <name>ScratchLock</name>
    <message>
        <source>%1, %2, since %3</source>
        <translation>%1, %2, od %3</translation>
    </message>
    <message>
        <source>The scratch database %1 (file %2) is in use: another export is running (%3).</source>
        <translation>Pracovní databáze %1 (soubor %2) se právě používá: běží jiný export (%3).</translation>
    </message>
    <message>
        <source>Waiting for another export to end (%1) ...</source>
        <translation>Čekám, až skončí jiný export (%1) ...</translation>
    </message>
    <message>
        <source>the lock file of the scratch database %1</source>
        <translation>soubor zámku pracovní databáze %1</translation>
    </message>
    <message>
        <source>The lock file %1 of the scratch database %2 is a symbolic link; a lock is never opened through a link. Remove the link when no export is running.</source>
        <translation>Soubor zámku %1 pracovní databáze %2 je symbolický odkaz; zámek se přes odkaz nikdy neotevírá. Odstraňte odkaz, až nepoběží žádný export.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>není to obyčejný soubor</translation>
    </message>
    <message>
        <source>it has other names (hard links), so writing it would change another file</source>
        <translation>má další názvy (pevné odkazy), zápis do něj by tedy změnil jiný soubor</translation>
    </message>
    <message>
        <source>The lock file %1 of the scratch database %2 cannot be used: %3. Remove it when no export is running.</source>
        <translation>Soubor zámku %1 pracovní databáze %2 nelze použít: %3. Odstraňte ho, až nepoběží žádný export.</translation>
    </message>
</context>
<context>
    <name>VerifyFile</name>
    <message>
        <source>field %1 is &quot;%2&quot; where the format writes &quot;%3&quot;</source>
        <translation>pole %1 je „%2“, kde formát píše „%3“</translation>
    </message>
    <message>
        <source>field %1 is &quot;%2&quot; where the format leaves it empty</source>
        <translation>pole %1 je „%2“, kde formát nechává prázdno</translation>
    </message>
    <message>
        <source>field %1 (&quot;%2&quot;) is not an amount with two decimals</source>
        <translation>pole %1 („%2“) není částka se dvěma desetinnými místy</translation>
    </message>
    <message>
        <source>field %1 (&quot;%2&quot;) is not a date</source>
        <translation>pole %1 („%2“) není datum</translation>
    </message>
    <message>
        <source>field %1 (&quot;%2&quot;) differs from field %3 (&quot;%4&quot;)</source>
        <translation>pole %1 („%2“) se liší od pole %3 („%4“)</translation>
    </message>
    <message>
        <source>field %1 (&quot;%2&quot;) is longer than %3 characters</source>
        <translation>pole %1 („%2“) je delší než %3 znaků</translation>
    </message>
    <message>
        <source>field 2 (&quot;%1&quot;) is not a year</source>
        <translation>pole 2 („%1“) není rok</translation>
    </message>
    <message>
        <source>field 5 (the invoice number) is empty</source>
        <translation>pole 5 (číslo faktury) je prázdné</translation>
    </message>
    <message>
        <source>field 10 (&quot;%1&quot;) is no item kind of the format (V, S, HV, Z)</source>
        <translation>pole 10 („%1“) není druh položky formátu (V, S, HV, Z)</translation>
    </message>
    <message>
        <source>the last line does not end with CR LF</source>
        <translation>poslední řádek nekončí CR LF</translation>
    </message>
    <message>
        <source>the line ends with LF alone, not with CR LF</source>
        <translation>řádek končí samotným LF, ne CR LF</translation>
    </message>
    <message>
        <source>the line holds a CR inside it</source>
        <translation>řádek obsahuje uvnitř CR</translation>
    </message>
    <message>
        <source>the line holds bytes that are not %1 text</source>
        <translation>řádek obsahuje bajty, které nejsou textem v %1</translation>
    </message>
    <message>
        <source>a header has %1 fields here, the format %2</source>
        <translation>hlavička tu má %1 polí, formát %2</translation>
    </message>
    <message>
        <source>invoice %1 has a second header (the first is on line %2)</source>
        <translation>faktura %1 má druhou hlavičku (první je na řádku %2)</translation>
    </message>
    <message>
        <source>an item has %1 fields here, the format %2</source>
        <translation>položka tu má %1 polí, formát %2</translation>
    </message>
    <message>
        <source>the line is empty</source>
        <translation>řádek je prázdný</translation>
    </message>
    <message>
        <source>the record starts with &quot;%1&quot;, neither H (header) nor R (item)</source>
        <translation>záznam začíná „%1“, ne H (hlavička) ani R (položka)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>soubor je prázdný</translation>
    </message>
    <message>
        <source>line %1: items before the first header (%2)</source>
        <translation>řádek %1: položky před první hlavičkou (%2)</translation>
    </message>
    <message>
        <source>line %1: the items of invoice %2 (%3) do not add up to its total (%4)</source>
        <translation>řádek %1: položky faktury %2 (%3) nedávají její součet (%4)</translation>
    </message>
    <message>
        <source>(no header)</source>
        <translation>(bez hlavičky)</translation>
    </message>
</context>
<context>
    <name>VerifyVerb</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 nelze přečíst: %2</translation>
    </message>
    <message>
        <source>File: %1 (%2 lines, %3 bytes)</source>
        <translation>Soubor: %1 (řádků: %2, bajtů: %3)</translation>
    </message>
    <message>
        <source>SHA-256: %1</source>
        <translation>SHA-256: %1</translation>
    </message>
    <message>
        <source>The file is well-formed.</source>
        <translation>Soubor má správný tvar.</translation>
    </message>
    <message>
        <source>%1 problems:</source>
        <translation>Problémů: %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>řádek %1: %2</translation>
    </message>
    <message>
        <source>Invoices whose items do not add up:</source>
        <translation>Faktury, jejichž položky nedávají součet:</translation>
    </message>
</context>
<context>
    <name>hyd::CheckResultView</name>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Kontrola</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Výsledek</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Podrobnosti</translation>
    </message>
    <message>
        <source>An export can run.</source>
        <translation>Export lze spustit.</translation>
    </message>
    <message>
        <source>An export cannot run. What to do:</source>
        <translation>Export nelze spustit. Co udělat:</translation>
    </message>
</context>
<context>
    <name>hyd::DataSourceSection</name>
    <message>
        <source>DOS US</source>
        <translation>DOS americká</translation>
    </message>
    <message>
        <source>DOS Greek</source>
        <translation>DOS řecká</translation>
    </message>
    <message>
        <source>DOS Baltic</source>
        <translation>DOS baltská</translation>
    </message>
    <message>
        <source>DOS Western European</source>
        <translation>DOS západoevropská</translation>
    </message>
    <message>
        <source>DOS Central European</source>
        <translation>DOS středoevropská (Latin 2)</translation>
    </message>
    <message>
        <source>DOS Cyrillic</source>
        <translation>DOS cyrilice</translation>
    </message>
    <message>
        <source>DOS Turkish</source>
        <translation>DOS turecká</translation>
    </message>
    <message>
        <source>DOS Portuguese</source>
        <translation>DOS portugalská</translation>
    </message>
    <message>
        <source>DOS Icelandic</source>
        <translation>DOS islandská</translation>
    </message>
    <message>
        <source>DOS Hebrew</source>
        <translation>DOS hebrejská</translation>
    </message>
    <message>
        <source>DOS French Canadian</source>
        <translation>DOS kanadská francouzská</translation>
    </message>
    <message>
        <source>DOS Nordic</source>
        <translation>DOS severská</translation>
    </message>
    <message>
        <source>DOS Russian</source>
        <translation>DOS ruská</translation>
    </message>
    <message>
        <source>DOS Greek 2</source>
        <translation>DOS řecká 2</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>thajská</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonská</translation>
    </message>
    <message>
        <source>Chinese (simplified)</source>
        <translation>čínská (zjednodušená)</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>korejská</translation>
    </message>
    <message>
        <source>Chinese (traditional)</source>
        <translation>čínská (tradiční)</translation>
    </message>
    <message>
        <source>HP Roman-8</source>
        <translation>HP Roman-8</translation>
    </message>
    <message>
        <source>Windows Central European</source>
        <translation>Windows středoevropská</translation>
    </message>
    <message>
        <source>Windows Cyrillic</source>
        <translation>Windows cyrilice</translation>
    </message>
    <message>
        <source>Windows Western European</source>
        <translation>Windows západoevropská</translation>
    </message>
    <message>
        <source>Windows Greek</source>
        <translation>Windows řecká</translation>
    </message>
    <message>
        <source>Windows Turkish</source>
        <translation>Windows turecká</translation>
    </message>
    <message>
        <source>Windows Hebrew</source>
        <translation>Windows hebrejská</translation>
    </message>
    <message>
        <source>Windows Arabic</source>
        <translation>Windows arabská</translation>
    </message>
    <message>
        <source>Windows Baltic</source>
        <translation>Windows baltská</translation>
    </message>
    <message>
        <source>Windows Vietnamese</source>
        <translation>Windows vietnamská</translation>
    </message>
    <message>
        <source>Billing data (HYD)</source>
        <translation>Fakturační data (HYD)</translation>
    </message>
    <message>
        <source>Folder of Paradox tables</source>
        <translation>Složka tabulek Paradoxu</translation>
    </message>
    <message>
        <source>SQLite database file</source>
        <translation>Databázový soubor SQLite</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Druh:</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Vybrat…</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Umístění:</translation>
    </message>
    <message>
        <source>From the table headers</source>
        <translation>Podle hlaviček tabulek</translation>
    </message>
    <message>
        <source>Code page:</source>
        <translation>Kódová stránka:</translation>
    </message>
    <message>
        <source>Customers (ADRESAR):</source>
        <translation>Odběratelé (ADRESAR):</translation>
    </message>
    <message>
        <source>The folder of the scratch database HYD-TEMP.db, rebuilt by every export</source>
        <translation>Složka pracovní databáze HYD-TEMP.db, kterou každý export znovu sestaví</translation>
    </message>
    <message>
        <source>Scratch location:</source>
        <translation>Pracovní umístění:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Vyzkoušet</translation>
    </message>
    <message>
        <source>Checks the data chosen here without saving them</source>
        <translation>Zkontroluje zde zvolená data, aniž by je uložil</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>the folder of PROSALDO.DB, ADRESAR.DB, ...</source>
        <translation>složka s PROSALDO.DB, ADRESAR.DB, ...</translation>
    </message>
    <message>
        <source>the file HYD.db</source>
        <translation>soubor HYD.db</translation>
    </message>
    <message>
        <source>No table ADRESAR here: no customer names to show.</source>
        <translation>Tabulka ADRESAR tu není: žádná jména odběratelů k ukázce.</translation>
    </message>
    <message>
        <source>From the table headers (%1)</source>
        <translation>Podle hlaviček tabulek (%1)</translation>
    </message>
    <message>
        <source>From the table headers (none given)</source>
        <translation>Podle hlaviček tabulek (neuvádějí žádnou)</translation>
    </message>
    <message>
        <source>The header of ADRESAR gives no code page: choose one.</source>
        <translation>Hlavička tabulky ADRESAR kódovou stránku neuvádí: zvolte ji.</translation>
    </message>
    <message>
        <source>SQLite keeps text as Unicode: no code page applies.</source>
        <translation>SQLite ukládá text v Unicode: kódová stránka se nepoužije.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n name(s) read as Czech or Latin letters in code page %2.</source>
        <translation>
            <numerusform>%1 z %n jména se v kódové stránce %2 čte jako česká či latinská písmena.</numerusform>
            <numerusform>%1 ze %n jmen se v kódové stránce %2 čte jako česká či latinská písmena.</numerusform>
            <numerusform>%1 z %n jmen se v kódové stránce %2 čte jako česká či latinská písmena.</numerusform>
        </translation>
    </message>
    <message>
        <source>Code page %1 reads %2 of them.</source>
        <translation>Kódová stránka %1 jich přečte %2.</translation>
    </message>
    <message>
        <source>Saves into %1</source>
        <translation>Ukládá se do %1</translation>
    </message>
</context>
<context>
    <name>hyd::DataValues</name>
    <message>
        <source>The value &quot;%1&quot; of %2 would make &quot;%3&quot; a folder of the path %4 (option %5); a value from the data or a typed one cannot leave its folder.</source>
        <translation>Hodnota „%1“ z %2 by z „%3“ udělala složku cesty %4 (volba %5); hodnota z dat ani zadaná hodnota nesmí opustit svou složku.</translation>
    </message>
</context>
<context>
    <name>hyd::Database</name>
    <message>
        <source>the trace file</source>
        <translation>soubor trasování</translation>
    </message>
    <message>
        <source>the new database file</source>
        <translation>nový databázový soubor</translation>
    </message>
</context>
<context>
    <name>hyd::DemoData</name>
    <message>
        <source>the demo database</source>
        <translation>ukázková databáze</translation>
    </message>
</context>
<context>
    <name>hyd::FileCopy</name>
    <message>
        <source>the source</source>
        <translation>zdroj</translation>
    </message>
    <message>
        <source>the copy</source>
        <translation>kopie</translation>
    </message>
</context>
<context>
    <name>hyd::FindBar</name>
    <message>
        <source>Find:</source>
        <translation>Najít:</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Předchozí</translation>
    </message>
    <message>
        <source>Find the previous match (Shift+F3)</source>
        <translation>Najít předchozí výskyt (Shift+F3)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Další</translation>
    </message>
    <message>
        <source>Find the next match (F3, Enter)</source>
        <translation>Najít další výskyt (F3, Enter)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Rozlišovat velikost písmen</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Celá slova</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulární výraz</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Zavřít (Esc)</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Nahradit za:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Nahradit</translation>
    </message>
    <message>
        <source>Replace the selected match and find the next (Enter)</source>
        <translation>Nahradit vybraný výskyt a najít další (Enter)</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Nahradit vše</translation>
    </message>
    <message>
        <source>continued from the end</source>
        <translation>pokračuje od konce</translation>
    </message>
    <message>
        <source>continued from the top</source>
        <translation>pokračuje od začátku</translation>
    </message>
    <message>
        <source>Nothing can be replaced while a script runs.</source>
        <translation>Během běhu skriptu nelze nic nahrazovat.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nenalezeno</translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <translation>
            <numerusform>%n nahrazen</numerusform>
            <numerusform>%n nahrazeny</numerusform>
            <numerusform>%n nahrazeno</numerusform>
        </translation>
    </message>
    <message>
        <source>Invalid regular expression: %1</source>
        <translation>Neplatný regulární výraz: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n výskyt</numerusform>
            <numerusform>%n výskyty</numerusform>
            <numerusform>%n výskytů</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>hyd::FirstStartPage</name>
    <message>
        <source>Where are the HYD data?</source>
        <translation>Kde jsou data HYD?</translation>
    </message>
    <message>
        <source>Folder of Paradox tables…</source>
        <translation>Složka tabulek Paradoxu…</translation>
    </message>
    <message>
        <source>SQLite database file…</source>
        <translation>Databázový soubor SQLite…</translation>
    </message>
    <message>
        <source>Demo data</source>
        <translation>Ukázková data</translation>
    </message>
    <message>
        <source>The folder where the billing program keeps its tables (PROSALDO.DB, ADRESAR.DB, ...); they are only read.</source>
        <translation>Složka, kde má fakturační program své tabulky (PROSALDO.DB, ADRESAR.DB, ...); program je jen čte.</translation>
    </message>
    <message>
        <source>The billing data converted into one SQLite file (hyd_to_ledgra import-paradox).</source>
        <translation>Fakturační data převedená do jednoho souboru SQLite (hyd_to_ledgra import-paradox).</translation>
    </message>
    <message>
        <source>Made on the spot, to try the program: six months of invoices of an invented utility.</source>
        <translation>Vzniknou hned, na vyzkoušení programu: půl roku faktur smyšlené vodárny.</translation>
    </message>
    <message>
        <source>Continue to the periods</source>
        <translation>Pokračovat na období</translation>
    </message>
    <message>
        <source>The billing data cannot be used: %1</source>
        <translation>Fakturační data nelze použít: %1</translation>
    </message>
</context>
<context>
    <name>hyd::PageLog</name>
    <message>
        <source>the generation log</source>
        <translation>protokol generování</translation>
    </message>
</context>
<context>
    <name>hyd::PageWriter</name>
    <message>
        <source>the page</source>
        <translation>stránka</translation>
    </message>
</context>
<context>
    <name>hyd::Paradox</name>
    <message>
        <source>the Paradox file</source>
        <translation>soubor Paradoxu</translation>
    </message>
</context>
<context>
    <name>hyd::ParadoxImport</name>
    <message>
        <source>The Paradox file %1 is not a regular file; it is not read.</source>
        <translation>Soubor Paradoxu %1 není obyčejný soubor; nečte se.</translation>
    </message>
    <message>
        <source>the Paradox folder being converted</source>
        <translation>převáděná složka Paradoxu</translation>
    </message>
    <message>
        <source>the converted database</source>
        <translation>převedená databáze</translation>
    </message>
</context>
<context>
    <name>hyd::ScriptWindow</name>
    <message>
        <source>the script</source>
        <translation>skript</translation>
    </message>
</context>
<context>
    <name>hyd::SiteImages</name>
    <message>
        <source>a site image</source>
        <translation>obrázek webu</translation>
    </message>
</context>
<context>
    <name>hyd::TFormExportHYDtoLedgra</name>
    <message>
        <source>HYD: not set up</source>
        <translation>HYD: nenastaveno</translation>
    </message>
    <message>
        <source>Folder of Paradox tables</source>
        <translation>Složka tabulek Paradoxu</translation>
    </message>
    <message>
        <source>SQLite database file</source>
        <translation>Databázový soubor SQLite</translation>
    </message>
    <message>
        <source>SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)</source>
        <translation>Databáze SQLite (*.db *.sqlite *.sqlite3);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>These data cannot be used (see above); nothing was saved. Choose again.</source>
        <translation>Tato data nelze použít (viz výše); nic se neuložilo. Zvolte znovu.</translation>
    </message>
    <message>
        <source>Saved into %1. %2</source>
        <translation>Uloženo do %1. %2</translation>
    </message>
    <message>
        <source>Writing the demo data…</source>
        <translation>Zapisuji ukázková data…</translation>
    </message>
    <message>
        <source>The billing data were saved into %1.</source>
        <translation>Fakturační data se uložila do %1.</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>A window to write and run scripts</source>
        <translation>Okno pro psaní a spouštění skriptů</translation>
    </message>
    <message>
        <source>Preparing the data…</source>
        <translation>Připravuji data…</translation>
    </message>
    <message>
        <source>Processing the invoices…</source>
        <translation>Zpracovávám doklady…</translation>
    </message>
</context>
<context>
    <name>hyd::TScriptWindow</name>
    <message>
        <source>Save the rows the result shows as a CSV file</source>
        <translation>Uložit řádky zobrazeného výsledku jako soubor CSV</translation>
    </message>
    <message>
        <source>Run the statement under the cursor, with the script&apos;s parameter dialog (Ctrl+Enter)</source>
        <translation>Spustit příkaz pod kurzorem s dialogem parametrů skriptu (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Stop the run: a running statement is interrupted and undone (Shift+F5)</source>
        <translation>Zastavit běh: běžící příkaz se přeruší a vrátí zpět (Shift+F5)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>Script &amp;language</source>
        <translation>&amp;Jazyk skriptů</translation>
    </message>
    <message>
        <source>The script language reference, in the web browser (F1)</source>
        <translation>Popis jazyka skriptů ve webovém prohlížeči (F1)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Najít…</translation>
    </message>
    <message>
        <source>&amp;Replace…</source>
        <translation>Na&amp;hradit…</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Najít &amp;další</translation>
    </message>
    <message>
        <source>Find &amp;previous</source>
        <translation>Najít &amp;předchozí</translation>
    </message>
    <message>
        <source>&amp;Go to line…</source>
        <translation>&amp;Přejít na řádek…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazení</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Z&amp;většit</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Z&amp;menšit</translation>
    </message>
    <message>
        <source>&amp;Original size</source>
        <translation>&amp;Původní velikost</translation>
    </message>
    <message>
        <source>Not opened again, no longer there: %1</source>
        <translation>Znovu neotevřeno, už neexistuje: %1</translation>
    </message>
    <message>
        <source>Go to line</source>
        <translation>Přejít na řádek</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>Řádek (1 až %1):</translation>
    </message>
    <message>
        <source>The script language reference (script-language.html) is not installed with the program.</source>
        <translation>Popis jazyka skriptů (script-language.html) není s programem nainstalován.</translation>
    </message>
    <message>
        <source>No web browser could be started to show %1.</source>
        <translation>Nepodařilo se spustit webový prohlížeč, který by ukázal %1.</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Zastavuji…</translation>
    </message>
    <message>
        <source>The placeholder [%1] gets no value in this run; it was left out of the line.</source>
        <translation>Zástupný znak [%1] v tomto běhu nedostal hodnotu; z řádku se vynechal.</translation>
    </message>
    <message>
        <source>Stopped while it ran; the database is as it was before the statement.</source>
        <translation>Zastaveno za běhu; databáze je taková, jaká byla před příkazem.</translation>
    </message>
    <message>
        <source>Interrupted: the database is as it was before the statement; the run ended.</source>
        <translation>Přerušeno: databáze je taková, jaká byla před příkazem; běh skončil.</translation>
    </message>
    <message>
        <source>CSV in windows-1250 (*.csv)</source>
        <translation>CSV ve windows-1250 (*.csv)</translation>
    </message>
    <message>
        <source>CSV in UTF-8 (*.csv)</source>
        <translation>CSV v UTF-8 (*.csv)</translation>
    </message>
    <message>
        <source>result</source>
        <translation>vysledek</translation>
    </message>
    <message>
        <source>Some characters of the result have no place in windows-1250 (%1) and would be written as &quot;?&quot;. Save the file in UTF-8 instead?</source>
        <translation>Některé znaky výsledku ve windows-1250 nejsou (%1) a zapsaly by se jako „?“. Uložit soubor raději v UTF-8?</translation>
    </message>
    <message numerus="yes">
        <source>%n rows saved to %1</source>
        <translation>
            <numerusform>%n řádek uložen do %1</numerusform>
            <numerusform>%n řádky uloženy do %1</numerusform>
            <numerusform>%n řádků uloženo do %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>hyd::UserFolders</name>
    <message>
        <source>There is no per-user folder for the program&apos;s files: this process has no home folder (HOME is not set) and %1 is not set.</source>
        <translation>Pro soubory programu není žádná složka uživatele: tento proces nemá domovskou složku (HOME není nastaveno) a %1 není nastaveno.</translation>
    </message>
</context>
<context>
    <name>hyd::app::Export</name>
    <message>
        <source>the export file %1 lies on C:, the home folder, and this process has none (HOME is not set); give the file with --out FILE</source>
        <translation>soubor exportu %1 leží na C:, v domovské složce, a tento proces žádnou nemá (HOME není nastaveno); zadejte soubor volbou --out SOUBOR</translation>
    </message>
</context>
<context>
    <name>import-paradox</name>
    <message>
        <source>%1: skipped: %2</source>
        <translation>%1: přeskočeno: %2</translation>
    </message>
</context>
</TS>
