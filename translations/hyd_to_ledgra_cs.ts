<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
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
</context>
<context>
    <name>ScratchLock</name>
    <message>
        <source>%1, %2, since %3</source>
        <translation>%1, %2, od %3</translation>
    </message>
    <message>
        <source>The lock file %1 of the scratch database %2 cannot be opened: %3.</source>
        <translation>Soubor zámku %1 pracovní databáze %2 nelze otevřít: %3.</translation>
    </message>
    <message>
        <source>The scratch database %1 (file %2) is in use: another export is running (%3).</source>
        <translation>Pracovní databáze %1 (soubor %2) se právě používá: běží jiný export (%3).</translation>
    </message>
    <message>
        <source>Waiting for another export to end (%1) ...</source>
        <translation>Čekám, až skončí jiný export (%1) ...</translation>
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
</context>
</TS>
