<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="pt">
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>%1 glifos</source>
        <translation>
            <numerusform>%1 glifo</numerusform>
            <numerusform>%1 glifos</numerusform>
        </translation>
    </message>
</context>
</TS>
