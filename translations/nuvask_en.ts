<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>MapFacts</name>
    <message numerus="yes">
        <location filename="../view/MapFacts.cpp" line="+139"/>
        <source>Fleet of %1: %n ship(s), %2 under way</source>
        <extracomment>%1 is the owner, &quot;Oraborus (Trilarian)&quot;; %n the ships of the fleet; %2 how many of them are under way</extracomment>
        <translation>
            <numerusform>Fleet of %1: %n ship, %2 under way</numerusform>
            <numerusform>Fleet of %1: %n ships, %2 under way</numerusform>
        </translation>
    </message>
</context>
</TS>
