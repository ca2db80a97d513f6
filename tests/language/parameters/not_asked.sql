; A script without head lines asks for no parameter: --param is a mistake.
SELECT NAZEV FROM ADRESAR
