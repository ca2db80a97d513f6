DIALOG [N] Odběratelé:=
; A value with commas becomes one condition per item; an item NULL a null test.
SELECT NAZEV FROM ADRESAR WHERE (ODBERATEL = [N]) ORDER BY ODBERATEL
