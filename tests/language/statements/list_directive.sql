; The list directive of the page writer ends the script where it stands.
INSERT INTO LOG (NAME) VALUES ('pred')
*
!HTMLLIST
*
INSERT INTO LOG (NAME) VALUES ('nikdy')
