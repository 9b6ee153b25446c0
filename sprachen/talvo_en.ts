<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TSprache</name>
    <message>
        <source>Deutsch</source>
        <extracomment>The name of the language this file translates into, in that language.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
