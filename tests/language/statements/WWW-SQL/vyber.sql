; included by error.sql and include_error.sql
SELECT NAME FROM LOG
WHERE NAME <> '<VYNECHAT>'
