; A directive line repeats a remembered line of the script: the last line
; that held the word.
SELECT NAME FROM M
WHERE NAME = 'beta'
*
SELECT COUNT(*) AS POCET FROM M
!WHERE
*
UPDATE M SET NAME = 'x'
*
SELECT NAME FROM LOG
!SET
