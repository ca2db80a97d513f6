; A constant's value that begins with "<" takes the fields of the statement
; collected so far: here the newest name.
SELECT MAX(NAME) AS POSLEDNI FROM M
CONST:POSLEDNI=<POSLEDNI>
*
SELECT COUNT(*) AS POCET FROM M WHERE NAME = '<posledni>'
