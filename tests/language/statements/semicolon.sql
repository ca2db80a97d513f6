; A ";" ends the SQL of its line, even inside a quoted literal; the text
; after it is a comment. (--dry-run shows each statement as it would be sent.)
SELECT NAME FROM M ; komentář
WHERE NAME <> 'a;b'
*
SELECT NAME FROM M
