; The names of a copy follow the word COPY wherever it stands (here behind
; ";"), also with a file "Y" in the current folder.
;COPY src/keep.txt dst/x.txt
