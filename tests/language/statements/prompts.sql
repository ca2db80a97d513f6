; A "*!" line before a statement: ending with "." it only informs; any other
; text asks, and only Yes lets the statement run. The last "*!" line before a
; statement wins; the statements before a declined question stay done.
INSERT INTO LOG (NAME) VALUES ('prvni')
*!Zapisuji druhý řádek.
INSERT INTO LOG (NAME) VALUES ('druhy')
*!Tato otázka se neukáže?
*!Zapsat třetí řádek?
INSERT INTO LOG (NAME) VALUES ('treti')
