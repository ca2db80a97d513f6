; CONST:NAME=value defines a constant; <NAME>, in any case, stands for its
; value in every line that holds ":" or "<". A value beginning with "+" is
; appended to the constant's value.
CONST:ROK=2014
CONST:OD=1.9.<ROK>
CONST:TEXT=Období
CONST:TEXT=+ od <od>
SELECT '<Text>' AS POPIS
