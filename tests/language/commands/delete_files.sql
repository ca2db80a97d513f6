; DELETE FILES ON DIR empties one folder (not its sub-folders, not .BAT and
; .PIF files); the home folder (C:\), folders above it, roots and relative
; names are refused.
DELETE FILES ON DIR [PROGRAMPATH]../trash
*
DELETE FILES ON DIR C:\
