; A command that cannot start or ends with an exit code other than 0 is
; reported; the script goes on.
DOS: exit 3
*
DOS: NENI.EXE /x
*
DOS: echo dal > dal.txt
