-- Before every script of this folder: a master table and a log.
CREATE TABLE M (NAME CHAR(10));
INSERT INTO M VALUES ('alfa');
INSERT INTO M VALUES ('beta');
INSERT INTO M VALUES ('gama');
CREATE TABLE LOG (NAME CHAR(10));
