<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Console</name>
    <message numerus="yes">
        <source>the run ended, but %n copy(ies) failed</source>
        <translation>
            <numerusform>the run ended, but %n copy failed</numerusform>
            <numerusform>the run ended, but %n copies failed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataCheck</name>
    <message numerus="yes">
        <source>%1, %n table(s)</source>
        <translation>
            <numerusform>%1, %n table</numerusform>
            <numerusform>%1, %n tables</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n record(s)</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n customer name(s) read as Czech or Latin letters</source>
        <translation>
            <numerusform>%1 of %n customer name read as Czech or Latin letters</numerusform>
            <numerusform>%1 of %n customer names read as Czech or Latin letters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>hyd::DataSourceSection</name>
    <message numerus="yes">
        <source>%1 of %n name(s) read as Czech or Latin letters in code page %2.</source>
        <translation>
            <numerusform>%1 of %n name reads as Czech or Latin letters in code page %2.</numerusform>
            <numerusform>%1 of %n names read as Czech or Latin letters in code page %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>hyd::FindBar</name>
    <message numerus="yes">
        <source>%n replaced</source>
        <translation>
            <numerusform>%n replaced</numerusform>
            <numerusform>%n replaced</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>hyd::TScriptWindow</name>
    <message numerus="yes">
        <source>%n rows saved to %1</source>
        <translation>
            <numerusform>%n row saved to %1</numerusform>
            <numerusform>%n rows saved to %1</numerusform>
        </translation>
    </message>
</context>
</TS>
