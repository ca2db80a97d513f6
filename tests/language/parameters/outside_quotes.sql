DIALOG [N] Odběratel:=
; Outside quotes only a number may stand.
DELETE FROM ADRESAR WHERE ODBERATEL = [N]
