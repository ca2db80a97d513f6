; A dry run shows the statements and creates, writes and deletes nothing:
; no site folder, no level folder, no page.
HTMLPATH:site
HTMLDIR:obce:Obce
*
SELECT 1 AS A
