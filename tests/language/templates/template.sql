; {TABLE} writes out a table's columns: "!" with their types, "-" in
; parentheses with the primary key; one template a line. The copy gets the
; same structure.
DATABASE:HYD-TEMP
CREATE TABLE FAKTURY
{:HYD:!-PROSALDO.DB}
*
INSERT INTO FAKTURY ({PROSALDO.DB})
SELECT {PROSALDO.DB}
FROM :HYD:PROSALDO
*
SELECT Faktura, Obdobi, KcMD FROM FAKTURY
