; An included file's lines continue the statement that included it; its
; placeholders take the dialog's values like the script's own lines.
AND KOD = '[KOD]'
