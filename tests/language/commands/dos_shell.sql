; A DOS: command runs through /bin/sh (a first word ending .EXE or .COM
; starts that program directly), so redirections, pipes, "&&" and wildcards work.
DOS: echo hello > out.txt
*
DOS: mkdir -p dir other && printf a > dir/a.txt && printf b > dir/b.txt
*
DOS: cp dir/*.txt other/
