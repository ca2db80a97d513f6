; Names keep the case they are written in, and so do the files and folders
; the line creates; existing files and folders are found without regard to
; case.
copy src/a.txt dst/hyd.txt
*
COPY Src/*.txt new/
