; An include file that is not there stops the script (exit 2).
SELECT NAZEV FROM T
{$I neni.sql}
