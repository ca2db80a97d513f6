DIALOG [KOD] Kód:=
SELECT NAZEV FROM T WHERE 1 = 1
{$I podminka.sql}
