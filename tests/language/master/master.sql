; The lines from MASTER:OPEN to MASTER:NEXT run once per row of the master's
; SELECT; <FIELD> stands for the current row's field. A field's text is data:
; its quote stays inside the literal, its ":" is written "x~x".
SELECT KOD, NAZEV FROM T ORDER BY KOD
MASTER:OPEN
INSERT INTO LOG (V) VALUES ('<KOD> <Nazev>')
MASTER:NEXT
*
SELECT V FROM LOG
