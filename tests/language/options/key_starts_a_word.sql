; An option key starts a word: at the line's start or after a blank, a tab or
; ";". Inside a longer word it is text.
HTMLTITLE:Přehled;HTMLNAME:prehled.html
SELECT 'MY_HTMLNAME:x' AS A, 'A.HTMLNAME:y' AS B
