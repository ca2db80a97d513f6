DIALOG [X] Hodnota:=
; WWW-SQL/DEFAULT_VAR.SQL (here: CONST:OBEC=27) is merged above the script;
; the script's head lines still make its dialog.
INSERT INTO LOG (V, OBEC) VALUES ('[X]', '<OBEC>')
*
SELECT V, OBEC FROM LOG
