DIALOG [NAZEV] Název:=
; A typed value is data: inside quotes its quotes are doubled, and nothing in
; it (an option item, a token, a comment) is read as script text.
DELETE FROM ADRESAR WHERE NAZEV = '[NAZEV]'
*
SELECT ODBERATEL, NAZEV FROM ADRESAR ORDER BY ODBERATEL
